#!/usr/bin/env python3
"""Plain reference evaluator: reads an input file, writes the output relalg
must produce for it (to standard output, or to the file given second).

It is written for clarity, not speed: one cursor over the expression line
that only moves forward, the operators applied to Python lists, and
printing through sorted(set(rows)). It is used to check relalg's output on
small workloads; it takes seconds per hundred thousand rows.

Values are decoded as Latin-1 so that comparing strings compares unsigned
bytes, and tuples of them compare as rows do (value by value, a row that is
the start of another first).
"""

import sys
import threading

KEYWORDS = {"union", "minus", "product", "project", "rename", "select",
            "EQ", "NEQ", "LT", "LTE", "GT", "GTE", "AND", "OR", "NOT"}


class Table:
    def __init__(self, name="", cols=None, rows=None, meret=0):
        self.name = name
        self.cols = cols if cols is not None else []   # [(name, type text)]
        self.rows = rows if rows is not None else []   # [tuple of str]
        self.meret = meret

    def copy(self):
        return Table(self.name, list(self.cols), list(self.rows), self.meret)

    def col(self, name):
        for i, (n, _) in enumerate(self.cols):
            if n == name:
                return i
        return -1

    def column_list(self):
        return ", ".join(n + " " + t for n, t in self.cols)

    def header(self):
        if not self.cols:
            return self.name + "("
        return self.name + "(" + self.column_list() + ")"


def set_def(line):
    t = Table()
    p, n = 0, len(line)
    while p < n and line[p] != "(":
        t.name += line[p]
        p += 1
    p += 1
    while p < n:
        name = ""
        while p < n and line[p] != " ":
            name += line[p]
            p += 1
        p += 1
        typ = ""
        while p < n and line[p] not in ",)":
            typ += line[p]
            p += 1
        if p < n and line[p] == ")":
            if typ != "int":
                typ += ")"
            p += 1
        t.cols.append((name, typ))
        if p < n and line[p] == ",":
            p += 1
        if p < n and line[p] == " ":
            p += 1
        if p < n and line[p] == ")":
            p += 1
    t.meret = len(t.cols)
    return t


def parse_row(text, meret):
    vals = []
    p, n = 0, len(text)
    for _ in range(meret):
        q = text.find(",", p)
        if q < 0:
            q = n
        vals.append(text[p:q])
        p = q
        while p < n and text[p] in " ,":
            p += 1
    return tuple(vals)


def add_row(t, line):
    # Fast path for the common "1, x, 3" line; the general reading otherwise.
    parts = line.split(", ")
    if (len(parts) == t.meret and "," not in line.replace(", ", "")
            and all(parts) and not any(v.startswith(" ") for v in parts[1:])):
        t.rows.append(tuple(parts))
    else:
        t.rows.append(parse_row(line, t.meret))


def printed(t):
    out = [t.header()]
    out += [",".join(r) for r in sorted(set(t.rows))]
    return "\n".join(out) + "\n"


class Evaluator:
    def __init__(self, expr, tables):
        self.s = expr
        self.i = 0
        self.tables = tables

    # -- cursor helpers
    def ch(self):
        return self.s[self.i] if self.i < len(self.s) else ""

    def adv(self, k=1):
        self.i = min(len(self.s), self.i + k)

    def collect(self, stops):
        start = self.i
        while self.i < len(self.s) and self.s[self.i] not in stops:
            self.i += 1
        return self.s[start:self.i]

    def skip(self, chars):
        while self.i < len(self.s) and self.s[self.i] in chars:
            self.i += 1

    # -- operands
    def resolve(self, text):
        if text in KEYWORDS:
            return self.dispatch(text)
        for t in self.tables:
            if t.name == text:
                return t.copy()
        return Table()

    def dispatch(self, name):
        op = {"minus": self.minus, "rename": self.rename, "product": self.product,
              "project": self.project, "select": self.select, "union": self.union}
        return op[name]() if name in op else Table()

    def two_operands(self):
        self.adv()
        first = self.resolve(self.collect(",("))
        self.skip(" ,)")
        second = self.resolve(self.collect(")("))
        return first, second

    # -- operators
    def union(self):
        a, b = self.two_operands()
        a.rows.extend(b.rows)     # a is this call's own copy
        return a

    def minus(self):
        a, b = self.two_operands()
        drop = set(b.rows)
        a.rows = [r for r in a.rows if r not in drop]
        return a

    def product(self):
        a, b = self.two_operands()
        r = set_def(a.name + "(" + a.column_list() + ", " + b.column_list() + ")")

        def plain(row, first):
            return all(v and (i == 0 and first or not v.startswith(" "))
                       for i, v in enumerate(row))
        for ra in a.rows:
            pa = len(ra) == len(a.cols) and plain(ra, True)
            for rb in b.rows:
                if pa and len(rb) == len(b.cols) and plain(rb, False):
                    r.rows.append(ra + rb)
                else:
                    text = "".join(v + ", " for v in ra) + "".join(v + ", " for v in rb)
                    r.rows.append(parse_row(text, r.meret))
        return r

    def project(self):
        self.adv()
        t = self.resolve(self.collect(",("))
        self.skip(")")
        keep = set()
        while self.i < len(self.s) and self.ch() != ")":
            self.adv()
            self.skip(" ")
            keep.add(t.col(self.collect(",)")))
        idx = [p for p in range(len(t.cols)) if p in keep]
        t.cols = [t.cols[p] for p in idx]
        t.rows = [tuple(r[p] for p in idx if p < len(r)) for r in t.rows]
        return t

    def rename(self):
        self.adv()
        self.skip(" ")
        t = self.resolve(self.collect(",("))
        self.adv()
        self.skip(" ,)")
        text = self.collect(")") + ")"
        k = text.find("(")
        t.name = text[:k] if k >= 0 else text[:-1]
        if k < 0:
            return t
        p, pos = k + 1, 0
        while p < len(text):
            q = p
            while q < len(text) and text[q] not in ",)":
                q += 1
            attr = text[p:q]
            p = q + 1
            if not (p < len(text) and text[p] == ")") and pos < len(t.cols):
                t.cols[pos] = (attr, t.cols[pos][1])
            pos += 1
            if p < len(text) and text[p] == " ":
                p += 1
            if p < len(text) and text[p] == ")":
                p += 1
        return t

    def select(self):
        self.adv()
        t = self.resolve(self.collect(",("))
        self.skip(" ,)")
        keep = self.condition(t)
        t.rows = [r for i, r in enumerate(t.rows) if i in keep]
        return t

    # -- conditions: each yields the set of row positions it lists
    def condition(self, t):
        word = self.collect("(")
        if word == "AND" or word == "OR":
            self.skip("(")
            first = self.condition(t)
            self.skip(") ,")
            second = self.condition(t)
            return first & second if word == "AND" else first | second
        if word == "NOT":
            self.skip("(")
            inner = self.condition(t)
            return set(range(len(t.rows))) - inner
        return self.compare(word, t)

    def compare(self, word, t):
        self.skip("(")
        first = self.collect(",")
        self.skip(" ,")
        second = self.collect(")")
        li = t.col(first)
        ri = t.col(second)

        def value(row, i):
            if i < 0:
                return "error"
            return row[i] if i < len(row) else ""
        tests = {"EQ": lambda x, y: x == y, "NEQ": lambda x, y: x != y,
                 "LT": lambda x, y: x < y, "LTE": lambda x, y: x <= y,
                 "GT": lambda x, y: x > y, "GTE": lambda x, y: x >= y}
        test = tests.get(word)
        if test is None:
            return set()
        out = set()
        for p, row in enumerate(t.rows):
            right = second if ri < 0 else value(row, ri)
            if test(value(row, li), right):
                out.add(p)
        return out

    def run(self):
        name = self.collect("(")
        return self.dispatch(name)


def lines_of(data):
    lines = data.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [l[:-1] if l.endswith("\r") else l for l in lines]


def reference(data):
    lines = lines_of(data)
    out = []
    expr = lines[0] if lines else ""
    out.append(expr + "\n\n")
    tables = []
    k = 2
    while k < len(lines):
        t = set_def(lines[k])
        k += 1
        while k < len(lines) and lines[k] != "":
            add_row(t, lines[k])
            k += 1
        k += 1
        out.append(printed(t) + "\n")
        t.rows = sorted(set(t.rows))
        tables.append(t)
    result = Evaluator(expr, tables).run()
    out.append(printed(result))
    return "".join(out)


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit("usage: ref.py INPUT [OUTPUT]")
    with open(sys.argv[1], encoding="latin-1", newline="") as f:
        data = f.read()
    box = {}

    def work():
        box["out"] = reference(data)
    # Deep nesting recurses once per level.
    sys.setrecursionlimit(1_000_000)
    threading.stack_size(1 << 29)
    th = threading.Thread(target=work)
    th.start()
    th.join()
    if "out" not in box:
        raise SystemExit("reference evaluation failed")
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="latin-1", newline="") as f:
            f.write(box["out"])
    else:
        sys.stdout.buffer.write(box["out"].encode("latin-1"))


if __name__ == "__main__":
    main()
