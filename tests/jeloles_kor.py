#!/usr/bin/env python3
"""Round trip of --notation over the random inputs of the differential SQL
test (sql_kulonbseg/general.py): for every case whose line 1 reads, the
function form written by --notation=function must read back to itself, and
the textbook form written by --notation=textbook must read back to the same
tree (compared by writing both in the function form). A refusal is allowed
only for what the notation cannot hold (its message says so); every other
failure, and any crash, fails the test.

Usage: jeloles_kor.py RELALG [CASES] [SEED]
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "sql_kulonbseg"))
import general  # noqa: E402

NEM_IRHATO = (b"nem irhato le", b"tul melyen egymasba agyazott")


def jelol(relalg, mappa, bemenet, mod):
    be = os.path.join(mappa, "be.txt")
    ki = os.path.join(mappa, "ki.txt")
    with open(be, "wb") as f:
        f.write(bemenet)
    p = subprocess.run([relalg, "--notation=" + mod, be, ki], capture_output=True, timeout=60)
    with open(ki, "rb") as f:
        kimenet = f.read()
    if p.returncode not in (0, 1) or (p.returncode == 1 and not p.stdout):
        raise SystemExit(f"{mod}: exit {p.returncode}, {p.stdout!r} {p.stderr!r}\n{bemenet!r}")
    return p.returncode, kimenet, p.stdout


def main():
    relalg = sys.argv[1]
    esetek = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 32
    olvasott = visszaolvasott = elutasitott = 0
    with tempfile.TemporaryDirectory() as mappa:
        for i in range(esetek):
            bemenet = general.eset(seed, i)
            tobbi = bemenet[bemenet.index(b"\n"):]
            kod, fuggveny, _ = jelol(relalg, mappa, bemenet, "function")
            if kod != 0:
                continue
            olvasott += 1
            hiba = f"case {i} (seed {seed}):\n{bemenet!r}\n"
            kod, ujra, uzenet = jelol(relalg, mappa, fuggveny.rstrip(b"\n") + tobbi, "function")
            if kod != 0 or ujra != fuggveny:
                raise SystemExit(f"{hiba}function form not stable: {fuggveny!r} -> {ujra!r} {uzenet!r}")
            kod, tankonyvi, uzenet = jelol(relalg, mappa, bemenet, "textbook")
            if kod != 0:
                if not any(n in uzenet for n in NEM_IRHATO):
                    raise SystemExit(f"{hiba}textbook refused: {uzenet!r}")
                elutasitott += 1
                continue
            kod, vissza, uzenet = jelol(relalg, mappa, tankonyvi.rstrip(b"\n") + tobbi, "function")
            if kod != 0 or vissza != fuggveny:
                raise SystemExit(
                    f"{hiba}textbook {tankonyvi!r} reads back as {vissza!r} {uzenet!r}, "
                    f"not {fuggveny!r}")
            visszaolvasott += 1
    print(f"{esetek} cases: {olvasott} read, {visszaolvasott} read back from the textbook form, "
          f"{elutasitott} refused by it")
    if visszaolvasott == 0:
        raise SystemExit("no case went through the textbook form")


if __name__ == "__main__":
    main()
