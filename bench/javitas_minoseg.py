"""How good grading with generated data is: the quality corpus
(bench/javitas_minoseg/, every answer there gets full points from the
example task's own data) graded against examples/javitas/feladat as it
stands, the search for a generated counterexample on.

    python3 bench/javitas_minoseg.py [RELALG] [--runs N]

Prints the share of wrong answers caught (a `hibas` verdict on any line,
and on the `generalt` line), the right answers marked down (there must be
none), each answer not caught with the statement of what was searched,
and the time of the batch (wall and CPU, the best of the runs).
Exit status 1 when a right answer is marked down.
"""

import argparse
import glob
import json
import os
import resource
import subprocess
import sys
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
        elif v["pont"] != v["maximum"] or any(h["itelet"] != "helyes" for h in v["adathalmazok"]):
            lepontozva.append((nev, [(h["nev"], h["itelet"]) for h in v["adathalmazok"]]))

    print(f"wrong answers caught:       {elkapva}/{len(hibas)} "
          f"({100.0 * elkapva / len(hibas):.0f}%), {generalton} on the generated line")
    for nev, miert in kihagyva:
        print(f"  not caught: {nev}: {miert}")
    print(f"right answers marked down:  {len(lepontozva)}/{len(helyes)}")
    for nev, iteletek in lepontozva:
        print(f"  marked down: {nev}: {iteletek}")
    n = len(hibas) + len(helyes)
    print(f"time, {n} answers:          {fal:.2f} s wall, {cpu:.2f} s CPU "
          f"({1000.0 * cpu / n:.0f} ms CPU per answer)")
    return 1 if lepontozva else 0


if __name__ == "__main__":
    sys.exit(main())
