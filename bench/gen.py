#!/usr/bin/env python3
"""Deterministic generator of the benchmark workloads.

For every workload it writes a folder holding:

  input.txt     the input file for relalg
  expected.txt  the output relalg must write for it
  meta.json     description, row counts and file sizes
  tN.rows       the rows of loaded table N as printed (values joined by ","),
                in input order with their repeats; also the CSV for sqlite3
                and DuckDB
  result.rows   the rows of the result as the expression produces them,
                before printing sorts them and drops repeats
  sort.sh       the sort anchor: one `sort -u` per printed table
  sqlite.sql    the sqlite3 anchor: import the tables, one
                SELECT DISTINCT ... ORDER BY per printed table
  duckdb.sql    the DuckDB anchor (run by duckdb_anchor.mjs): the same
                queries over the same tables, read as text, each printed
                table written to out/duckdb.N
  out/          where the anchors (and the runner) write their outputs

Every value is digits or lower-case letters, so every value byte sorts
after ",": a printed row then sorts byte-wise exactly as rows sort value
by value, and the expected output can be computed on joined row strings.
The sorted tables are made by `LC_ALL=C sort -u` over the row files; the
result is computed in Python from them, and sorted the same way unless it
comes out sorted and free of repeats already.

The same seed and scale always give the same files.
"""

import argparse
import itertools
import json
import math
import os
import random
import shutil
import subprocess
import sys

FULL_ROWS = 1_000_000        # W1, W2, W3, W5, W7 at scale 1
PRODUCT_SIDE = 2_000         # W4 at scale 1: 2,000 x 2,000
W6_ROWS = 10
REPEAT_SHARE = 0.01          # share of rows that repeat an earlier row
TIGHT_LINES = 0.02           # share of data lines written "1,x,3" instead of "1, x, 3"

LETTERS = "abcdefghijklmnopqrstuvwxyz"
DEF_ABC = "(a int, b char(10), c int)"
DEF_DEF = "(d int, e char(10), f int)"
ENC = "latin-1"
CHUNK = 65536                # rows written at a time

ALL_WORKLOADS = ["W1", "W2", "W3", "W4", "W5", "W6-10k", "W6-100k", "W7", "W8", "W9", "W10"]
EXTRA_WORKLOADS = ["X1", "X2", "X3"]   # composite expressions, for checking only


# ---------------------------------------------------------------- values
#
# A row is one string, its values joined by ",". The draws below are those
# of random.Random's randrange, randint, choice, choices and shuffle written
# out by hand (the same calls of getrandbits and random in the same order),
# which makes the generation about twice as fast and keeps the data of a
# seed what they were with the plain calls.

def _int_ranges():
    # 1 to 9 digits, lengths equally likely, no leading zero:
    # (lowest value, how many values, bits drawn for one)
    lows = [0] + [10 ** (d - 1) for d in range(2, 10)]
    highs = [10 ** d - 1 for d in range(1, 10)]
    return [(lo, hi - lo + 1, (hi - lo + 1).bit_length()) for lo, hi in zip(lows, highs)]


INT_RANGES = _int_ranges()


class Values:
    def __init__(self, rng):
        self.rng = rng
        self.bits = rng.getrandbits
        self.random = rng.random

    def below(self, n):
        """rng.randrange(n)"""
        bits = self.bits
        k = n.bit_length()
        r = bits(k)
        while r >= n:
            r = bits(k)
        return r

    def integer(self):
        bits = self.bits
        d = bits(4)
        while d >= 9:
            d = bits(4)
        lo, width, k = INT_RANGES[d]
        x = bits(k)
        while x >= width:
            x = bits(k)
        return str(lo + x)

    def word(self):
        """2 to 8 lower-case letters"""
        bits, random = self.bits, self.random
        m = bits(3)
        while m >= 7:
            m = bits(3)
        w = LETTERS[int(random() * 26.0)] + LETTERS[int(random() * 26.0)]
        for _ in range(m):
            w += LETTERS[int(random() * 26.0)]
        return w

    def choice(self, seq):
        return seq[self.below(len(seq))]

    def shuffle(self, x):
        bits = self.bits
        for i in range(len(x) - 1, 0, -1):
            n = i + 1
            k = n.bit_length()
            j = bits(k)
            while j >= n:
                j = bits(k)
            x[i], x[j] = x[j], x[i]

    def vocabulary(self, n):
        seen = []
        have = set()
        while len(seen) < n:
            w = self.word()
            if w not in have:
                have.add(w)
                seen.append(w)
        return seen


def make_rows(vals, n, make_row):
    """n rows; about REPEAT_SHARE of them repeat an earlier row."""
    rows = []
    for i in range(n):
        if i and vals.random() < REPEAT_SHARE:
            rows.append(rows[vals.below(i)])
        else:
            rows.append(make_row())
    return rows


def abc_rows(vals, n, word=None):
    """make_rows of (integer, word, integer): the same draws, written out
    inline, since this is where the generation spends its time."""
    bits, random = vals.bits, vals.random
    ranges, letters, repeat = INT_RANGES, LETTERS, REPEAT_SHARE
    rows = []
    append = rows.append
    for i in range(n):
        if i and random() < repeat:
            k = i.bit_length()
            j = bits(k)
            while j >= i:
                j = bits(k)
            append(rows[j])
            continue
        d = bits(4)
        while d >= 9:
            d = bits(4)
        lo, width, k = ranges[d]
        x = bits(k)
        while x >= width:
            x = bits(k)
        a = lo + x
        if word is None:
            m = bits(3)
            while m >= 7:
                m = bits(3)
            b = letters[int(random() * 26.0)] + letters[int(random() * 26.0)]
            for _ in range(m):
                b += letters[int(random() * 26.0)]
        else:
            b = word()
        d = bits(4)
        while d >= 9:
            d = bits(4)
        lo, width, k = ranges[d]
        x = bits(k)
        while x >= width:
            x = bits(k)
        append(f"{a},{b},{lo + x}")
    return rows


def mixed(vals, drawn_from, n_drawn, fresh):
    """fresh rows with n_drawn of them replaced by rows drawn from another
    table, shuffled."""
    rows = fresh[: len(fresh) - n_drawn]
    rows += [drawn_from[vals.below(len(drawn_from))] for _ in range(n_drawn)]
    vals.shuffle(rows)
    return rows


def values(row):
    return row.split(",")


def minus_sorted(xs, ys):
    """the rows of sorted xs missing from sorted ys"""
    ys = iter(ys)
    y = next(ys, None)
    for x in xs:
        while y is not None and y < x:
            y = next(ys, None)
        if x != y:
            yield x


# ---------------------------------------------------------------- workloads

class Workload:
    def __init__(self, name, title, expr):
        self.name = name
        self.title = title
        self.expr = expr
        self.tables = []          # (name, definition, rows)
        self.result_header = ""
        # result(d) gives the result's rows as the expression produces them,
        # where d(i) gives the rows of table i sorted, without repeats
        self.result = None
        self.sql_tables = []      # (name, column names)
        self.sql_result = ""      # query for the result table
        self.note = ""
        # Shell lines that make the sort anchor's result (out/sort.N) from the
        # loaded tables' row files instead of sorting result.rows: for the
        # join, `sort` followed by `join`.
        self.sort_result = None


def build(name, scale, seed):
    rng = random.Random(f"relalg-bench/{seed}/{name}/{scale}")
    vals = Values(rng)
    n = max(1, round(FULL_ROWS * scale))
    side = max(1, round(PRODUCT_SIDE * math.sqrt(scale)))
    abc = ["a", "b", "c"]
    order_abc = "a, b, c"

    if name == "W1":
        w = Workload(name, "load and print", "project(A, a, b, c)")
        a = abc_rows(vals, n)
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A" + DEF_ABC
        w.result = lambda d: d(0)
        w.sql_tables = [("A", abc)]
        w.sql_result = f"SELECT DISTINCT a, b, c FROM A ORDER BY {order_abc};"
    elif name == "W2":
        w = Workload(name, "minus, half of B from A", "minus(A, B)")
        a = abc_rows(vals, n)
        b = mixed(vals, a, n // 2, abc_rows(vals, n))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_ABC, b)]
        w.result_header = "A" + DEF_ABC
        w.result = lambda d: minus_sorted(d(0), d(1))
        w.sql_tables = [("A", abc), ("B", abc)]
        w.sql_result = (f"SELECT a, b, c FROM A EXCEPT SELECT a, b, c FROM B "
                        f"ORDER BY {order_abc};")
    elif name == "W3":
        w = Workload(name, "union, 10% overlap", "union(A, B)")
        a = abc_rows(vals, n)
        b = mixed(vals, a, n // 10, abc_rows(vals, n))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_ABC, b)]
        w.result_header = "A" + DEF_ABC
        w.result = lambda d: itertools.chain(d(0), d(1))
        w.sql_tables = [("A", abc), ("B", abc)]
        w.sql_result = (f"SELECT a, b, c FROM A UNION SELECT a, b, c FROM B "
                        f"ORDER BY {order_abc};")
    elif name == "W4":
        w = Workload(name, f"product {side} x {side}", "product(A, B)")
        a = abc_rows(vals, side)
        b = abc_rows(vals, side)
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_DEF, b)]
        w.result_header = "A(a int, b char(10), c int, d int, e char(10), f int)"

        def product(d):
            sb = list(d(1))
            return (ra + "," + rb for ra in d(0) for rb in sb)
        w.result = product
        w.sql_tables = [("A", abc), ("B", ["d", "e", "f"])]
        w.sql_result = ("SELECT DISTINCT A.a, A.b, A.c, B.d, B.e, B.f FROM A, B "
                        "ORDER BY 1, 2, 3, 4, 5, 6;")
    elif name == "W5":
        cond = "OR(AND(GTE(a, 3), LT(c, 5)), NOT(EQ(b, w1)))"
        w = Workload(name, "select, compound condition", f"select(A, {cond})")
        # b is w1 in 40% of the rows; GTE(a, 3) holds for about 7/9 of the
        # rows and LT(c, 5) for about 4/9, so the selection keeps about 74%.
        a = abc_rows(vals, n, word=lambda: "w1" if vals.random() < 0.4 else vals.word())
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A" + DEF_ABC

        def keep(r):
            x, y, z = values(r)
            return (x >= "3" and z < "5") or not y == "w1"
        w.result = lambda d: filter(keep, d(0))
        w.sql_tables = [("A", abc)]
        w.sql_result = ("SELECT DISTINCT a, b, c FROM A WHERE "
                        "(a >= '3' AND c < '5') OR NOT (b = 'w1') "
                        f"ORDER BY {order_abc};")
    elif name.startswith("W6-"):
        depth = {"W6-10k": 10_000, "W6-100k": 100_000}[name]
        expr = "union(" * depth + "A, A)" + ", A)" * (depth - 1)
        w = Workload(name, f"union nested {depth} deep", expr)
        a = abc_rows(vals, W6_ROWS)
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A" + DEF_ABC
        w.result = lambda d: list(d(0)) * (depth + 1)
        w.sql_tables = [("A", abc)]
        # The nesting exceeds what the SQL engines accept; its result is A.
        w.sql_result = f"SELECT DISTINCT a, b, c FROM A ORDER BY {order_abc};"
        w.note = "sqlite3 and DuckDB run the flattened query"
    elif name == "W7":
        w = Workload(name, "project to 100 distinct values", "project(A, b)")
        vocab = vals.vocabulary(100)
        a = abc_rows(vals, n, word=lambda: vals.choice(vocab))
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A(b char(10))"
        w.result = lambda d: (values(r)[1] for r in d(0))
        w.sql_tables = [("A", abc)]
        w.sql_result = "SELECT DISTINCT b FROM A ORDER BY b;"
    elif name in ("W8", "W9"):
        # A key of 7 digits, unique in A; B's key is one of A's for 80% of
        # its rows (some keys then several times), a key A lacks otherwise.
        keys = [str(1_000_000 + i) for i in range(n)]
        vals.shuffle(keys)
        a = [k + r[r.index(","):] for k, r in zip(keys, abc_rows(vals, n))]
        b_keys = [keys[vals.below(n)] if vals.random() < 0.8 else str(3_000_000 + i)
                  for i in range(n)]
        b = [k + r[r.index(","):] for k, r in zip(b_keys, abc_rows(vals, n))]
        if name == "W8":
            w = Workload(name, "natural join on a key", "join(A, B)")
            w.tables = [("A", "A" + DEF_ABC, a), ("B", "B(a int, d char(10), e int)", b)]
            w.result_header = "A(a int, b char(10), c int, d char(10), e int)"

            def join(d):
                own = {}
                for r in d(1):
                    k, rest = r.split(",", 1)
                    own.setdefault(k, []).append(rest)
                return (r + "," + rest for r in d(0) for rest in own.get(r.split(",", 1)[0], ()))
            w.result = join
            w.sql_tables = [("A", abc), ("B", ["a", "d", "e"])]
            w.sql_result = ("SELECT DISTINCT A.a, A.b, A.c, B.d, B.e FROM A JOIN B ON A.a = B.a "
                            "ORDER BY 1, 2, 3, 4, 5;")

            def sort_join(absf, k):
                # Only the last line starts with "sort ": run.sh counts those
                # lines as the printed tables.
                return [f"LC_ALL=C sort -t, -k1,1 --parallel=1 -T '{absf}/out' '{absf}/t0.rows' "
                        f"> '{absf}/out/join.0'",
                        f"LC_ALL=C sort -t, -k1,1 --parallel=1 -T '{absf}/out' '{absf}/t1.rows' "
                        f"> '{absf}/out/join.1'",
                        f"join -t, '{absf}/out/join.0' '{absf}/out/join.1' > '{absf}/out/join.2'",
                        f"sort -u --parallel=1 -T '{absf}/out' '{absf}/out/join.2' "
                        f"> '{absf}/out/sort.{k}'"]
            w.sort_result = sort_join
        else:
            expr = "join(A, B, AND(EQ(a, d), LT(c, f)))"
            w = Workload(name, "theta join: equality and a comparison", expr)
            w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_DEF, b)]
            w.result_header = "A(a int, b char(10), c int, d int, e char(10), f int)"

            def theta(d):
                by_key = {}
                for r in d(1):
                    by_key.setdefault(r.split(",", 1)[0], []).append(r)
                for r in d(0):
                    x, _, z = values(r)
                    for rb in by_key.get(x, ()):
                        if z < values(rb)[2]:
                            yield r + "," + rb
            w.result = theta
            w.sql_tables = [("A", abc), ("B", ["d", "e", "f"])]
            w.sql_result = ("SELECT DISTINCT A.a, A.b, A.c, B.d, B.e, B.f FROM A JOIN B "
                            "ON A.a = B.d AND A.c < B.f ORDER BY 1, 2, 3, 4, 5, 6;")
    elif name == "W10":
        # Students and courses: 10% as many students as rows; each takes 10
        # of 50 courses, and 30% of them take the 10 required ones and up to
        # 10 more.
        students = vals.vocabulary(max(1, n // 10))
        courses = [str(c) for c in range(10, 60)]
        required = courses[5:15]
        a = []
        for st in students:
            if vals.random() < 0.3:
                taken = set(required) | {courses[vals.below(50)] for _ in range(vals.below(11))}
            else:
                taken = {courses[vals.below(50)] for _ in range(10)}
            a.extend(f"{st},{t}" for t in taken)
        vals.shuffle(a)
        w = Workload(name, "division: students with every required course", "divide(A, B)")
        w.tables = [("A", "A(s char(10), t int)", a), ("B", "B(t int)", list(required))]
        w.result_header = "A(s char(10))"

        def divide(d):
            need = set(d(1))
            have = {}
            for r in d(0):
                st, t = r.split(",")
                if t in need:
                    have[st] = have.get(st, 0) + 1
            return (st for st, c in have.items() if c == len(need))
        w.result = divide
        w.sql_tables = [("A", ["s", "t"]), ("B", ["t"])]
        w.sql_result = ("SELECT s FROM A WHERE t IN (SELECT t FROM B) GROUP BY s "
                        "HAVING COUNT(DISTINCT t) = (SELECT COUNT(DISTINCT t) FROM B) ORDER BY s;")
    elif name == "X1":
        # minus, union, a nested select with a column-to-column comparison,
        # and a projection that reorders nothing.
        expr = ("project(select(union(minus(A, B), C), "
                "AND(NEQ(a, c), NOT(LTE(b, m)))), c, a)")
        w = Workload(name, "composite: project/select/union/minus", expr)
        a = abc_rows(vals, n)
        b = mixed(vals, a, n // 3, abc_rows(vals, n))
        c = mixed(vals, a, n // 5, abc_rows(vals, n // 2))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_ABC, b),
                    ("C", "C" + DEF_ABC, c)]

        def x1(d):
            in_b = set(b)
            u = [r for r in d(0) if r not in in_b] + list(d(2))
            return (x + "," + z for x, y, z in map(values, u)
                    if x != z and not y <= "m")
        w.result_header = "A(a int, c int)"
        w.result = x1
        w.sql_tables = [("A", abc), ("B", abc), ("C", abc)]
        w.sql_result = ("SELECT DISTINCT a, c FROM (SELECT * FROM A EXCEPT SELECT * FROM B "
                        "UNION ALL SELECT * FROM C) WHERE a <> c AND NOT (b <= 'm') "
                        "ORDER BY a, c;")
    elif name == "X2":
        expr = "product(select(A, OR(EQ(b, w1), GT(a, c))), project(B, e))"
        w = Workload(name, "composite: product of select and project", expr)
        a = abc_rows(vals, side, word=lambda: "w1" if vals.random() < 0.1 else vals.word())
        b = make_rows(vals, max(1, side // 4),
                      lambda: ",".join((vals.integer(), vals.choice(["x", "y", "zz", "w1"]),
                                        vals.integer())))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_DEF, b)]

        def x2(d):
            sel = [r for r in d(0) if (v := values(r))[1] == "w1" or v[0] > v[2]]
            pb = [values(r)[1] for r in d(1)]
            return (ra + "," + rb for ra in sel for rb in pb)
        w.result_header = "A(a int, b char(10), c int, e char(10))"
        w.result = x2
        w.sql_tables = [("A", abc), ("B", ["d", "e", "f"])]
        w.sql_result = ("SELECT DISTINCT A.a, A.b, A.c, B.e FROM A, B "
                        "WHERE A.b = 'w1' OR A.a > A.c ORDER BY 1, 2, 3, 4;")
    elif name == "X3":
        # Several tables, names looked up by the first of a name, and a
        # minus whose second operand is an unsorted union.
        expr = "minus(union(B, A), union(C, select(A, LT(a, 5))))"
        w = Workload(name, "composite: minus of unions", expr)
        a = abc_rows(vals, n)
        b = mixed(vals, a, n // 4, abc_rows(vals, n))
        c = mixed(vals, b, n // 4, abc_rows(vals, n // 2))
        w.tables = [("B", "B" + DEF_ABC, b), ("A", "A" + DEF_ABC, a),
                    ("C", "C" + DEF_ABC, c)]

        def x3(d):
            drop = set(c) | {r for r in a if values(r)[0] < "5"}
            return (r for r in itertools.chain(d(0), d(1)) if r not in drop)
        w.result_header = "B" + DEF_ABC
        w.result = x3
        w.sql_tables = [("B", abc), ("A", abc), ("C", abc)]
        w.sql_result = ("SELECT a, b, c FROM (SELECT * FROM B UNION SELECT * FROM A) "
                        "EXCEPT SELECT a, b, c FROM (SELECT * FROM C UNION ALL "
                        "SELECT * FROM A WHERE a < '5') ORDER BY a, b, c;")
    else:
        raise SystemExit(f"unknown workload {name}")
    return w


# ---------------------------------------------------------------- writing

def write_rows(path, rows):
    """Writes the rows one a line. Returns how many there were and whether
    they came sorted, without repeats."""
    count, increasing, prev = 0, True, None
    with open(path, "w", encoding=ENC, newline="") as f:
        it = iter(rows)
        while chunk := list(itertools.islice(it, CHUNK)):
            if increasing:
                if prev is not None and chunk[0] <= prev:
                    increasing = False
                increasing = increasing and all(x < y for x, y in zip(chunk, chunk[1:]))
                prev = chunk[-1]
            count += len(chunk)
            f.write("\n".join(chunk) + "\n")
    return count, increasing


def read_rows(path):
    with open(path, encoding=ENC, newline="") as f:
        for line in f:
            yield line[:-1]


def sort_unique(src, dst, tmp):
    """LC_ALL=C sort -u: byte order, repeats dropped"""
    env = dict(os.environ, LC_ALL="C")
    subprocess.run(["sort", "-u", "-T", tmp, "-o", dst, src], env=env, check=True)


def count_lines(path):
    n = 0
    with open(path, "rb") as f:
        while block := f.read(1 << 20):
            n += block.count(b"\n")
    return n


def csv_source(path, cols):
    """DuckDB's reader for a row file: every value as text, byte for byte
    (no quote or escape character, no type detection). No value is empty,
    so none reads as NULL."""
    columns = ", ".join(f"'{c}': 'VARCHAR'" for c in cols)
    return (f"read_csv('{path}', header = false, auto_detect = false, "
            f"delim = ',', quote = '', escape = '', columns = {{{columns}}})")


def write_workload(w, folder, rng, scale):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    tmp = os.path.join(folder, "out")
    os.makedirs(tmp)

    def path(p):
        return os.path.join(folder, p)

    with open(path("input.txt"), "w", encoding=ENC, newline="") as f:
        f.write(w.expr + "\n\n")
        random_ = rng.random
        for i, (_, definition, rows) in enumerate(w.tables):
            if i:
                f.write("\n")
            f.write(definition + "\n")
            for k in range(0, len(rows), CHUNK):
                f.write("\n".join([r if random_() < TIGHT_LINES else r.replace(",", ", ")
                                   for r in rows[k:k + CHUNK]]) + "\n")

    # The printed tables: tN.rows sorted into tN.sorted, the result's rows
    # into result.sorted (or taken as they are when they come sorted).
    row_files = []
    table_meta = []
    for i, (tname, _, rows) in enumerate(w.tables):
        row_files.append(f"t{i}.rows")
        write_rows(path(row_files[-1]), rows)
        sort_unique(path(row_files[-1]), path(f"t{i}.sorted"), tmp)
        table_meta.append({"name": tname, "rows": len(rows),
                           "distinct": count_lines(path(f"t{i}.sorted"))})
    row_files.append("result.rows")
    result_rows, in_order = write_rows(path("result.rows"),
                                       w.result(lambda i: read_rows(path(f"t{i}.sorted"))))
    if in_order:
        shutil.copyfile(path("result.rows"), path("result.sorted"))
    else:
        sort_unique(path("result.rows"), path("result.sorted"), tmp)

    with open(path("expected.txt"), "wb") as f:
        f.write((w.expr + "\n\n").encode(ENC))
        for i, (_, definition, _) in enumerate(w.tables):
            f.write((definition + "\n").encode(ENC))
            with open(path(f"t{i}.sorted"), "rb") as g:
                shutil.copyfileobj(g, f, 1 << 20)
            f.write(b"\n")
        f.write((w.result_header + "\n").encode(ENC))
        with open(path("result.sorted"), "rb") as g:
            shutil.copyfileobj(g, f, 1 << 20)
    distinct_result = count_lines(path("result.sorted"))
    for i in range(len(w.tables)):
        os.remove(path(f"t{i}.sorted"))
    os.remove(path("result.sorted"))

    absf = os.path.abspath(folder)
    with open(path("sort.sh"), "w") as f:
        f.write("#!/bin/sh\n# Sort and deduplicate the rows of every printed table.\n")
        f.write("export LC_ALL=C\nset -e\n")
        for k, rf in enumerate(row_files):
            if rf == "result.rows" and w.sort_result is not None:
                f.write("\n".join(w.sort_result(absf, k)) + "\n")
                continue
            f.write(f"sort -u --parallel=1 -T '{absf}/out' '{absf}/{rf}' "
                    f"> '{absf}/out/sort.{k}'\n")

    queries = [f"SELECT DISTINCT {', '.join(cols)} FROM {tname} ORDER BY {', '.join(cols)};"
               for tname, cols in w.sql_tables] + [w.sql_result]

    with open(path("sqlite.sql"), "w") as f:
        f.write(".bail on\n")
        for i, (tname, cols) in enumerate(w.sql_tables):
            f.write(f"CREATE TABLE {tname}({', '.join(c + ' TEXT' for c in cols)});\n")
            f.write(f".import --csv '{absf}/t{i}.rows' {tname}\n")
        f.write(".mode list\n.separator ,\n")
        f.write(f".output '{absf}/out/sqlite.out'\n")
        f.write("\n".join(queries) + "\n")

    with open(path("duckdb.sql"), "w") as f:
        # Text compares byte by byte (no collation), and COPY keeps the
        # order of ORDER BY.
        f.write("SET default_collation = '';\nSET preserve_insertion_order = true;\n")
        for i, (tname, cols) in enumerate(w.sql_tables):
            f.write(f"CREATE TABLE {tname} AS SELECT * FROM "
                    f"{csv_source(f'{absf}/t{i}.rows', cols)};\n")
        for k, q in enumerate(queries):
            f.write(f"COPY ({q.rstrip(';')}) TO '{absf}/out/duckdb.{k}' "
                    f"(FORMAT csv, HEADER false, DELIMITER ',', QUOTE '');\n")

    meta = {
        "name": w.name,
        "title": w.title,
        "scale": scale,
        "expr": w.expr if len(w.expr) <= 200 else w.expr[:60] + "..." + w.expr[-40:],
        "tables": table_meta,
        "result_rows": result_rows,
        "result_distinct": distinct_result,
        "input_bytes": os.path.getsize(path("input.txt")),
        "output_bytes": os.path.getsize(path("expected.txt")),
        "row_files": row_files,
        "note": w.note,
    }
    with open(path("meta.json"), "w") as f:
        json.dump(meta, f, indent=1)
    return meta


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="folder to write the workloads into")
    ap.add_argument("--scale", type=float, default=1.0,
                    help="row factor: 1 gives 1,000,000 rows (W4: 2,000 x 2,000 "
                         "scaled by the square root, so its result scales linearly)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--only", default="",
                    help="comma-separated workload names (default: W1..W7)")
    ap.add_argument("--extra", action="store_true",
                    help="also write the composite check-only workloads X1..X3")
    ap.add_argument("--force", action="store_true",
                    help="regenerate even when the folder already holds this set")
    args = ap.parse_args()

    names = [s for s in args.only.split(",") if s] or list(ALL_WORKLOADS)
    if args.extra and not args.only:
        names += EXTRA_WORKLOADS
    os.makedirs(args.out, exist_ok=True)
    here = os.path.abspath(__file__)
    for name in names:
        folder = os.path.join(args.out, name)
        stamp = {"scale": args.scale, "seed": args.seed,
                 "generator": os.path.getmtime(here)}
        stamp_file = os.path.join(folder, "stamp.json")
        if not args.force and os.path.exists(stamp_file):
            try:
                with open(stamp_file) as f:
                    if json.load(f) == stamp:
                        continue
            except ValueError:
                pass
        w = build(name, args.scale, args.seed)
        rng = random.Random(f"relalg-bench/{args.seed}/{name}/{args.scale}/lines")
        meta = write_workload(w, folder, rng, args.scale)
        with open(stamp_file, "w") as f:
            json.dump(stamp, f)
        print(f"{name}: {meta['input_bytes'] / 1e6:.1f} MB in, "
              f"{meta['output_bytes'] / 1e6:.1f} MB out", file=sys.stderr)


if __name__ == "__main__":
    main()
