"""Checks the grading quality corpus against itself and the example task.

    python3 bench/javitas_minoseg/ellenoriz.py [RELALG] [--tanuk]

The corpus (see bench/README.md, "Grading with generated data"):
  hibas/*.txt   line 1 a wrong answer to examples/javitas/feladat, then an
                empty line and a witness database (the task's three tables);
  helyes/*.txt  line 1 a right answer written unlike the reference, line 2
                why it is equivalent.
Grading reads line 1 only, so every file is graded as it stands.

Plain runs (all that --tanuk checks, as the CTest test does):
  - every wrong answer and the reference both run on its witness and give
    different results (compared as sets of rows, columns matched by name,
    as the task compares them);
  - every right answer gives the reference's result on every witness and
    on the task's own data sets.
Without --tanuk, also the grading with the search switched off: every
answer, wrong or right, gets full points from the task's data sets, in a
copy of the task with `generalt: ki`.
Prints each failure and exits 1 when there is one.
"""

import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

ITT = os.path.dirname(os.path.abspath(__file__))
GYOKER = os.path.dirname(os.path.dirname(ITT))
FELADAT = os.path.join(GYOKER, "examples", "javitas", "feladat")


def fajlok(mappa):
    return sorted(glob.glob(os.path.join(ITT, mappa, "*.txt")))


def reszek(ut):
    with open(ut, encoding="utf-8") as f:
        szoveg = f.read()
    elso, _, tobbi = szoveg.partition("\n")
    return elso, tobbi


def eredmeny(relalg, bemenet, mappa):
    """The result table of a plain run on `bemenet` (a relalg input), as
    (sorted column names, set of rows with values in that order); None when
    the run fails."""
    be = os.path.join(mappa, "be.txt")
    ki = os.path.join(mappa, "ki.txt")
    with open(be, "w", encoding="utf-8") as f:
        f.write(bemenet)
    futas = subprocess.run([relalg, "--no-warnings", be, ki], capture_output=True)
    if futas.returncode != 0:
        return None
    with open(ki, encoding="utf-8") as f:
        blokkok = [b for b in f.read().split("\n\n") if b.strip()]
    sorok = blokkok[-1].strip("\n").split("\n")
    fej = sorok[0]
    nevek = [o.strip().split(" ")[0] for o in fej[fej.index("(") + 1:fej.rindex(")")].split(",")]
    if fej.endswith("()"):
        nevek = []
    rend = sorted(range(len(nevek)), key=lambda i: (nevek[i], i))
    adat = set()
    for s in sorok[1:]:
        ertekek = s.split(",")
        adat.add(tuple(ertekek[i] if i < len(ertekek) else None for i in rend))
    return [nevek[i] for i in rend], adat


def tablak(ut):
    """The tables of a relalg input file (everything after line 1)."""
    return reszek(ut)[1]


def sima_futasok(relalg, mappa, hibak):
    referencia = reszek(os.path.join(FELADAT, "megoldas.txt"))[0]
    tanuk = []
    for ut in fajlok("hibas"):
        kif, tobbi = reszek(ut)
        v = eredmeny(relalg, kif + "\n" + tobbi, mappa)
        r = eredmeny(relalg, referencia + "\n" + tobbi, mappa)
        nev = os.path.relpath(ut, ITT)
        if v is None or r is None:
            hibak.append(f"{nev}: a run on the witness failed (answer: {v is not None}, "
                         f"reference: {r is not None})")
        elif v == r:
            hibak.append(f"{nev}: the answer and the reference agree on the witness")
        tanuk.append((nev, tobbi))
    adatok = [(os.path.basename(u), tablak(u)) for u in
              [os.path.join(FELADAT, "megoldas.txt")] + sorted(glob.glob(os.path.join(FELADAT, "rejtett*.txt")))]
    vart = [(hol, tobbi, eredmeny(relalg, referencia + "\n" + tobbi, mappa))
            for hol, tobbi in tanuk + adatok]
    for ut in fajlok("helyes"):
        kif, _ = reszek(ut)
        nev = os.path.relpath(ut, ITT)
        for hol, tobbi, r in vart:
            v = eredmeny(relalg, kif + "\n" + tobbi, mappa)
            if v is None or v != r:
                hibak.append(f"{nev}: differs from the reference on {hol}")
    return len(tanuk)


def pontozas(relalg, mappa, hibak):
    """Grades every answer against a copy of the task with the search off."""
    feladat = os.path.join(mappa, "feladat")
    shutil.copytree(FELADAT, feladat)
    ut = os.path.join(feladat, "feladat.txt")
    with open(ut, encoding="utf-8") as f:
        sorok = f.read().split("\n")
    # Before the "szoveg:" line: what follows it is the task's text.
    hova = next(i for i, s in enumerate(sorok) if s.startswith("szoveg:"))
    sorok.insert(hova, "generalt: ki")
    with open(ut, "w", encoding="utf-8") as f:
        f.write("\n".join(sorok))
    utak = fajlok("hibas") + fajlok("helyes")
    futas = subprocess.run([relalg, "--grade", feladat, "--report=json"] + utak,
                           capture_output=True, text=True)
    if futas.returncode != 0:
        hibak.append(f"--grade failed: {futas.stdout.strip()}")
        return
    jelentes = json.loads(futas.stdout)
    for v in jelentes["valaszok"]:
        nev = os.path.relpath(v["ut"], ITT)
        if v["pont"] != v["maximum"]:
            hibak.append(f"{nev}: {v['pont']}/{v['maximum']} points from the task's data")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("relalg", nargs="?", default=os.path.join(GYOKER, "build", "relalg"))
    p.add_argument("--tanuk", action="store_true", help="plain runs only (no grading)")
    a = p.parse_args()
    hibak = []
    with tempfile.TemporaryDirectory() as mappa:
        n = sima_futasok(a.relalg, mappa, hibak)
        if not a.tanuk:
            pontozas(a.relalg, mappa, hibak)
    for h in hibak:
        print(h)
    helyes = len(fajlok("helyes"))
    print(f"{n} wrong answers, {helyes} right answers: "
          f"{'all checks passed' if not hibak else f'{len(hibak)} failures'}")
    return 1 if hibak else 0


if __name__ == "__main__":
    sys.exit(main())
