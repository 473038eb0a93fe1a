#!/usr/bin/env python3
"""Differential test of `relalg --sql`: random inputs through relalg and
through a database engine on the script relalg writes for them.

For every case of general.py, relalg runs plainly (with the JSON trace, for
the result's column names and the tree) and with --sql; the sqlite3 shell
(Debian's) runs the script, and the rows, in order, and the column names
must be exactly those that the plain run printed. Every fourth case also
runs in the --sql-csv form, through sqlite3's .import. With --duckdb, the
same cases run through DuckDB (npm's @duckdb/node-api, duckdb_futtato.mjs);
with --postgresql DB, through psql into that database, each case in a
schema of its own (a manual step: it needs a running server; a database
whose default collation is not the byte order, such as one made with
`createdb --locale-provider=icu --icu-locale=hu --locale=C.UTF-8 DB`,
shows that the script brings its own).

relalg runs through relalg_sql_minta, the program's own run functions in
memory (a process per case would cost more than the whole test may take);
every twentieth case also runs through the built program, whose output file,
trace and script must be the same bytes, and whose --sql-csv scripts and
files go through every engine too, under a name holding a quote and a
backslash (each client's quoting of the file names).

A refused case must be refused for one of the listed reasons, and the
reason is checked against the plain run (the union whose operands differ in
width, the projection that keeps nothing, ...). An input that the program
cannot read must fail the same way with --sql. Refusals are reported as a
share of the cases.

A failure prints the seed, the case number and its input, and keeps the
case's folder (in build/sql_kulonbseg_hibak/; the cases are made in a
temporary folder, in memory where /dev/shm is there). Usage:

  kulonbseg.py --relalg build/relalg --minta build/tests/relalg_sql_minta
               [--esetek 2000] [--seed N] [--eset K] [--duckdb]
               [--postgresql DB] [--munka DIR]
"""

import argparse
import csv
import io
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import general  # noqa: E402

KONYVTAR = os.path.dirname(os.path.abspath(__file__))

# The reasons a refusal may give, by a phrase of its message.
OKOK = [
    ("az operandusok szelessege kulonbozik", "kulonbozo_szelesseg"),
    ("a vetites egyetlen oszlopot sem tart meg", "ures_vetites"),
    ("a hanyados egyetlen oszlopot sem tart meg", "ures_hanyados"),
    ("a tablanak nincs oszlopa", "oszlop_nelkuli_tabla"),
    ("NUL bajtot tartalmaz", "nul_bajt"),
    ("nem ervenyes UTF-8 szoveg", "nem_utf8"),
    ("oszlopneve ures nev", "ures_oszlopnev"),
]
ELUTASITAS_ELEJE = b"Nem irhato fel SQL-ben ("
POZICIO = re.compile(rb"\(pozicio: (\d+)\): ")
CSV_MINDEN = 4
PROGRAM_MINDEN = 20
SQLITE_CSOMAG = 150
JELOLO = "@@@@ munka "


class Hiba(Exception):
    pass


def lathato(b):
    return repr(b)[2:-1] if isinstance(b, bytes) else repr(b)


def vissza(s):
    """The bytes of a text of relalg's JSON trace (bytes that are no UTF-8
    are shown there as U+F700 + byte)."""
    r = bytearray()
    for ch in s:
        k = ord(ch)
        r += bytes([k - 0xF700]) if 0xF700 <= k <= 0xF7FF else ch.encode("utf-8")
    return bytes(r)


def olvas(mappa, nev):
    with open(os.path.join(mappa, nev), "rb") as f:
        return f.read()


def futtat(parancs, mappa, bemenet=b""):
    p = subprocess.run(parancs, cwd=mappa, input=bemenet, capture_output=True, timeout=300)
    return p.returncode, p.stdout, p.stderr


def csomopontok(fa):
    """The nodes of the trace's tree, flattened."""
    r, verem = [], [fa]
    while verem:
        c = verem.pop()
        r.append(c)
        verem.extend(c.get("gyerekek", []))
    return r


def relalg_eredmeny(nyom, kimenet):
    """Column names and rows of the result the plain run printed."""
    e = nyom["fa"]["eredmeny"]
    nevek = [vissza(o["nev"]) for o in e["oszlopok"]]
    n = e["sorszam"]
    sorok = kimenet.split(b"\n")
    if sorok[-1] != b"" or len(sorok) < n + 2:
        raise Hiba("relalg's output file does not end as expected")
    sorok = sorok[:-1]
    # As the program prints a header: the ")" follows the last column.
    oszlopok = [vissza(o["nev"]) + b" " + vissza(o["tipus"]) for o in e["oszlopok"]]
    fejlec = vissza(e["nev"]) + b"(" + b", ".join(oszlopok) + (b")" if oszlopok else b"")
    if sorok[len(sorok) - n - 1] != fejlec:
        raise Hiba(f"the result header in relalg's output is not {lathato(fejlec)}")
    eredmeny = [tuple(s.split(b",")) for s in sorok[len(sorok) - n:]] if n else []
    for s in eredmeny:
        if len(s) != len(nevek):
            raise Hiba(f"a result row of {len(s)} values under {len(nevek)} columns")
    return nevek, eredmeny


def elutasitas_oka(uzenet, nyom, bemenet):
    """The listed reason of a refusal, checked against the plain run."""
    ok = next((nev for mondat, nev in OKOK if mondat.encode() in uzenet), None)
    if ok is None:
        raise Hiba(f"refused for no listed reason: {lathato(uzenet)}")
    talalat = POZICIO.findall(uzenet)
    pozicio = int(talalat[-1]) if talalat else None
    # Messages count characters, the trace bytes (from 1): the UTF-8
    # continuation bytes before a place make the difference.
    kifejezes = bemenet.split(b"\n")[0].removeprefix(b"\xef\xbb\xbf").removesuffix(b"\r")

    def karakter(bajt):
        return bajt - sum(1 for b in kifejezes[:bajt - 1] if b & 0xC0 == 0x80)

    ott = [c for c in csomopontok(nyom["fa"]) if karakter(c["eleje"]) == pozicio]

    def szelesseg(c):
        return len(c["eredmeny"]["oszlopok"])

    if ok == "kulonbozo_szelesseg":
        jo = any(c["szo"] == "union" and szelesseg(c["gyerekek"][0]) != szelesseg(c["gyerekek"][1])
                 for c in ott)
    elif ok == "ures_vetites":
        jo = any(c["szo"] == "project" and szelesseg(c) == 0 for c in ott)
    elif ok == "ures_hanyados":
        jo = any(c["szo"] == "divide" and szelesseg(c) == 0 for c in ott)
    elif ok == "oszlop_nelkuli_tabla":
        jo = any(c["fajta"] == "tabla" and szelesseg(c) == 0 for c in ott)
    elif ok == "nul_bajt":
        jo = b"\x00" in bemenet
    elif ok == "nem_utf8":
        try:
            bemenet.decode("utf-8")
            jo = False
        except UnicodeDecodeError:
            jo = True
    else:
        jo = any(o["nev"] == "" for o in nyom["fa"]["eredmeny"]["oszlopok"])
    if not jo:
        raise Hiba(f"the refusal's reason does not hold in the plain run: {lathato(uzenet)}")
    return ok


def osszevet(ki, nevek, sorok, vart_nevek, vart_sorok):
    if nevek is not None and nevek != vart_nevek:
        raise Hiba(f"{ki}: column names {nevek!r}, relalg: {vart_nevek!r}")
    if sorok != vart_sorok:
        hiany = [s for s in vart_sorok if s not in sorok]
        tobblet = [s for s in sorok if s not in vart_sorok]
        raise Hiba(f"{ki}: {len(sorok)} rows, relalg: {len(vart_sorok)}; missing {hiany[:5]!r}, "
                   f"extra {tobblet[:5]!r}" + ("" if hiany or tobblet else "; order differs"))


class Eset:
    def __init__(self, sorszam, bemenet, mappa):
        self.sorszam = sorszam
        self.bemenet = bemenet
        self.mappa = mappa
        self.csv = sorszam % CSV_MINDEN == 0
        self.eredmeny = None  # relalg's (names, rows)
        self.allapot = {}  # dialect: "osszevetve", "ervenytelen" or the refusal's reason
        self.hiba = None


def eset_ertekel(e, nyelvjarasok):
    """Reads what relalg made of the case; queues the scripts to run."""
    kod = int(olvas(e.mappa, "kod"))
    nyom = json.loads(olvas(e.mappa, "nyom.json"))
    if nyom["kilepesi_kod"] != kod:
        raise Hiba("the trace's exit status is not the run's")
    munkak = []
    for ny in nyelvjarasok:
        kod_sql = int(olvas(e.mappa, f"{ny}.kod"))
        konzol = olvas(e.mappa, f"{ny}.konzol")
        if kod != 0:
            # The input cannot be read: --sql must stop the same way.
            if kod_sql != 1 or konzol != nyom["uzenet"].encode() + b"\n":
                raise Hiba(f"relalg stops with {nyom['uzenet']!r}, --sql={ny} with "
                           f"{lathato(konzol)} (exit {kod_sql})")
            e.allapot[ny] = "ervenytelen"
            continue
        if kod_sql != 0:
            if kod_sql != 1 or not konzol.startswith(ELUTASITAS_ELEJE) or konzol.count(b"\n") != 1:
                raise Hiba(f"--sql={ny}: exit {kod_sql}, {lathato(konzol)}")
            e.allapot[ny] = elutasitas_oka(konzol, nyom, e.bemenet)
            continue
        if konzol:
            raise Hiba(f"--sql={ny} succeeded with a message: {lathato(konzol)}")
        if e.eredmeny is None:
            e.eredmeny = relalg_eredmeny(nyom, olvas(e.mappa, "kimenet.txt"))
        e.allapot[ny] = "osszevetve"
        munkak.append((ny, f"{ny}.sql"))
        if e.csv:
            if olvas(e.mappa, f"{ny}_csv.kod") != b"0" or olvas(e.mappa, f"{ny}_csv.konzol"):
                raise Hiba(f"--sql={ny} --sql-csv failed: {lathato(olvas(e.mappa, f'{ny}_csv.konzol'))}")
            munkak.append((ny, f"{ny}_csv.sql"))
    return munkak


def csak_figyelmeztetes(hibakimenet):
    """True when the error stream holds nothing but warning lines."""
    return all(s.startswith(b"Figyelmeztetes: ") for s in hibakimenet.splitlines())


# The built program's --sql-csv script: a quote and a backslash in its name,
# and so in the names of its CSV files, which the script quotes for its client.
PROGRAM_CSV = "program'\\{}_csv.sql"


def programmal(relalg, e, nyelvjarasok):
    """The built program on the case: the same bytes as in memory; its
    --sql-csv scripts (and files), one per dialect, are returned to be run
    too."""
    kod, ki, hiba = futtat([relalg, "--trace=json", "--trace-rows=0", "bemenet.txt",
                            "program_kimenet.txt"], e.mappa)
    if not csak_figyelmeztetes(hiba) or str(kod).encode() != olvas(e.mappa, "kod") \
            or ki != olvas(e.mappa, "nyom.json"):
        raise Hiba(f"the built program's plain run differs from the run in memory: exit {kod}, "
                   f"{lathato(hiba)}")
    if olvas(e.mappa, "program_kimenet.txt") != olvas(e.mappa, "kimenet.txt"):
        raise Hiba("the built program's output file differs from the run in memory")
    kod, ki, hiba = futtat([relalg, "--sql", "bemenet.txt", "program.sql"], e.mappa)
    if not csak_figyelmeztetes(hiba) or str(kod).encode() != olvas(e.mappa, "sqlite.kod") or ki != olvas(e.mappa, "sqlite.konzol"):
        raise Hiba(f"the built program's --sql run differs from the run in memory: exit {kod}")
    if olvas(e.mappa, "program.sql") != olvas(e.mappa, "sqlite.sql"):
        raise Hiba("the built program's script differs from the one made in memory")
    if kod != 0:
        return []
    munkak = []
    for ny in nyelvjarasok:
        if e.allapot.get(ny) != "osszevetve":
            continue
        szkript = PROGRAM_CSV.format(ny)
        kod, ki, hiba = futtat([relalg, "--no-warnings", f"--sql={ny}", "--sql-csv", "bemenet.txt",
                                szkript], e.mappa)
        if kod != 0 or ki or hiba:
            raise Hiba(f"the built program's --sql={ny} --sql-csv run failed: exit {kod}, "
                       f"{lathato(ki)}")
        munkak.append((ny, szkript))
    return munkak


def sqlite_csomag(munkak):
    """Runs scripts through one sqlite3 shell, each in a fresh in-memory
    database, in its folder, with double-quoted text never taken for a
    string. Returns per script its output, or None when the shell reported
    an error in the batch (then each script runs alone to find it)."""
    be = bytearray()
    for i, (e, szkript) in enumerate(munkak):
        be += (f'.open :memory:\n.cd "{e.mappa}"\n.dbconfig dqs_dml off\n.dbconfig dqs_ddl off\n'
               f".print {JELOLO}{i}\n").encode()
        be += olvas(e.mappa, szkript)
    kod, ki, hiba = futtat(["sqlite3", "-batch", "-json", ":memory:"], KONYVTAR, bytes(be))
    if kod != 0 or hiba:
        return None
    reszek = [None] * len(munkak)
    aktualis, sorok = None, []
    for sor in ki.split(b"\n") + [JELOLO.encode() + b"-1"]:
        if sor.startswith(JELOLO.encode()):
            if aktualis is not None:
                reszek[aktualis] = b"\n".join(sorok)
            aktualis, sorok = int(sor[len(JELOLO):]), []
            if aktualis < 0:
                break
        elif not re.fullmatch(rb"\s*dqs_d[dm]l (on|off)", sor):
            sorok.append(sor)
    return reszek


def sqlite_kimenet(szoveg):
    """The column names (None without rows) and rows of sqlite3's JSON."""
    szoveg = szoveg.strip()
    if not szoveg:
        return None, []
    adat = json.loads(szoveg.decode("utf-8", "surrogateescape"), object_pairs_hook=list)
    nevek = [k.encode("utf-8", "surrogateescape") for k, _ in adat[0]]
    eredmeny = []
    for sor in adat:
        if [k.encode("utf-8", "surrogateescape") for k, _ in sor] != nevek:
            raise Hiba("sqlite3 gave rows under different column names")
        if any(not isinstance(v, str) for _, v in sor):
            raise Hiba(f"sqlite3 gave a value that is no text: {sor!r}")
        eredmeny.append(tuple(v.encode("utf-8", "surrogateescape") for _, v in sor))
    return nevek, eredmeny


def sqlite_egyedul(e, szkript):
    kod, ki, hiba = futtat(["sqlite3", "-bail", "-batch", "-json", "-cmd", ".dbconfig dqs_dml off",
                            "-cmd", ".dbconfig dqs_ddl off", ":memory:"], e.mappa,
                           olvas(e.mappa, szkript))
    if kod != 0 or hiba:
        raise Hiba(f"sqlite3 failed on {szkript} (exit {kod}): {lathato(hiba)}")
    return b"\n".join(s for s in ki.split(b"\n") if not re.fullmatch(rb"\s*dqs_d[dm]l (on|off)", s))


def sqlite_nevek(szkript):
    """The query's column names through Python's sqlite3 module (the same
    library), which gives them for an empty result too; None where the
    text is no UTF-8."""
    i = szkript.rfind(b"\n-- A lekerdezes\n")
    if i < 0:
        raise Hiba("the script has no query marked '-- A lekerdezes'")
    try:
        eleje, lekerdezes = szkript[:i].decode(), szkript[i:].decode()
    except UnicodeDecodeError:
        return None
    kapcsolat = sqlite3.connect(":memory:")
    try:
        kapcsolat.executescript(eleje)
        return [d[0].encode() for d in kapcsolat.execute(lekerdezes).description]
    finally:
        kapcsolat.close()


def sqlite_futtat(munkak, szalak):
    csomagok = [munkak[i:i + SQLITE_CSOMAG] for i in range(0, len(munkak), SQLITE_CSOMAG)]
    with ThreadPoolExecutor(max_workers=szalak) as p:
        kimenetek = list(p.map(sqlite_csomag, csomagok))
    for csomag, reszek in zip(csomagok, kimenetek):
        for j, (e, szkript) in enumerate(csomag):
            if e.hiba:
                continue
            try:
                szoveg = reszek[j] if reszek is not None else sqlite_egyedul(e, szkript)
                nevek, sorok = sqlite_kimenet(szoveg)
                osszevet(f"sqlite3 ({szkript})", nevek, sorok, *e.eredmeny)
                if not szkript.endswith("_csv.sql"):
                    osszevet(f"Python's sqlite3 module ({szkript}, names)",
                             sqlite_nevek(olvas(e.mappa, szkript)), e.eredmeny[1], *e.eredmeny)
            except (Hiba, json.JSONDecodeError, sqlite3.Error) as h:
                e.hiba = f"{type(h).__name__}: {h}"


def duckdb_resz(munkak, sorszam):
    lista = os.path.join(os.path.dirname(munkak[0][0].mappa), f"duckdb_munkak_{sorszam}.json")
    with open(lista, "w") as f:
        json.dump([{"mappa": e.mappa, "szkript": s} for e, s in munkak], f)
    p = subprocess.run(["node", os.path.join(KONYVTAR, "duckdb_futtato.mjs"), lista],
                       capture_output=True, timeout=900)
    valaszok = p.stdout.decode().splitlines()
    if p.returncode != 0 or len(valaszok) != len(munkak):
        raise SystemExit(f"the DuckDB runner failed (exit {p.returncode}): {p.stderr.decode()}")
    return valaszok


def duckdb_futtat(munkak, szalak):
    """Runs the DuckDB scripts in `szalak` engines side by side."""
    if not munkak:
        return
    n = max(1, min(szalak, len(munkak)))
    reszek = [munkak[i::n] for i in range(n)]
    with ThreadPoolExecutor(max_workers=n) as p:
        valaszok = list(p.map(duckdb_resz, reszek, range(n)))
    for (e, s), v in zip([m for r in reszek for m in r], [v for r in valaszok for v in r]):
        if e.hiba:
            continue
        v = json.loads(v)
        try:
            if "hiba" in v:
                raise Hiba(f"DuckDB failed on {s}: {v['hiba']}")
            nevek = [n.encode() for n in v["nevek"]]
            sorok = [tuple(x.encode() if isinstance(x, str) else x for x in sor) for sor in v["sorok"]]
            osszevet(f"DuckDB ({s})", nevek, sorok, *e.eredmeny)
        except Hiba as h:
            e.hiba = str(h)


def psql_csomag(adatbazis, munkak):
    """Runs scripts through one psql, each in a schema of its own, in its
    folder; returns per script the CSV text of its last result, or None
    when psql reported an error (then each runs alone to find it)."""
    be = bytearray(b"SET client_min_messages = warning; SET synchronous_commit = off;\n")
    for i, (e, szkript) in enumerate(munkak):
        be += (f'CREATE SCHEMA eset_{i}; SET search_path TO eset_{i};\n\\cd \'{e.mappa}\'\n'
               f"\\echo {JELOLO}{i}\n").encode()
        be += olvas(e.mappa, szkript)
        be += f"\nSET search_path TO public; DROP SCHEMA eset_{i} CASCADE;\n".encode()
    kod, ki, hiba = futtat(["psql", "-X", "-q", "--csv", "-d", adatbazis], KONYVTAR, bytes(be))
    if kod != 0 or hiba:
        return None
    reszek = [None] * len(munkak)
    for darab in ki.split(JELOLO.encode())[1:]:
        sorszam, _, szoveg = darab.partition(b"\n")
        reszek[int(sorszam)] = szoveg
    return reszek


def psql_futtat(adatbazis, munkak, szalak):
    csomagok = [munkak[i:i + SQLITE_CSOMAG] for i in range(0, len(munkak), SQLITE_CSOMAG)]
    with ThreadPoolExecutor(max_workers=szalak) as p:
        kimenetek = list(p.map(lambda c: psql_csomag(adatbazis, c), csomagok))
    for csomag, reszek in zip(csomagok, kimenetek):
        for j, (e, szkript) in enumerate(csomag):
            if e.hiba:
                continue
            try:
                szoveg = reszek[j] if reszek is not None else None
                if szoveg is None:
                    egy = psql_csomag(adatbazis, [(e, szkript)])
                    if egy is None:
                        _, _, hiba = futtat(["psql", "-X", "-q", "--csv", "-v", "ON_ERROR_STOP=1",
                                             "-d", adatbazis], e.mappa, olvas(e.mappa, szkript))
                        raise Hiba(f"psql failed on {szkript}: {lathato(hiba)}")
                    szoveg = egy[0]
                tablazat = list(csv.reader(io.StringIO(szoveg.decode(), newline="")))
                nevek = [n.encode() for n in tablazat[0]]
                # No value is NULL: an empty line is one empty value.
                sorok = [tuple(v.encode() for v in sor) if sor else (b"",) for sor in tablazat[1:]]
                osszevet(f"PostgreSQL ({szkript})", nevek, sorok, *e.eredmeny)
            except (Hiba, IndexError, UnicodeDecodeError) as h:
                e.hiba = f"{type(h).__name__}: {h}"


def gyakorisag(ertekek):
    szamok = {}
    for o in ertekek:
        szamok[o] = szamok.get(o, 0) + 1
    return ", ".join(f"{o} {d}" for o, d in sorted(szamok.items(), key=lambda x: -x[1])) or "-"


def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    a.add_argument("--relalg", required=True, help="the built program")
    a.add_argument("--minta", required=True, help="relalg_sql_minta")
    a.add_argument("--esetek", type=int, default=2000)
    a.add_argument("--seed", type=int, default=None)
    a.add_argument("--eset", type=int, default=None, help="run this case alone")
    a.add_argument("--duckdb", action="store_true")
    a.add_argument("--postgresql", metavar="DB", default=None,
                   help="also through psql into this database")
    a.add_argument("--munka", default=None, help="work folder, kept (default: a temporary one)")
    a.add_argument("--szalak", type=int, default=2)
    k = a.parse_args()
    seed = k.seed if k.seed is not None else int(time.time()) % 1_000_000
    relalg = os.path.abspath(k.relalg)
    if k.munka:
        munka = os.path.abspath(k.munka)
        shutil.rmtree(munka, ignore_errors=True)
        os.makedirs(munka)
    else:
        memoria = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
        munka = tempfile.mkdtemp(prefix="relalg_sql_kulonbseg_", dir=memoria)
    hibak = os.path.abspath(os.path.join("build", "sql_kulonbseg_hibak"))
    shutil.rmtree(hibak, ignore_errors=True)
    nyelvjarasok = (["sqlite"] + (["duckdb"] if k.duckdb else [])
                    + (["postgresql"] if k.postgresql else []))
    kezdet = time.time()

    sorszamok = [k.eset] if k.eset is not None else range(k.esetek)
    esetek = []
    for i in sorszamok:
        e = Eset(i, general.eset(seed, i), os.path.join(munka, f"eset_{i}"))
        os.makedirs(e.mappa)
        with open(os.path.join(e.mappa, "bemenet.txt"), "wb") as f:
            f.write(e.bemenet)
        esetek.append(e)
    lista = "".join(f"{e.mappa}\t{int(e.csv)}\n" for e in esetek).encode()
    kod, _, hiba = futtat([os.path.abspath(k.minta)] + nyelvjarasok, munka, lista)
    if kod != 0:
        raise SystemExit(f"relalg_sql_minta failed (exit {kod}): {hiba.decode(errors='replace')}")

    munkak = {ny: [] for ny in nyelvjarasok}
    for e in esetek:
        try:
            for ny, szkript in eset_ertekel(e, nyelvjarasok):
                munkak[ny].append((e, szkript))
        except (Hiba, json.JSONDecodeError, KeyError, ValueError) as h:
            e.hiba = f"{type(h).__name__}: {h}"

    def program(e):
        try:
            return programmal(relalg, e, nyelvjarasok)
        except (Hiba, subprocess.TimeoutExpired, OSError) as h:
            e.hiba = f"{type(h).__name__}: {h}"
            return []

    probak = [e for e in esetek if e.sorszam % PROGRAM_MINDEN == 0 and not e.hiba]
    with ThreadPoolExecutor(max_workers=k.szalak) as p:
        for e, r in zip(probak, p.map(program, probak)):
            for ny, szkript in r:
                if e.eredmeny is not None:
                    munkak[ny].append((e, szkript))
    sqlite_futtat(munkak["sqlite"], k.szalak)
    if k.duckdb:
        duckdb_futtat(munkak["duckdb"], k.szalak)
    if k.postgresql:
        psql_futtat(k.postgresql, munkak["postgresql"], k.szalak)
    ido = time.time() - kezdet

    hibasak = [e for e in esetek if e.hiba]
    for e in hibasak:
        if not k.munka:
            shutil.copytree(e.mappa, os.path.join(hibak, os.path.basename(e.mappa)))
            e.mappa = os.path.join(hibak, os.path.basename(e.mappa))
    for e in hibasak[:10]:
        print(f"\nFAILED: seed {seed}, case {e.sorszam} (folder {e.mappa})")
        print(f"  {e.hiba}")
        print("  input:")
        for sor in e.bemenet.split(b"\n"):
            print(f"    {lathato(sor)}")
        print(f"  again: {sys.argv[0]} --relalg {k.relalg} --minta {k.minta} --seed {seed} "
              f"--eset {e.sorszam}" + (" --duckdb" if k.duckdb else "")
              + (f" --postgresql {k.postgresql}" if k.postgresql else ""))
    if len(hibasak) > 10:
        print(f"\n... and {len(hibasak) - 10} more failed cases")
    if not k.munka:
        shutil.rmtree(munka, ignore_errors=True)

    n = len(esetek)
    jok = [e for e in esetek if not e.hiba]
    print(f"\nsql kulonbseg: seed {seed}, {n} cases in {ido:.1f} s; the built program checked "
          f"against the run in memory on {len(probak)}")
    print("  unreadable expressions (every run stops with the same message): "
          f"{sum(e.allapot.get('sqlite') == 'ervenytelen' for e in jok)}")
    for ny in nyelvjarasok:
        jo = sum(e.allapot.get(ny) == "osszevetve" for e in jok)
        szkriptek = sum(1 for e, _ in munkak[ny] if not e.hiba)
        el = [e.allapot[ny] for e in jok if e.allapot.get(ny) not in (None, "osszevetve", "ervenytelen")]
        print(f"  {ny}: {jo} compared ({szkriptek} scripts run, CSV forms included); {len(el)} refused "
              f"({100.0 * len(el) / max(1, n):.1f}% of the cases): {gyakorisag(el)}")
    print(f"sql: {n - len(hibasak)} passed, {len(hibasak)} failed")
    return 1 if hibasak else 0


if __name__ == "__main__":
    sys.exit(main())
