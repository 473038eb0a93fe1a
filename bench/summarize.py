#!/usr/bin/env python3
"""Prints the report of one benchmark run (a results folder of run.sh) as
Markdown: the machine, the main table, the growth series and the spread of
the timed runs."""

import json
import os
import statistics
import sys

ORDER = ["W1", "W2", "W3", "W4", "W5", "W6-10k", "W6-100k", "W7"]

# (relalg/sort at most, relalg/sqlite3 at most, peak memory at most, of what)
TARGETS = {
    "W1": (0.5, 0.1, 3.0, "input"),
    "W2": (0.5, 0.1, 3.0, "input"),
    "W3": (0.5, 0.1, 3.0, "input"),
    "W5": (0.5, 0.1, 3.0, "input"),
    "W7": (0.5, 0.1, 3.0, "input"),
    "W4": (1.0, 0.1, 1.5, "output"),
}


def load(folder):
    r = {"name": os.path.basename(folder)}
    with open(os.path.join(folder, "meta.json")) as f:
        r["meta"] = json.load(f)
    with open(os.path.join(folder, "status")) as f:
        r["status"] = f.read().strip()
    af = os.path.join(folder, "anchor-failed")
    r["anchor_failed"] = open(af).read().strip().replace("\n", "; ") if os.path.exists(af) else ""
    r["median"], r["spread"] = {}, {}
    tf = os.path.join(folder, "times.json")
    if os.path.exists(tf):
        with open(tf) as f:
            for cmd, times in json.load(f).items():
                if times:
                    r["median"][cmd] = statistics.median(times)
                    r["spread"][cmd] = (min(times), max(times), len(times))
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


def targets(r):
    name = r["name"]
    rel = r["median"].get("relalg")
    if r["status"] != "ok" or rel is None:
        return "-"
    if r["meta"].get("scale") != 1 and not name.startswith("W6"):
        return "(full size only)"
    miss = []
    if name == "W6-10k" and rel >= 0.1:
        miss.append(f"time {rel:.3f} s >= 0.1 s")
    if name in TARGETS:
        max_sort, max_sql, max_mem, of = TARGETS[name]
        rs = ratio(rel, r["median"].get("sort"))
        rq = ratio(rel, r["median"].get("sqlite3"))
        size = r["meta"]["input_bytes" if of == "input" else "output_bytes"]
        rm = ratio(r["peak"], size)
        if rs is not None and rs > max_sort:
            miss.append(f"sort {rs:.3f} > {max_sort}")
        if rq is not None and rq > max_sql:
            miss.append(f"sqlite3 {rq:.3f} > {max_sql}")
        if rm is not None and rm > max_mem:
            miss.append(f"memory {rm:.3f} x {of} > {max_mem}")
    return "met" if not miss else "MISSED: " + "; ".join(miss)


def rows_text(meta):
    t = meta["tables"]
    return " + ".join(f"{x['rows']:,}" for x in t)


def main_table(results):
    out = ["| workload | rows | input MB | output MB | relalg s | sort -u s | sqlite3 s "
           "| relalg/sort | relalg/sqlite3 | peak MB | peak/input | peak/output | targets | relalg |",
           "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|---|---|"]
    for r in results:
        m, med = r["meta"], r["median"]
        rel = med.get("relalg")
        peak = r["peak"] if r["status"] in ("ok", "WRONG OUTPUT") else None
        out.append("| " + " | ".join([
            f"{r['name']} {m['title']}",
            rows_text(m),
            mb(m["input_bytes"]),
            mb(m["output_bytes"]),
            secs(rel),
            secs(med.get("sort")),
            secs(med.get("sqlite3")),
            fmt_ratio(ratio(rel, med.get("sort"))),
            fmt_ratio(ratio(rel, med.get("sqlite3"))),
            mb(peak),
            fmt_ratio(ratio(peak, m["input_bytes"])),
            fmt_ratio(ratio(peak, m["output_bytes"])) if r["name"] == "W4" else "-",
            targets(r),
            r["status"] + (f" (anchor: {r['anchor_failed']})" if r["anchor_failed"] else ""),
        ]) + " |")
    return out


def growth_table(growth):
    # growth: {scale: {workload: result}}
    scales = sorted(growth, key=float)
    names = [n for n in ORDER if any(n in growth[s] for s in scales)]
    out = ["| workload | scale | rows | relalg s | x previous | sort -u s | x previous "
           "| peak MB | relalg |",
           "|---|--:|---|--:|--:|--:|--:|--:|---|"]
    for n in names:
        prev_rel = prev_sort = None
        for s in scales:
            r = growth[s].get(n)
            if r is None:
                continue
            rel, srt = r["median"].get("relalg"), r["median"].get("sort")
            out.append("| " + " | ".join([
                n, s, rows_text(r["meta"]), secs(rel), fmt_ratio(ratio(rel, prev_rel)),
                secs(srt), fmt_ratio(ratio(srt, prev_sort)),
                mb(r["peak"]) if r["status"] in ("ok", "WRONG OUTPUT") else "-",
                r["status"]]) + " |")
            prev_rel, prev_sort = rel, srt
    return out


def spread_table(results):
    out = ["| workload | command | median s | min s | max s | runs |",
           "|---|---|--:|--:|--:|--:|"]
    for r in results:
        for cmd in ("relalg", "sort", "sqlite3"):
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
    with open(os.path.join(res, "machine.txt")) as f:
        lines += ["- " + l.rstrip() for l in f if l.strip()]
    lines.append("")
    main_dir = os.path.join(res, "main")
    results = by_order(main_dir) if os.path.isdir(main_dir) else []
    if results:
        lines += ["Medians of the timed runs; ratios from the same run; "
                  "peak memory is the median of three runs' maximum resident set.", ""]
        lines += main_table(results)
        lines.append("")
        notes = [f"- {r['name']}: {r['meta']['note']}" for r in results if r["meta"].get("note")]
        if notes:
            lines += notes + [""]
    gdir = os.path.join(res, "growth")
    if os.path.isdir(gdir):
        growth = {s: {r["name"]: r for r in by_order(os.path.join(gdir, s))}
                  for s in os.listdir(gdir)}
        lines += ["### Growth series", "",
                  "Rows doubled at each step; `x previous` is the median time "
                  "divided by that of the step before (2.0 is linear).", ""]
        lines += growth_table(growth)
        lines.append("")
    if results:
        lines += ["### Spread of the timed runs", ""]
        lines += spread_table(results)
        lines.append("")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
