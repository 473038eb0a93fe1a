"""Seeded generator of random relalg inputs for the differential SQL test.

eset(seed, sorszam) returns the bytes of one input file: a few tables with
random values (blanks, punctuation, digits of different lengths, upper and
lower case, accented letters, control bytes, now and then bytes that are no
UTF-8 or a NUL, the text "error", repeated rows), and one expression nesting
every operator and every condition word, with column names that repeat after
a product, the short-form operators (join with and without a condition,
intersect, divide, semijoin, antijoin) and the program's reading quirks (blanks in names, unknown words,
unknown columns, rename lists that are short, long or end in ",)").

The generator keeps a rough model of each subexpression's header only to
steer towards cases that SQL can say (operands of one width under a union,
names that exist); the test's verdict never rests on it.
"""

import random

TABLANEVEK = ["A", "B", "C", "a", "T_1", "order", "\u00e9", "A"]
OSZLOPNEVEK = ["x", "y", "z", "X", "id", "select", "a_b", "x__2", "\u00e9v", 'q"', "1x", "u", "v"]
TIPUSOK = ["int", "text", "char(5)"]
ERTEKEK = [
    "", "0", "1", "2", "5", "05", "9", "10", "100", "007", "a", "A", "b", "B", "ab", "abc",
    "Ab", "error", "err", "errors", "x y", "x ", "\u00e9", "\u0171", "e\u0301", "a'b", 'a"b',
    "--", ";", "%", "_", "\\", "NULL", "null", "a\tb", "a\rb", "\x01", "\x7f", "\u20ac",
]
# Rare bytes: refused by some dialects (no UTF-8) or by all (NUL).
RITKA_ERTEKEK = [b"\xff", b"a\xc3", b"\xc3\xa9\xff", b"\x00", b"a\x00b"]
HASONLITASOK = ["EQ", "NEQ", "LT", "LTE", "GT", "GTE"]
ISMERETLEN_SZAVAK = ["eq", "EQ ", "Lt", "XX"]
ALLANDOK = ["5", "05", "10", "9", "a", "B", "error", "", "5 ", "x", "\u00e9", "a,b", "errors"]


def _ertek(r, ritka):
    if ritka and r.random() < 0.15:
        return r.choice(RITKA_ERTEKEK)
    return r.choice(ERTEKEK).encode()


class _Tabla:
    def __init__(self, nev, oszlopok):
        self.nev = nev
        self.oszlopok = oszlopok


def _tablak(r):
    tablak = []
    for _ in range(r.randint(2, 4)):
        nev = r.choice(TABLANEVEK)
        if r.random() < 0.005:
            oszlopok = []
        else:
            oszlopok = [r.choice(OSZLOPNEVEK) for _ in range(r.randint(1, 3))]
            # Mostly distinct names in one table; now and then a repeat,
            # rarely an empty name.
            if r.random() < 0.85:
                oszlopok = list(dict.fromkeys(oszlopok))
            if r.random() < 0.01:
                oszlopok[0] = ""
        tablak.append(_Tabla(nev, oszlopok))
    return tablak


def _tabla_szoveg(r, t, ritka):
    oszlopok = ", ".join(f"{o} {r.choice(TIPUSOK)}" for o in t.oszlopok)
    sorok = [f"{t.nev}({oszlopok})".encode()]
    elozo = None
    for _ in range(r.randint(0, 6)):
        if elozo is not None and r.random() < 0.2:
            sorok.append(elozo)
            continue
        ertekek = [_ertek(r, ritka) for _ in range(max(1, len(t.oszlopok)))]
        sor = b", ".join(ertekek)
        # Values never hold a comma, and after one, blanks are skipped.
        sorok.append(sor)
        elozo = sor
    return b"\n".join(sorok)


class _Kifejezes:
    """A subexpression: its text and a model of its header (names)."""

    def __init__(self, szoveg, nevek):
        self.szoveg = szoveg
        self.nevek = nevek


class _Kifejezo:
    def __init__(self, r, tablak, lr=None):
        self.r = r
        # The first loaded table of each name is the one used.
        self.elso = {}
        for t in tablak:
            self.elso.setdefault(t.nev, t)
        # With `lr` (its own generator, so that a case without steps is the
        # same as ever), some subexpressions become named steps written
        # before the final expression, and a step may be used again.
        self.lr = lr
        self.lepesek = []

    def level(self):
        if self.lr is not None and self.lepesek and self.lr.random() < 0.3:
            nev, _, nevek = self.lr.choice(self.lepesek)
            return _Kifejezes(nev, list(nevek))
        nev = self.r.choice(list(self.elso))
        return _Kifejezes(nev, list(self.elso[nev].oszlopok))

    def lepesekkel(self, vegso):
        """The line: the steps in the order they were made, then `vegso`."""
        return "".join(f"{nev} = {szoveg}; " for nev, szoveg, _ in self.lepesek) + vegso

    def kifejezes(self, melyseg, gyoker=False):
        e = self._kifejezes(melyseg, gyoker)
        if gyoker or self.lr is None or "(" not in e.szoveg or self.lr.random() < 0.6:
            return e
        nev = f"L{len(self.lepesek) + 1}"
        self.lepesek.append((nev, e.szoveg, list(e.nevek)))
        return _Kifejezes(nev, e.nevek)

    def _kifejezes(self, melyseg, gyoker):
        r = self.r
        if not gyoker and (melyseg <= 0 or r.random() < 0.2):
            return self.level()
        mi = r.choice(["union", "minus", "product", "project", "rename", "select", "select",
                       "join", "join", "theta", "intersect", "divide", "semijoin", "antijoin"])
        elso = self.kifejezes(melyseg - 1)
        if mi in ("join", "theta", "semijoin", "antijoin"):
            return self.illesztes(mi, elso, melyseg)
        if mi == "divide":
            return self.osztas(elso, melyseg)
        if mi in ("union", "minus", "intersect"):
            masodik = self.kifejezes(melyseg - 1)
            for _ in range(6):
                if len(masodik.nevek) == len(elso.nevek):
                    break
                masodik = self.kifejezes(melyseg - 1)
            elv = r.choice([", ", ",", ",,  ", ", "])
            return _Kifejezes(f"{mi}({elso.szoveg}{elv}{masodik.szoveg})", elso.nevek)
        if mi == "product":
            masodik = self.kifejezes(melyseg - 1)
            if len(elso.nevek) + len(masodik.nevek) > 6:
                return elso
            return _Kifejezes(f"product({elso.szoveg}, {masodik.szoveg})",
                              elso.nevek + masodik.nevek)
        if mi == "project":
            return self.vetites(elso)
        if mi == "rename":
            return self.atnevezes(elso)
        return _Kifejezes(f"select({elso.szoveg}, {self.feltetel(elso.nevek, 3)})", elso.nevek)

    def illesztes(self, mi, elso, melyseg):
        r = self.r
        masodik = self.kifejezes(melyseg - 1)
        if mi in ("semijoin", "antijoin"):
            return _Kifejezes(f"{mi}({elso.szoveg}, {masodik.szoveg})", elso.nevek)
        if mi == "join":
            sajat = [n for n in masodik.nevek if n not in elso.nevek]
            if len(elso.nevek) + len(sajat) > 6:
                return elso
            return _Kifejezes(f"join({elso.szoveg}, {masodik.szoveg})", elso.nevek + sajat)
        nevek = elso.nevek + masodik.nevek
        if len(nevek) > 6:
            return elso
        feltetel = self.feltetel(nevek, 2)
        # Mostly an equality between the two sides, which the program
        # computes through an index.
        if elso.nevek and masodik.nevek and r.random() < 0.7:
            eq = f"EQ({r.choice(elso.nevek)}, {r.choice(masodik.nevek)})"
            feltetel = eq if r.random() < 0.3 else f"AND({feltetel}, {eq})"
        return _Kifejezes(f"join({elso.szoveg}, {masodik.szoveg}, {feltetel})", nevek)

    def osztas(self, elso, melyseg):
        r = self.r
        nevek = list(dict.fromkeys(elso.nevek))
        if not nevek:
            return elso
        # The divisor: the dividend or another operand, projected on some of
        # the dividend's columns (all of them now and then).
        n = r.randint(1, len(nevek) - 1) if len(nevek) > 1 and r.random() < 0.85 else len(nevek)
        valasztott = r.sample(nevek, n)
        masodik = elso if r.random() < 0.5 else self.kifejezes(melyseg - 1)
        return _Kifejezes(f"divide({elso.szoveg}, project({masodik.szoveg}, {', '.join(valasztott)}))",
                          [n for n in elso.nevek if n not in valasztott])

    def vetites(self, e):
        r = self.r
        jeloltek = e.nevek + ["zz", "x ", " y"] if e.nevek else ["zz"]
        nevek = [r.choice(e.nevek) if e.nevek and r.random() < 0.85 else r.choice(jeloltek)
                 for _ in range(r.randint(1, 3))]
        megtart = []
        for n in e.nevek:
            if n in nevek and n not in megtart:
                megtart.append(n)
        return _Kifejezes(f"project({e.szoveg}, {', '.join(nevek)})", megtart)

    def atnevezes(self, e):
        r = self.r
        uj_nev = r.choice(["R", "A", "S"])
        eleje = r.choice(["", "", " "])
        if r.random() < 0.15:
            return _Kifejezes(f"rename({eleje}{e.szoveg}, {uj_nev})", e.nevek)
        nevek = [r.choice(OSZLOPNEVEK + ["p", "q", "p"]) for _ in range(r.randint(1, 4))]
        elvalasztok = [r.choice([", ", ",", ",  "]) for _ in nevek[1:]]
        lista = nevek[0] + "".join(v + n for v, n in zip(elvalasztok, nevek[1:]))
        if r.random() < 0.1:
            lista += ","
        # The model: entry i renames column i, a blank after a comma dropped.
        modell = list(e.nevek)
        for i, n in enumerate(nevek):
            if i < len(modell):
                modell[i] = n if i == 0 else (elvalasztok[i - 1][1:] + n).removeprefix(" ")
        return _Kifejezes(f"rename({eleje}{e.szoveg}, {uj_nev}({lista}))", modell)

    def feltetel(self, nevek, melyseg):
        r = self.r
        if melyseg > 0 and r.random() < 0.4:
            szo = r.choice(["AND", "OR", "NOT"])
            if szo == "NOT":
                return f"NOT({self.feltetel(nevek, melyseg - 1)})"
            elv = r.choice([", ", ",", " , "])
            return f"{szo}({self.feltetel(nevek, melyseg - 1)}{elv}{self.feltetel(nevek, melyseg - 1)})"
        if r.random() < 0.05:
            szo = r.choice(ISMERETLEN_SZAVAK)
        else:
            szo = r.choice(HASONLITASOK)
        if nevek and r.random() < 0.9:
            elso = r.choice(nevek)
        else:
            elso = r.choice(["zz", " x", "error"])
        if nevek and r.random() < 0.35:
            masodik = r.choice(nevek)
        else:
            masodik = r.choice(ALLANDOK)
        return f"{szo}({elso}, {masodik})"


def eset(seed, sorszam):
    """The bytes of input number `sorszam` of the run seeded with `seed`."""
    r = random.Random(seed * 1_000_003 + sorszam)
    tablak = _tablak(r)
    # The outermost operand is always an operator; a product that would be
    # too wide stands for its first operand, so try again for one.
    # A quarter of the cases write some subexpressions as named steps.
    lr = random.Random(seed * 7_000_003 + sorszam)
    lr = lr if lr.random() < 0.25 else None
    for _ in range(10):
        kifejezo = _Kifejezo(r, tablak, lr)
        kifejezes = kifejezo.kifejezes(r.randint(1, 4), gyoker=True)
        if "(" in kifejezes.szoveg:
            break
    szoveg = kifejezo.lepesekkel(kifejezes.szoveg)
    # Now and then a case holds bytes that some dialects cannot store.
    ritka = r.random() < 0.02
    reszek = [szoveg.encode(), b""]
    reszek.append(b"\n\n".join(_tabla_szoveg(r, t, ritka) for t in tablak))
    return b"\n".join(reszek) + b"\n"
