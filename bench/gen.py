#!/usr/bin/env python3
"""Deterministic generator of the benchmark workloads.

For every workload it writes a folder holding:

  input.txt     the input file for relalg
  expected.txt  the output relalg must write for it
  meta.json     description, row counts and file sizes
  tN.rows       the rows of loaded table N as printed (values joined by ","),
                in input order with their repeats; also the CSV for sqlite3
  result.rows   the rows of the result as the expression produces them,
                before printing sorts them and drops repeats
  sort.sh       the sort anchor: one `sort -u` per printed table
  sqlite.sql    the sqlite3 anchor: import the tables, one
                SELECT DISTINCT ... ORDER BY per printed table
  out/          where the anchors (and the runner) write their outputs

Every value is digits or lower-case letters, so every value byte sorts
after ",": a printed row then sorts byte-wise exactly as rows sort value
by value, and the expected output can be computed on joined row strings.

The same seed and scale always give the same files.
"""

import argparse
import json
import math
import os
import random
import shutil
import sys

FULL_ROWS = 1_000_000        # W1, W2, W3, W5, W7 at scale 1
PRODUCT_SIDE = 2_000         # W4 at scale 1: 2,000 x 2,000
W6_ROWS = 10
REPEAT_SHARE = 0.01          # share of rows that repeat an earlier row
TIGHT_LINES = 0.02           # share of data lines written "1,x,3" instead of "1, x, 3"

LETTERS = "abcdefghijklmnopqrstuvwxyz"
DEF_ABC = "(a int, b char(10), c int)"
DEF_DEF = "(d int, e char(10), f int)"

ALL_WORKLOADS = ["W1", "W2", "W3", "W4", "W5", "W6-10k", "W6-100k", "W7"]
EXTRA_WORKLOADS = ["X1", "X2", "X3"]   # composite expressions, for checking only


# ---------------------------------------------------------------- values

class Values:
    def __init__(self, rng):
        self.rng = rng
        # 1 to 9 digits, lengths equally likely, no leading zero
        self.lows = [0] + [10 ** (d - 1) for d in range(2, 10)]
        self.highs = [10 ** d - 1 for d in range(1, 10)]

    def integer(self):
        d = self.rng.randrange(9)
        return str(self.rng.randint(self.lows[d], self.highs[d]))

    def word(self):
        return "".join(self.rng.choices(LETTERS, k=self.rng.randint(2, 8)))

    def vocabulary(self, n):
        seen = []
        have = set()
        while len(seen) < n:
            w = self.word()
            if w not in have:
                have.add(w)
                seen.append(w)
        return seen


def make_rows(rng, n, make_row):
    """n rows; about REPEAT_SHARE of them repeat an earlier row."""
    rows = []
    for i in range(n):
        if i and rng.random() < REPEAT_SHARE:
            rows.append(rows[rng.randrange(i)])
        else:
            rows.append(make_row())
    return rows


def abc_rows(rng, vals, n, word=None):
    word = word or vals.word
    return make_rows(rng, n, lambda: (vals.integer(), word(), vals.integer()))


def mixed(rng, drawn_from, n_drawn, fresh):
    """fresh rows with n_drawn of them replaced by rows drawn from another
    table, shuffled."""
    rows = list(fresh[: len(fresh) - n_drawn])
    rows += [drawn_from[rng.randrange(len(drawn_from))] for _ in range(n_drawn)]
    rng.shuffle(rows)
    return rows


# ---------------------------------------------------------------- workloads

class Workload:
    def __init__(self, name, title, expr):
        self.name = name
        self.title = title
        self.expr = expr
        self.tables = []          # (name, definition, rows as tuples)
        self.result_header = ""
        self.result_rows = []     # tuples, as the expression produces them
        self.sql_tables = []      # (name, column names)
        self.sql_result = ""      # query for the result table
        self.note = ""


def sorted_distinct(rows):
    return sorted(set(rows))


def build(name, scale, seed):
    rng = random.Random(f"relalg-bench/{seed}/{name}/{scale}")
    vals = Values(rng)
    n = max(1, round(FULL_ROWS * scale))
    side = max(1, round(PRODUCT_SIDE * math.sqrt(scale)))
    abc = ["a", "b", "c"]
    order_abc = "a, b, c"

    if name == "W1":
        w = Workload(name, "load and print", "project(A, a, b, c)")
        a = abc_rows(rng, vals, n)
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A" + DEF_ABC
        w.result_rows = sorted_distinct(a)
        w.sql_tables = [("A", abc)]
        w.sql_result = f"SELECT DISTINCT a, b, c FROM A ORDER BY {order_abc};"
    elif name == "W2":
        w = Workload(name, "minus, half of B from A", "minus(A, B)")
        a = abc_rows(rng, vals, n)
        b = mixed(rng, a, n // 2, abc_rows(rng, vals, n))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_ABC, b)]
        w.result_header = "A" + DEF_ABC
        in_b = set(b)
        w.result_rows = [r for r in sorted_distinct(a) if r not in in_b]
        w.sql_tables = [("A", abc), ("B", abc)]
        w.sql_result = (f"SELECT a, b, c FROM A EXCEPT SELECT a, b, c FROM B "
                        f"ORDER BY {order_abc};")
    elif name == "W3":
        w = Workload(name, "union, 10% overlap", "union(A, B)")
        a = abc_rows(rng, vals, n)
        b = mixed(rng, a, n // 10, abc_rows(rng, vals, n))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_ABC, b)]
        w.result_header = "A" + DEF_ABC
        w.result_rows = sorted_distinct(a) + sorted_distinct(b)
        w.sql_tables = [("A", abc), ("B", abc)]
        w.sql_result = (f"SELECT a, b, c FROM A UNION SELECT a, b, c FROM B "
                        f"ORDER BY {order_abc};")
    elif name == "W4":
        w = Workload(name, f"product {side} x {side}", "product(A, B)")
        a = abc_rows(rng, vals, side)
        b = abc_rows(rng, vals, side)
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_DEF, b)]
        w.result_header = "A(a int, b char(10), c int, d int, e char(10), f int)"
        sb = sorted_distinct(b)
        w.result_rows = [ra + rb for ra in sorted_distinct(a) for rb in sb]
        w.sql_tables = [("A", abc), ("B", ["d", "e", "f"])]
        w.sql_result = ("SELECT DISTINCT A.a, A.b, A.c, B.d, B.e, B.f FROM A, B "
                        "ORDER BY 1, 2, 3, 4, 5, 6;")
    elif name == "W5":
        cond = "OR(AND(GTE(a, 3), LT(c, 5)), NOT(EQ(b, w1)))"
        w = Workload(name, "select, compound condition", f"select(A, {cond})")
        # b is w1 in 40% of the rows; GTE(a, 3) holds for about 7/9 of the
        # rows and LT(c, 5) for about 4/9, so the selection keeps about 74%.
        a = abc_rows(rng, vals, n,
                     word=lambda: "w1" if rng.random() < 0.4 else vals.word())
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A" + DEF_ABC
        w.result_rows = [r for r in sorted_distinct(a)
                         if (r[0] >= "3" and r[2] < "5") or not r[1] == "w1"]
        w.sql_tables = [("A", abc)]
        w.sql_result = ("SELECT DISTINCT a, b, c FROM A WHERE "
                        "(a >= '3' AND c < '5') OR NOT (b = 'w1') "
                        f"ORDER BY {order_abc};")
    elif name.startswith("W6-"):
        depth = {"W6-10k": 10_000, "W6-100k": 100_000}[name]
        expr = "union(" * depth + "A, A)" + ", A)" * (depth - 1)
        w = Workload(name, f"union nested {depth} deep", expr)
        a = abc_rows(rng, vals, W6_ROWS)
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A" + DEF_ABC
        w.result_rows = sorted_distinct(a) * (depth + 1)
        w.sql_tables = [("A", abc)]
        # The nesting exceeds what the SQL engine accepts; its result is A.
        w.sql_result = f"SELECT DISTINCT a, b, c FROM A ORDER BY {order_abc};"
        w.note = "sqlite3 runs the flattened query"
    elif name == "W7":
        w = Workload(name, "project to 100 distinct values", "project(A, b)")
        vocab = vals.vocabulary(100)
        a = abc_rows(rng, vals, n, word=lambda: rng.choice(vocab))
        w.tables = [("A", "A" + DEF_ABC, a)]
        w.result_header = "A(b char(10))"
        w.result_rows = [(r[1],) for r in sorted_distinct(a)]
        w.sql_tables = [("A", abc)]
        w.sql_result = "SELECT DISTINCT b FROM A ORDER BY b;"
    elif name == "X1":
        # minus, union, a nested select with a column-to-column comparison,
        # and a projection that reorders nothing.
        expr = ("project(select(union(minus(A, B), C), "
                "AND(NEQ(a, c), NOT(LTE(b, m)))), c, a)")
        w = Workload(name, "composite: project/select/union/minus", expr)
        a = abc_rows(rng, vals, n)
        b = mixed(rng, a, n // 3, abc_rows(rng, vals, n))
        c = mixed(rng, a, n // 5, abc_rows(rng, vals, n // 2))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_ABC, b),
                    ("C", "C" + DEF_ABC, c)]
        in_b = set(b)
        u = [r for r in sorted_distinct(a) if r not in in_b] + sorted_distinct(c)
        w.result_header = "A(a int, c int)"
        w.result_rows = [(r[0], r[2]) for r in u if r[0] != r[2] and not r[1] <= "m"]
        w.sql_tables = [("A", abc), ("B", abc), ("C", abc)]
        w.sql_result = ("SELECT DISTINCT a, c FROM (SELECT * FROM A EXCEPT SELECT * FROM B "
                        "UNION ALL SELECT * FROM C) WHERE a <> c AND NOT (b <= 'm') "
                        "ORDER BY a, c;")
    elif name == "X2":
        expr = "product(select(A, OR(EQ(b, w1), GT(a, c))), project(B, e))"
        w = Workload(name, "composite: product of select and project", expr)
        a = abc_rows(rng, vals, side,
                     word=lambda: "w1" if rng.random() < 0.1 else vals.word())
        b = make_rows(rng, max(1, side // 4),
                      lambda: (vals.integer(), rng.choice(["x", "y", "zz", "w1"]),
                               vals.integer()))
        w.tables = [("A", "A" + DEF_ABC, a), ("B", "B" + DEF_DEF, b)]
        sel = [r for r in sorted_distinct(a) if r[1] == "w1" or r[0] > r[2]]
        pb = [(r[1],) for r in sorted_distinct(b)]
        w.result_header = "A(a int, b char(10), c int, e char(10))"
        w.result_rows = [ra + rb for ra in sel for rb in pb]
        w.sql_tables = [("A", abc), ("B", ["d", "e", "f"])]
        w.sql_result = ("SELECT DISTINCT A.a, A.b, A.c, B.e FROM A, B "
                        "WHERE A.b = 'w1' OR A.a > A.c ORDER BY 1, 2, 3, 4;")
    elif name == "X3":
        # Several tables, names looked up by the first of a name, and a
        # minus whose second operand is an unsorted union.
        expr = "minus(union(B, A), union(C, select(A, LT(a, 5))))"
        w = Workload(name, "composite: minus of unions", expr)
        a = abc_rows(rng, vals, n)
        b = mixed(rng, a, n // 4, abc_rows(rng, vals, n))
        c = mixed(rng, b, n // 4, abc_rows(rng, vals, n // 2))
        w.tables = [("B", "B" + DEF_ABC, b), ("A", "A" + DEF_ABC, a),
                    ("C", "C" + DEF_ABC, c)]
        drop = set(c) | {r for r in a if r[0] < "5"}
        w.result_header = "B" + DEF_ABC
        w.result_rows = [r for r in sorted_distinct(b) + sorted_distinct(a)
                         if r not in drop]
        w.sql_tables = [("B", abc), ("A", abc), ("C", abc)]
        w.sql_result = ("SELECT a, b, c FROM (SELECT * FROM B UNION SELECT * FROM A) "
                        "EXCEPT SELECT a, b, c FROM (SELECT * FROM C UNION ALL "
                        "SELECT * FROM A WHERE a < '5') ORDER BY a, b, c;")
    else:
        raise SystemExit(f"unknown workload {name}")
    return w


# ---------------------------------------------------------------- writing

def printed(header, rows):
    out = [header]
    out += [",".join(r) for r in sorted_distinct(rows)]
    return "\n".join(out) + "\n"


def write_workload(w, folder, rng, scale):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(os.path.join(folder, "out"))
    enc = "latin-1"

    def path(p):
        return os.path.join(folder, p)

    with open(path("input.txt"), "w", encoding=enc, newline="") as f:
        f.write(w.expr + "\n\n")
        for i, (_, definition, rows) in enumerate(w.tables):
            if i:
                f.write("\n")
            lines = [definition]
            for r in rows:
                sep = "," if rng.random() < TIGHT_LINES else ", "
                lines.append(sep.join(r))
            f.write("\n".join(lines) + "\n")

    with open(path("expected.txt"), "w", encoding=enc, newline="") as f:
        f.write(w.expr + "\n\n")
        for _, definition, rows in w.tables:
            f.write(printed(definition, rows))
            f.write("\n")
        f.write(printed(w.result_header, w.result_rows))

    row_files = []
    for i, (_, _, rows) in enumerate(w.tables):
        row_files.append(f"t{i}.rows")
        with open(path(row_files[-1]), "w", encoding=enc, newline="") as f:
            f.writelines(",".join(r) + "\n" for r in rows)
    row_files.append("result.rows")
    with open(path("result.rows"), "w", encoding=enc, newline="") as f:
        f.writelines(",".join(r) + "\n" for r in w.result_rows)

    absf = os.path.abspath(folder)
    with open(path("sort.sh"), "w") as f:
        f.write("#!/bin/sh\n# Sort and deduplicate the rows of every printed table.\n")
        f.write("export LC_ALL=C\nset -e\n")
        for k, rf in enumerate(row_files):
            f.write(f"sort -u --parallel=1 -T '{absf}/out' '{absf}/{rf}' "
                    f"> '{absf}/out/sort.{k}'\n")

    with open(path("sqlite.sql"), "w") as f:
        f.write(".bail on\n")
        for i, (tname, cols) in enumerate(w.sql_tables):
            f.write(f"CREATE TABLE {tname}({', '.join(c + ' TEXT' for c in cols)});\n")
            f.write(f".import --csv '{absf}/t{i}.rows' {tname}\n")
        f.write(".mode list\n.separator ,\n")
        f.write(f".output '{absf}/out/sqlite.out'\n")
        for tname, cols in w.sql_tables:
            cl = ", ".join(cols)
            f.write(f"SELECT DISTINCT {cl} FROM {tname} ORDER BY {cl};\n")
        f.write(w.sql_result + "\n")

    distinct_result = len(set(w.result_rows))
    meta = {
        "name": w.name,
        "title": w.title,
        "scale": scale,
        "expr": w.expr if len(w.expr) <= 200 else w.expr[:60] + "..." + w.expr[-40:],
        "tables": [{"name": t, "rows": len(r), "distinct": len(set(r))}
                   for t, _, r in w.tables],
        "result_rows": len(w.result_rows),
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
