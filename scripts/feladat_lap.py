#!/usr/bin/env python3
"""Packs grading tasks (see doc/javitas.md) into a worksheet for the web page:
a link that opens it, and optionally the same worksheet as a .json file.

    scripts/feladat_lap.py [--oldal URL] [--cim CIM] [-o LAP.json] FELADAT...

Each FELADAT is a task folder (megoldas.txt, the optional feladat.txt,
rejtett*.txt) or a task file (line 1 the reference, the tables after it).
One task gives a page task on its own; several give a worksheet, the
student moving between them. The page grades a task's answers on the
public data set with the console's own grading code, and shows the same
feedback as `relalg --grade`.

Whatever a link or a file carries can be read by whoever has it: the
reference and the public tables are in it, in the open. So only public data
goes in: hidden data sets (rejtett*.txt) are left out, each with a line on
the error stream saying so; grade them on a server with `relalg --grade`.

The link is printed on standard output: URL (the page's address, by default
index.html beside the page's files) followed by #lap= and the worksheet,
compressed. Exits 1 with a message when a task cannot be packed.
"""

import argparse
import base64
import json
import os
import sys
import zlib


def hiba(uzenet):
    print(f"feladat_lap: {uzenet}", file=sys.stderr)
    sys.exit(1)


def szoveg(bajtok, ut):
    # The page holds text: a task whose bytes are not UTF-8 cannot go in.
    try:
        return bajtok.decode("utf-8")
    except UnicodeDecodeError:
        hiba(f"{ut}: nem UTF-8 szoveg, a lap nem tudja hordozni")


def beolvas(ut):
    try:
        with open(ut, "rb") as f:
            return szoveg(f.read(), ut)
    except OSError as e:
        hiba(f"{ut}: nem olvashato ({e.strerror})")


def beallitas(beallitasok, kulcs):
    """The value of `kulcs` in the settings: for szoveg, the rest of its
    line and every line after it, as relalg reads it."""
    sorok = beallitasok.split("\n")
    for i, sor in enumerate(sorok):
        sor = sor.rstrip("\r")
        # Only a line's first key counts: "cim" inside the task's text does not.
        if sor.lstrip().startswith("#") or ":" not in sor:
            continue
        k, _, ertek = sor.partition(":")
        if k.strip() != kulcs:
            continue
        if kulcs == "szoveg":
            return "\n".join([ertek.strip()] + [s.rstrip("\r") for s in sorok[i + 1 :]]).strip("\n")
        return ertek.strip()
    return ""


def csak_nyilvanos(beallitasok):
    """The settings without what names a hidden data set: the points of the
    ones left out (relalg refuses points of a data set it does not have)."""
    ki = []
    sorok = beallitasok.split("\n")
    for i, sor in enumerate(sorok):
        k, kettospont, ertek = sor.partition(":")
        if kettospont and k.strip() == "szoveg":
            # The task's text, to the end: no key is read in it.
            ki.extend(sorok[i:])
            break
        if kettospont and k.strip() == "pontok":
            maradt = [e.strip() for e in ertek.split(",") if e.strip().startswith("nyilvanos")]
            if not maradt:
                continue
            sor = f"pontok: {', '.join(maradt)}"
        ki.append(sor)
    return "\n".join(ki)


def feladat(ut):
    """One page task of a task folder or file."""
    beallitasok = ""
    if os.path.isdir(ut):
        megoldas = beolvas(os.path.join(ut, "megoldas.txt"))
        if os.path.exists(os.path.join(ut, "feladat.txt")):
            beallitasok = beolvas(os.path.join(ut, "feladat.txt"))
        for nev in sorted(os.listdir(ut)):
            if nev.startswith("rejtett") and nev.endswith(".txt"):
                print(
                    f"feladat_lap: {os.path.join(ut, nev)} kimarad: rejtett adathalmaz, "
                    "es a link vagy a fajl tartalmat barki elolvashatja, akinel ott van",
                    file=sys.stderr,
                )
    else:
        megoldas = beolvas(ut)
    sor_vege = megoldas.find("\n")
    if sor_vege < 0:
        hiba(f"{ut}: nincs nyilvanos adathalmaza (a megoldas utan nincsenek tablak)")
    kifejezes = megoldas[:sor_vege].rstrip("\r").lstrip("\ufeff")
    tablak = megoldas[sor_vege + 1 :].lstrip("\r\n")
    if tablak.strip() == "":
        hiba(f"{ut}: nincs nyilvanos adathalmaza (a megoldas utan nincsenek tablak)")
    nev = os.path.basename(os.path.normpath(ut))
    return {
        "cim": beallitas(beallitasok, "cim") or os.path.splitext(nev)[0],
        "szoveg": beallitas(beallitasok, "szoveg"),
        "tablak": tablak,
        "ellenorzes": {"megoldas": kifejezes, "beallitasok": csak_nyilvanos(beallitasok)},
    }


def munkalap(feladatok, cim):
    # The tables go once, with the worksheet; a task whose tables differ
    # carries its own.
    tablak = feladatok[0]["tablak"]
    for f in feladatok:
        if f["tablak"] == tablak:
            del f["tablak"]
    if not cim:
        cim = feladatok[0]["cim"] if len(feladatok) == 1 else "Munkalap"
    return {"cim": cim, "tablak": tablak, "feladatok": feladatok}


def linkbe(bajtok):
    # As the page packs a link: raw deflate, then base64url without padding.
    tomorito = zlib.compressobj(9, zlib.DEFLATED, -15)
    tomor = tomorito.compress(bajtok) + tomorito.flush()
    return base64.urlsafe_b64encode(tomor).decode("ascii").rstrip("=")


def main():
    p = argparse.ArgumentParser(
        description="Grading tasks packed into a worksheet for the web page (public data only).",
    )
    p.add_argument("feladatok", nargs="+", metavar="FELADAT", help="task folder or task file")
    p.add_argument("--oldal", default="index.html", help="the page's address (default: index.html)")
    p.add_argument("--cim", default="", help="the worksheet's title")
    p.add_argument("-o", "--fajl", help="also write the worksheet to this .json file")
    a = p.parse_args()
    lap = munkalap([feladat(ut) for ut in a.feladatok], a.cim)
    bajtok = (json.dumps(lap, ensure_ascii=False, indent=1) + "\n").encode("utf-8")
    if a.fajl:
        with open(a.fajl, "wb") as f:
            f.write(bajtok)
    print(f"{a.oldal}#lap={linkbe(bajtok)}")


if __name__ == "__main__":
    main()
