"""The grading workload: a task of three course-size data sets (by default
50 students, 20 courses, 60 enrolments; --rows 100 doubles every table) and
300 answers, a third right, the rest wrong in the ways
students are (a comparison off by one, a join condition missing, a column
too many, an unknown table), graded by one `relalg --grade`, and timed
against plain runs of the reference on the public data set. The task
searches generated databases for a counterexample (the default); the same
batch with the search off (`generalt: ki`) gives the search's own cost.

    python3 bench/javitas.py [RELALG] [--runs N] [--dir DIR] [--rows N] [--simple]
"""

import argparse
import os
import random
import resource
import shutil
import subprocess
import sys
import time

GYOKER = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

MEGOLDAS = ("project(select(product(product(Hallgato, Felvetel), Kurzus), "
            "AND(AND(EQ(neptun, hkod), EQ(kkod, kod)), GTE(kredit, {k}))), nev)")
VALASZOK = [
    # right
    MEGOLDAS,
    "project(select(product(Hallgato, select(product(Felvetel, Kurzus), "
    "AND(EQ(kkod, kod), GTE(kredit, {k})))), EQ(neptun, hkod)), nev)",
    "project(select(product(Kurzus, product(Felvetel, Hallgato)), "
    "AND(EQ(hkod, neptun), AND(EQ(kod, kkod), NOT(LT(kredit, {k}))))), nev)",
    # wrong
    MEGOLDAS.replace("GTE", "GT"),
    "project(select(product(product(Hallgato, Felvetel), Kurzus), "
    "AND(EQ(kkod, kod), GTE(kredit, {k}))), nev)",
    MEGOLDAS.replace("nev)", "nev, cim)"),
    "project(select(product(product(Hallgato, Felvetel), Kurzus), "
    "AND(AND(EQ(neptun, hkod), EQ(kkod, kod)), GTE(jegy, {k}))), nev)",
    MEGOLDAS.replace("Felvetel)", "Felvetelek)"),
    "project(select(product(product(Hallgato, Felvetel), Kurzus), "
    "OR(AND(EQ(neptun, hkod), EQ(kkod, kod)), GTE(kredit, {k}))), nev)",
]


# A task without products: selections, projections and set operations over
# one table, as the first exercises of a course are.
EGYSZERU = "project(select(Hallgato, AND(GTE(evfolyam, {k}), LT(evfolyam, 4))), nev)"
EGYSZERU_VALASZOK = [
    EGYSZERU,
    "project(minus(select(Hallgato, GTE(evfolyam, {k})), select(Hallgato, GTE(evfolyam, 4))), nev)",
    "project(select(select(Hallgato, LT(evfolyam, 4)), NOT(LT(evfolyam, {k}))), nev)",
    EGYSZERU.replace("LT(", "LTE("),
    "project(select(Hallgato, OR(GTE(evfolyam, {k}), LT(evfolyam, 4))), nev)",
    EGYSZERU.replace("nev)", "nev, neptun)"),
    "project(union(select(Hallgato, EQ(evfolyam, {k})), select(Hallgato, EQ(evfolyam, 3))), nev)",
    EGYSZERU.replace("Hallgato,", "Hallgatok,"),
]


def adatok(r, cim, meret):
    hallgatok = [f"H{i:04d}" for i in range(meret)]
    kurzusok = [f"K{i:03d}" for i in range(max(5, meret * 2 // 5))]
    s = [cim, "", "Hallgato(neptun char(6), nev char(30), evfolyam int)"]
    s += [f"{h},Hallgato {i},{r.randint(1, 5)}" for i, h in enumerate(hallgatok)]
    s += ["", "Kurzus(kod char(6), cim char(40), kredit int)"]
    s += [f"{k},Kurzus {i},{r.randint(1, 7)}" for i, k in enumerate(kurzusok)]
    s += ["", "Felvetel(hkod char(6), kkod char(6), jegy int)"]
    s += [f"{r.choice(hallgatok)},{r.choice(kurzusok)},{r.randint(1, 5)}"
          for _ in range(meret * 6 // 5)]
    return "\n".join(s) + "\n"


def general(mappa, meret, egyszeru):
    r = random.Random(20)
    megoldas = EGYSZERU if egyszeru else MEGOLDAS
    sablonok = EGYSZERU_VALASZOK if egyszeru else VALASZOK
    feladat = os.path.join(mappa, "feladat")
    valaszok = os.path.join(mappa, "valaszok")
    os.makedirs(feladat, exist_ok=True)
    os.makedirs(valaszok, exist_ok=True)
    with open(os.path.join(feladat, "megoldas.txt"), "w") as f:
        f.write(adatok(r, megoldas.format(k=2 if egyszeru else 5), meret))
    for i in (1, 2):
        with open(os.path.join(feladat, f"rejtett{i}.txt"), "w") as f:
            f.write(adatok(r, "-", meret))
    utak = []
    for i in range(300):
        sablon = sablonok[i % len(sablonok)]
        # Now and then a constant off by one: right on some data, not on all.
        k = (2 if egyszeru else 5) + (0 if r.random() < 0.9 else r.choice([-1, 1]))
        ut = os.path.join(valaszok, f"v{i:03d}.txt")
        with open(ut, "w") as f:
            f.write(sablon.format(k=k) + "\n")
        utak.append(ut)
    return feladat, utak


def meres(parancs, korok):
    """The best CPU time (user and system) and the best wall time of the runs."""
    idok, falak = [], []
    for _ in range(korok):
        eleje = resource.getrusage(resource.RUSAGE_CHILDREN)
        kezd = time.monotonic()
        subprocess.run(parancs, check=True, stdout=subprocess.DEVNULL)
        falak.append(time.monotonic() - kezd)
        vege = resource.getrusage(resource.RUSAGE_CHILDREN)
        # CPU time of the child: the benchmark machine is shared.
        idok.append(vege.ru_utime + vege.ru_stime - eleje.ru_utime - eleje.ru_stime)
    return min(idok), min(falak)


def legjobb(parancs, korok):
    return meres(parancs, korok)[0]


def kereses_nelkul(feladat):
    """A copy of the task with the generated-data search off."""
    masolat = feladat + "_kereses_nelkul"
    shutil.rmtree(masolat, ignore_errors=True)
    shutil.copytree(feladat, masolat)
    with open(os.path.join(masolat, "feladat.txt"), "w") as f:
        f.write("generalt: ki\n")
    return masolat


def main():
    p = argparse.ArgumentParser()
    p.add_argument("relalg", nargs="?", default=os.path.join(GYOKER, "build", "relalg"))
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--dir", default="/tmp/relalg-bench-javitas")
    p.add_argument("--rows", type=int, default=50,
                   help="students per data set (courses: 2/5 of it, enrolments: 6/5)")
    p.add_argument("--simple", action="store_true",
                   help="the task without products (one table, selections, set operations)")
    a = p.parse_args()
    feladat, utak = general(a.dir, a.rows, a.simple)
    ki = os.path.join(a.dir, "ki.txt")
    sima = legjobb([a.relalg, os.path.join(feladat, "megoldas.txt"), ki], a.runs)
    jav, jav_fal = meres([a.relalg, "--grade", feladat, "--report=csv"] + utak, a.runs)
    nelkul = kereses_nelkul(feladat)
    try:
        jav_nelkul = legjobb([a.relalg, "--grade", nelkul, "--report=csv"] + utak, a.runs)
    except subprocess.CalledProcessError:
        jav_nelkul = None  # a build without the search does not know the setting
    kulonbozo = len(set(open(u).read() for u in utak))
    jav_szoveg = legjobb([a.relalg, "--grade", feladat] + utak, a.runs)
    print(f"plain run of the reference:            {sima * 1000:8.1f} ms")
    print(f"--grade, 300 answers x 3 sets (csv):   {jav * 1000:8.1f} ms"
          f"  = {jav / sima:5.1f} plain runs")
    print(f"--grade, 300 answers x 3 sets (text):  {jav_szoveg * 1000:8.1f} ms"
          f"  = {jav_szoveg / sima:5.1f} plain runs")
    print(f"  the csv batch's wall time:           {jav_fal * 1000:8.1f} ms")
    if jav_nelkul is None:
        print("  (this build does not know `generalt: ki`: no search to time)")
        return 0
    print(f"  the same with the search off (csv):  {jav_nelkul * 1000:8.1f} ms")
    kereses = max(0.0, jav - jav_nelkul)
    print(f"  the search's CPU: {kereses * 1000:.1f} ms = {kereses * 1000 / len(utak):.2f} ms per answer, "
          f"{kereses * 1000 / kulonbozo:.1f} ms per distinct answer ({kulonbozo})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
