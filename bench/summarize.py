#!/usr/bin/env python3
"""Prints the report of one benchmark run (a results folder of run.sh) as
Markdown: the machine, the main table, the growth series and the spread of
the timed runs."""

import json
import math
import os
import statistics
import sys

ORDER = ["W1", "W2", "W3", "W4", "W5", "W6-10k", "W6-100k", "W7", "W8", "W9", "W10"]
COMMANDS = ["relalg", "relalg-1core", "sort", "sqlite3", "duckdb", "floor", "module"]

# The targets, judged on full-size runs (W6 at any size, since it is never
# scaled):
MAX_SORT = 0.15             # relalg / sort -u, on these workloads
SORT_TARGETS = {"W1", "W2", "W3", "W4", "W5", "W7"}
MAX_SQLITE = 0.05           # relalg / sqlite3
SQLITE_TARGETS = {"W1", "W2", "W3", "W5", "W7"}
MAX_DUCKDB = 1.0            # relalg / DuckDB, below it, on every workload
# relalg / the I/O floor, per workload: 5 on the data workloads; W4 as the
# round before; the joins and the division at what their profiles allow
# (a hash index or a second pass over both tables beside loading them).
MAX_FLOOR = {"W1": 5.0, "W2": 5.0, "W3": 5.0, "W5": 5.0, "W7": 5.0, "W4": 8.0,
             "W8": 10.0, "W9": 10.0, "W10": 12.0}
MAX_PEAK = {"W1": (1.5, "input"), "W2": (1.5, "input"), "W3": (1.5, "input"),
            "W5": (1.5, "input"), "W7": (1.5, "input"), "W4": (1.2, "output"),
            "W8": (2.0, "input"), "W9": (2.0, "input"), "W10": (2.0, "input")}
# Every core (2 on the benchmark machine) against one (taskset -c 0): at
# least this many times as fast.
MIN_CORES = 1.6
CORES_TARGETS = {"W1", "W2", "W3"}
MAX_GROWTH = 2.2            # relalg's time per doubling of the rows
# The page's WebAssembly module (under node: a run in a fresh instance of
# the compiled module, as the page makes it) against relalg on one core.
MAX_MODULE = 3.0
MODULE_TARGETS = {"W1", "W2", "W3", "W5", "W7"}
# What two threads can gain at most on the machine of the run (run.sh
# measures it: two CPU-bound loops at once against one); read from the
# run's machine.txt by main().
CEILING = None


def read(path):
    with open(path) as f:
        return f.read().strip()


def load(folder):
    r = {"name": os.path.basename(folder)}
    with open(os.path.join(folder, "meta.json")) as f:
        r["meta"] = json.load(f)
    r["status"] = read(os.path.join(folder, "status"))
    af = os.path.join(folder, "anchor-failed")
    r["anchor_failed"] = read(af).replace("\n", "; ") if os.path.exists(af) else ""
    ac = os.path.join(folder, "anchors")
    r["anchors"] = read(ac) if os.path.exists(ac) else ""
    r["median"], r["spread"] = {}, {}
    tf = os.path.join(folder, "times.json")
    if os.path.exists(tf):
        with open(tf) as f:
            for cmd, times in json.load(f).items():
                if times:
                    r["median"][cmd] = statistics.median(times)
                    r["spread"][cmd] = (min(times), max(times), len(times))
    mf = os.path.join(folder, "module_times.txt")
    if os.path.exists(mf):
        with open(mf) as f:
            times = [float(x) for x in f.read().split()]
        if times:
            r["median"]["module"] = statistics.median(times)
            r["spread"]["module"] = (min(times), max(times), len(times))
    peaks = []
    for k in range(3):
        p = os.path.join(folder, f"time.{k}")
        if not os.path.exists(p):
            continue
        with open(p) as f:
            for line in f:
                if "Maximum resident set size" in line:
                    peaks.append(int(line.rsplit(":", 1)[1]) * 1024)
    r["peak"] = statistics.median(peaks) if peaks else None
    if r["status"] not in ("ok", "WRONG OUTPUT"):
        r["peak"] = None
    return r


def secs(x):
    if x is None:
        return "-"
    return f"{x:.3f}" if x < 10 else f"{x:.1f}"


def ratio(a, b):
    return a / b if a is not None and b else None


def fmt_ratio(x):
    return "-" if x is None else (f"{x:.2f}" if x >= 0.01 else f"{x:.4f}")


def mb(x):
    return "-" if x is None else f"{x / 1e6:.1f}"


def full_size(r):
    return r["meta"].get("scale") == 1 or r["name"].startswith("W6")


def judge(r):
    """(targets held, targets missed with the figures), or None when the
    targets are not judged on this run."""
    name, med = r["name"], r["median"]
    rel = med.get("relalg")
    if r["status"] != "ok" or rel is None or not full_size(r):
        return None
    held, miss = [], []

    def check(label, value, limit, shown, strict=False):
        if value is None:
            return
        ok = value < limit if strict else value <= limit
        sign = ("<" if strict else "≤") if ok else ("≥" if strict else ">")
        (held if ok else miss).append(f"{label} {shown(value)} {sign} {limit:g}")

    three = lambda x: f"{x:.3f}"
    if name in SORT_TARGETS:
        check("relalg/sort", ratio(rel, med.get("sort")), MAX_SORT, three)
    if name in SQLITE_TARGETS:
        check("relalg/sqlite3", ratio(rel, med.get("sqlite3")), MAX_SQLITE, three)
    check("relalg/DuckDB", ratio(rel, med.get("duckdb")), MAX_DUCKDB, three, strict=True)
    if name in MAX_FLOOR:
        check("relalg/floor", ratio(rel, med.get("floor")), MAX_FLOOR[name], lambda x: f"{x:.2f}")
    if name in CORES_TARGETS:
        one = med.get("relalg-1core")
        if one is not None:
            speed = one / rel
            ok = speed >= MIN_CORES
            ceiling = f" (this machine's ceiling {CEILING:.2f})" if CEILING else ""
            (held if ok else miss).append(
                f"1 core / every core {speed:.2f} {'≥' if ok else '<'} {MIN_CORES:g}{ceiling}")
    if name in MODULE_TARGETS:
        check("module/relalg-1core", ratio(med.get("module"), med.get("relalg-1core")),
              MAX_MODULE, lambda x: f"{x:.2f}")
    if name in MAX_PEAK:
        limit, of = MAX_PEAK[name]
        size = r["meta"]["input_bytes" if of == "input" else "output_bytes"]
        check(f"peak/{of}", ratio(r["peak"], size), limit, three)
    return held, miss


def targets(r):
    j = judge(r)
    if j is None:
        if r["status"] == "ok" and r["median"].get("relalg") is not None:
            return "(full size only)"
        return "-"
    held, miss = j
    if not held and not miss:
        return "-"
    return "met" if not miss else "MISSED: " + "; ".join(miss)


def rows_text(meta):
    t = meta["tables"]
    return " + ".join(f"{x['rows']:,}" for x in t)


def time_table(results):
    out = ["| workload | rows | input MB | output MB | relalg s | relalg 1-core s | sort -u s "
           "| sqlite3 s | DuckDB s | floor s | relalg/sort | relalg-1core/sort "
           "| relalg/sqlite3 | relalg/DuckDB | relalg/floor |",
           "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|"]
    for r in results:
        m, med = r["meta"], r["median"]
        rel, one = med.get("relalg"), med.get("relalg-1core")
        out.append("| " + " | ".join([
            f"{r['name']} {m['title']}",
            rows_text(m),
            mb(m["input_bytes"]),
            mb(m["output_bytes"]),
            secs(rel),
            secs(one),
            secs(med.get("sort")),
            secs(med.get("sqlite3")),
            secs(med.get("duckdb")),
            secs(med.get("floor")),
            fmt_ratio(ratio(rel, med.get("sort"))),
            fmt_ratio(ratio(one, med.get("sort"))),
            fmt_ratio(ratio(rel, med.get("sqlite3"))),
            fmt_ratio(ratio(rel, med.get("duckdb"))),
            fmt_ratio(ratio(rel, med.get("floor"))),
        ]) + " |")
    return out


def module_table(results):
    out = ["| workload | module s | relalg 1-core s | module/relalg-1core |",
           "|---|--:|--:|--:|"]
    for r in results:
        med = r["median"]
        if med.get("module") is None:
            continue
        out.append(f"| {r['name']} | {secs(med.get('module'))} | {secs(med.get('relalg-1core'))} "
                   f"| {fmt_ratio(ratio(med.get('module'), med.get('relalg-1core')))} |")
    return out if len(out) > 2 else []


def memory_table(results):
    out = ["| workload | peak MB | peak/input | peak/output | targets | relalg | anchors |",
           "|---|--:|--:|--:|---|---|---|"]
    for r in results:
        m, peak = r["meta"], r["peak"]
        anchors = r["anchors"] or "-"
        if r["anchor_failed"]:
            anchors += f" ({r['anchor_failed']})"
        out.append("| " + " | ".join([
            r["name"],
            mb(peak),
            fmt_ratio(ratio(peak, m["input_bytes"])),
            fmt_ratio(ratio(peak, m["output_bytes"])) if r["name"] == "W4" else "-",
            targets(r),
            r["status"],
            anchors,
        ]) + " |")
    return out


def held_list(results):
    """Every target judged, one line each: what holds and what is missed."""
    held, missed = [], []
    for r in results:
        j = judge(r)
        if j is None:
            continue
        held += [f"{r['name']}: {x}" for x in j[0]]
        missed += [f"{r['name']}: {x}" for x in j[1]]
    return held, missed


def total_rows(meta):
    return sum(t["rows"] for t in meta["tables"])


def growth_table(growth):
    # growth: {scale: {workload: result}}
    scales = sorted(growth, key=float)
    names = [n for n in ORDER if any(n in growth[s] for s in scales)]
    out = ["| workload | scale | rows | relalg s | x previous | sort -u s | x previous "
           "| peak MB | target | relalg |",
           "|---|--:|---|--:|--:|--:|--:|--:|---|---|"]
    held, missed = [], []
    for n in names:
        prev = None
        for s in scales:
            r = growth[s].get(n)
            if r is None:
                continue
            rel, srt = r["median"].get("relalg"), r["median"].get("sort")
            step = ratio(rel, prev["median"].get("relalg")) if prev else None
            target = "-"
            if step is not None:
                # per doubling of the rows, whatever the step between sizes
                doublings = math.log2(total_rows(r["meta"]) / total_rows(prev["meta"]))
                per = step ** (1 / doublings) if doublings > 0 else None
                if per is None or float(s) < 1:
                    target = "(full size only)" if per is not None else "-"
                elif per <= MAX_GROWTH:
                    target = "met"
                    held.append(f"{n} at scale {s}: x {per:.2f} per doubling ≤ {MAX_GROWTH:g}")
                else:
                    target = f"MISSED: x {per:.2f} per doubling > {MAX_GROWTH:g}"
                    missed.append(f"{n} at scale {s}: x {per:.2f} per doubling > {MAX_GROWTH:g}")
            out.append("| " + " | ".join([
                n, s, rows_text(r["meta"]), secs(rel), fmt_ratio(step),
                secs(srt), fmt_ratio(ratio(srt, prev["median"].get("sort")) if prev else None),
                mb(r["peak"]), target, r["status"]]) + " |")
            prev = r
    return out, held, missed


def spread_table(results):
    out = ["| workload | command | median s | min s | max s | runs |",
           "|---|---|--:|--:|--:|--:|"]
    for r in results:
        for cmd in COMMANDS:
            if cmd in r["spread"]:
                lo, hi, n = r["spread"][cmd]
                out.append(f"| {r['name']} | {cmd} | {secs(r['median'][cmd])} | "
                           f"{secs(lo)} | {secs(hi)} | {n} |")
    return out


def by_order(folder):
    names = [n for n in os.listdir(folder) if os.path.isdir(os.path.join(folder, n))]
    names.sort(key=lambda n: (ORDER.index(n) if n in ORDER else 99, n))
    return [load(os.path.join(folder, n)) for n in names]


def collect(files):
    """Spreads the times of hyperfine's round files over the result folders
    named in the commands (COMMAND@FOLDER); a failed run is reported in the
    folder's status and leaves the command without times."""
    times, failed = {}, {}
    for path in files:
        with open(path) as f:
            for res in json.load(f)["results"]:
                cmd, folder = res["command"].split("@", 1)
                codes = [c for c in res.get("exit_codes", []) if c]
                slot = times.setdefault(folder, {}).setdefault(cmd, [])
                if codes:
                    failed.setdefault(folder, {})[cmd] = codes[0]
                else:
                    slot.extend(res["times"])
    for folder, by_cmd in times.items():
        for cmd, code in failed.get(folder, {}).items():
            by_cmd[cmd] = []
            if cmd == "relalg":
                with open(os.path.join(folder, "status"), "w") as f:
                    f.write(f"FAILED during timing (exit {code})\n")
            else:
                with open(os.path.join(folder, "anchor-failed"), "a") as f:
                    f.write(f"{cmd} exited with status {code}\n")
        with open(os.path.join(folder, "times.json"), "w") as f:
            json.dump(by_cmd, f)


def main():
    if sys.argv[1] == "--collect":
        collect(sys.argv[2:])
        return
    res = sys.argv[1]
    lines = ["## Benchmark run", ""]
    global CEILING
    with open(os.path.join(res, "machine.txt")) as f:
        for l in f:
            if not l.strip():
                continue
            lines.append("- " + l.rstrip())
            if l.startswith("two cores' ceiling: "):
                try:
                    CEILING = float(l.split(":", 1)[1].split()[0])
                except ValueError:
                    pass
    lines.append("")
    main_dir = os.path.join(res, "main")
    results = by_order(main_dir) if os.path.isdir(main_dir) else []
    held, missed = held_list(results)
    if results:
        lines += ["Medians of the timed runs; ratios from the same run. `relalg 1-core` is "
                  "relalg under `taskset -c 0`; `floor` reads the input with `cat` and "
                  "writes the expected output's bytes.", ""]
        lines += time_table(results)
        lines += ["", "Peak memory is the median of three runs' maximum resident set; "
                  "`anchors` says whether every anchor printed the expected rows.", ""]
        lines += memory_table(results)
        lines.append("")
        modules = module_table(results)
        if modules:
            lines += ["The page's WebAssembly module under node (`bench/modul_futtatas.mjs`): "
                      "each run in a fresh instance of the compiled module, as the page's "
                      "worker makes it, the first run on the module included.", ""]
            lines += modules + [""]
        notes = [f"- {r['name']}: {r['meta']['note']}" for r in results if r["meta"].get("note")]
        if notes:
            lines += notes + [""]
    gdir = os.path.join(res, "growth")
    if os.path.isdir(gdir):
        growth = {s: {r["name"]: r for r in by_order(os.path.join(gdir, s))}
                  for s in os.listdir(gdir)}
        table, gheld, gmissed = growth_table(growth)
        lines += ["### Growth series", "",
                  "Rows doubled at each step; `x previous` is the median time "
                  "divided by that of the step before (2.0 is linear); peak memory "
                  "from one run.", ""]
        lines += table
        lines.append("")
        held += gheld
        missed += gmissed
    if held or missed:
        lines += ["### Targets", ""]
        lines += [f"- held: {x}" for x in held]
        lines += [f"- MISSED: {x}" for x in missed]
        lines.append("")
    if results:
        lines += ["### Spread of the timed runs", ""]
        lines += spread_table(results)
        lines.append("")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
