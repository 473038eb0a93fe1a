"""How good grading with generated data is: the quality corpus
(bench/javitas_minoseg/, every answer there gets full points from the
example task's own data) graded against examples/javitas/feladat as it
stands, the search for a generated counterexample on.

    python3 bench/javitas_minoseg.py [RELALG] [--runs N]

Prints the share of wrong answers caught (a `hibas` verdict on any line,
and on the `generalt` line), the right answers marked down (there must be
none), each answer not caught with the statement of what was searched,
and the time of the batch (wall and CPU, the best of the runs), against
the same batch with the search off (`generalt: ki` in a copy of the task).
Exit status 1 when a right answer is marked down.
"""

import argparse
import glob
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

GYOKER = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KORPUSZ = os.path.join(GYOKER, "bench", "javitas_minoseg")
FELADAT = os.path.join(GYOKER, "examples", "javitas", "feladat")


def futtat(parancs):
    eleje = resource.getrusage(resource.RUSAGE_CHILDREN)
    kezd = time.monotonic()
    futas = subprocess.run(parancs, check=True, capture_output=True, text=True)
    fal = time.monotonic() - kezd
    vege = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = vege.ru_utime + vege.ru_stime - eleje.ru_utime - eleje.ru_stime
    return futas.stdout, fal, cpu


def main():
    p = argparse.ArgumentParser()
    p.add_argument("relalg", nargs="?", default=os.path.join(GYOKER, "build", "relalg"))
    p.add_argument("--runs", type=int, default=3)
    a = p.parse_args()
    hibas = sorted(glob.glob(os.path.join(KORPUSZ, "hibas", "*.txt")))
    helyes = sorted(glob.glob(os.path.join(KORPUSZ, "helyes", "*.txt")))
    parancs = [a.relalg, "--grade", FELADAT, "--report=json"] + hibas + helyes
    meresek = [futtat(parancs) for _ in range(a.runs)]
    jelentes = json.loads(meresek[0][0])
    fal = min(m[1] for m in meresek)
    cpu = min(m[2] for m in meresek)

    elkapva = generalton = 0
    allitasok = {}
    kihagyva, lepontozva = [], []
    for v in jelentes["valaszok"]:
        nev = os.path.relpath(v["ut"], KORPUSZ)
        itelet = {h["nev"]: h for h in v["adathalmazok"]}
        gen = itelet.get("generalt")
        if v["ut"] in hibas:
            if any(h["itelet"] == "hibas" for h in v["adathalmazok"]):
                elkapva += 1
                generalton += gen is not None and gen["itelet"] == "hibas"
            else:
                kihagyva.append((nev, gen.get("lefedes_szoveg", "") if gen else "no generated line"))
        else:
            allitas = (gen or {}).get("lefedes", {})
            kulcs = f'{allitas.get("mit", "-")} (k={allitas.get("k", "-")})'
            allitasok[kulcs] = allitasok.get(kulcs, 0) + 1
        if v["ut"] in hibas:
            pass
        elif v["pont"] != v["maximum"] or any(h["itelet"] != "helyes" for h in v["adathalmazok"]):
            lepontozva.append((nev, [(h["nev"], h["itelet"]) for h in v["adathalmazok"]]))

    print(f"wrong answers caught:       {elkapva}/{len(hibas)} "
          f"({100.0 * elkapva / len(hibas):.0f}%), {generalton} on the generated line")
    for nev, miert in kihagyva:
        print(f"  not caught: {nev}: {miert}")
    print(f"right answers marked down:  {len(lepontozva)}/{len(helyes)}")
    for nev, iteletek in lepontozva:
        print(f"  marked down: {nev}: {iteletek}")
    print("the right answers' statements: " +
          ", ".join(f"{n} {k}" for k, n in sorted(allitasok.items())))
    n = len(hibas) + len(helyes)
    print(f"time, {n} answers:          {fal:.2f} s wall, {cpu:.2f} s CPU "
          f"({1000.0 * cpu / n:.0f} ms CPU per answer)")
    with tempfile.TemporaryDirectory() as mappa:
        nelkul = os.path.join(mappa, "feladat")
        shutil.copytree(FELADAT, nelkul)
        ut = os.path.join(nelkul, "feladat.txt")
        with open(ut, encoding="utf-8") as f:
            sorok = f.read().split("\n")
        # Before the "szoveg:" line: what follows it is the task's text.
        sorok.insert(next(i for i, s in enumerate(sorok) if s.startswith("szoveg:")), "generalt: ki")
        with open(ut, "w", encoding="utf-8") as f:
            f.write("\n".join(sorok))
        ki = [futtat([a.relalg, "--grade", nelkul, "--report=json"] + hibas + helyes)
              for _ in range(a.runs)]
        cpu_nelkul = min(m[2] for m in ki)
    print(f"  with the search off:      {min(m[1] for m in ki):.2f} s wall, {cpu_nelkul:.2f} s CPU; "
          f"the search: {1000.0 * (cpu - cpu_nelkul) / n:.0f} ms CPU per answer")
    return 1 if lepontozva else 0


if __name__ == "__main__":
    sys.exit(main())
