#!/usr/bin/env python3
"""Packs grading tasks (see doc/javitas.md) into a worksheet for the web page:
a link that opens it, and optionally the same worksheet as a .json file.

    scripts/feladat_lap.py [--oldal URL] [--cim CIM] [-o LAP.json] FELADAT...
    scripts/feladat_lap.py --utmutato doc/utmutato.md [-o LAP.json]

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

With --utmutato, the tasks are the exercises of the Hungarian guide (its
"## Feladatok" section, each checked by its first solution from the
"relalg-megoldas feladat=N" blocks) on the tables of examples/kurzusok.txt
(--tablak): examples/feladatlap.json is made so, and the module test checks
that it is the guide's.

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
            # The public data set's points and the generated line's stay.
            maradt = [
                e.strip()
                for e in ertek.split(",")
                if e.split("=")[0].strip() in ("nyilvanos", "generalt")
            ]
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


def oszlopnevek(fejlec):
    """The column names of a definition line: Name(a type, b type)."""
    belul = fejlec[fejlec.index("(") + 1 : fejlec.rindex(")")]
    nevek, melyseg, resz = [], 0, ""
    for c in belul + ",":
        if c == "," and melyseg == 0:
            nevek.append(resz.strip().split(" ")[0])
            resz = ""
            continue
        melyseg += (c == "(") - (c == ")")
        resz += c
    return nevek


def utmutato_feladatai(utmutato, tablak_ut):
    """The guide's exercises as page tasks: the text of each, the columns
    its result must have, and its first solution as the reference."""
    sorok = beolvas(utmutato).split("\n")
    tablak = beolvas(tablak_ut).split("\n", 1)[1].lstrip("\r\n")
    feladatok, megoldasok, aktualis = {}, {}, None
    i = 0
    resz = ""
    while i < len(sorok):
        sor = sorok[i]
        if sor.startswith("## "):
            resz = sor[3:].strip()
        if sor.startswith("```"):
            info = sor[3:].split()
            j = i + 1
            while j < len(sorok) and sorok[j] != "```":
                j += 1
            tartalom = sorok[i + 1 : j]
            jel = dict(x.split("=", 1) for x in info[1:] if "=" in x)
            if info and info[0] == "relalg-eredmeny" and "feladat" in jel:
                feladatok[int(jel["feladat"])]["oszlopok"] = oszlopnevek(tartalom[0])
            if info and info[0] == "relalg-megoldas" and "feladat" in jel:
                megoldasok.setdefault(int(jel["feladat"]), tartalom[0])
            aktualis = None
            i = j + 1
            continue
        fej = None
        if resz == "Feladatok" and sor.startswith("**"):
            vege = sor.find("**", 2)
            fej = sor[2:vege] if vege > 0 else None
        if fej and fej.split(".")[0].isdigit():
            n = int(fej.split(".")[0])
            aktualis = feladatok[n] = {
                "cim": fej[len(str(n)) + 1 :].strip().rstrip("."),
                "szoveg": sor[vege + 2 :].strip(),
            }
        elif aktualis is not None and sor.strip():
            aktualis["szoveg"] += " " + sor.strip()
        elif not sor.strip():
            aktualis = None
        i += 1
    if not feladatok or set(feladatok) != set(megoldasok):
        hiba(f"{utmutato}: a feladatok es a megoldasok nem parosithatok")
    ki = []
    for n in sorted(feladatok):
        f = feladatok[n]
        oszlopok = ", ".join(f"`{o}`" for o in f["oszlopok"])
        ki.append(
            {
                "cim": f["cim"],
                "szoveg": f"{f['szoveg']}\nAz eredmény oszlopai: {oszlopok} (a nevük is számít; "
                "a tábla neve nem).",
                "tablak": tablak,
                "ellenorzes": {"megoldas": megoldasok[n], "beallitasok": ""},
            }
        )
    return ki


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
    p.add_argument("feladatok", nargs="*", metavar="FELADAT", help="task folder or task file")
    p.add_argument("--utmutato", metavar="UTMUTATO", help="the exercises of the Hungarian guide instead")
    p.add_argument(
        "--tablak",
        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples", "kurzusok.txt"),
        help="with --utmutato: the input whose tables they use (default: examples/kurzusok.txt)",
    )
    p.add_argument("--oldal", default="index.html", help="the page's address (default: index.html)")
    p.add_argument("--cim", default="", help="the worksheet's title")
    p.add_argument("-o", "--fajl", help="also write the worksheet to this .json file")
    a = p.parse_args()
    if a.utmutato:
        if a.feladatok:
            p.error("--utmutato takes no task folders")
        lap = munkalap(utmutato_feladatai(a.utmutato, a.tablak), a.cim or "Az útmutató feladatai")
    elif a.feladatok:
        lap = munkalap([feladat(ut) for ut in a.feladatok], a.cim)
    else:
        p.error("no task given")
    bajtok = (json.dumps(lap, ensure_ascii=False, indent=1) + "\n").encode("utf-8")
    if a.fajl:
        with open(a.fajl, "wb") as f:
            f.write(bajtok)
    print(f"{a.oldal}#lap={linkbe(bajtok)}")


if __name__ == "__main__":
    main()
