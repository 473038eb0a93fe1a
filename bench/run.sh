#!/usr/bin/env bash
# Times relalg on the benchmark workloads against anchors doing the same
# work: `sort -u` over the rows of every printed table; sqlite3, and DuckDB
# on every core, importing the tables as text and running SELECT DISTINCT ...
# ORDER BY for every printed table; and the I/O floor, reading the input and
# writing the expected output's bytes. relalg is also timed on one core, and
# the page's WebAssembly module (under node) when it has been built.
#
#   bench/run.sh            full sizes (1,000,000 rows), then the growth series
#   bench/run.sh --quick    small sizes, a smoke run of a few minutes
#
# Options:
#   --quick            rows scaled by 0.01 (the growth series too)
#   --scale F          row factor of the main table (default 1)
#   --only W1,W4,...   run only these workloads (W1 W2 W3 W4 W5 W6-10k W6-100k W7 W8 W9 W10)
#   --runs N           timed runs per command (default 5; 3 when quick), after
#                      one warm-up round; when relalg takes over 60 s, 3 runs
#                      and no warm-up. The commands of a workload (and all
#                      sizes of a growth series) run in rounds, one run of
#                      each per round, so a change of load hits them alike.
#   --no-growth        skip the growth series (W1 W2 W3 W5 at growing sizes)
#   --growth-only      only the growth series
#   --growth-factors "2 4"
#                      sizes of the growth series, as multiples of the main
#                      size (default "2 4 8 16", up to 16,000,000 rows)
#   --growth-runs N    timed runs per command in the growth series (default
#                      3); no warm-up round there, the files are read into
#                      the page cache first
#   --timeout S        give up on a relalg run after S seconds (default 600)
#   --relalg PATH      time this binary instead of building build/relalg
#   --module DIR       time the WebAssembly module of this folder (relalg.js
#                      and relalg.wasm; default build-wasm/web when it holds
#                      them: scripts/web.sh builds it) through
#                      bench/modul_futtatas.mjs under node, RUNS runs in a
#                      fresh instance each as the page's worker makes them;
#                      --module none leaves it out
#   --seed N           generator seed (default 1)
#   --dir DIR          scratch folder (default /tmp/relalg-bench, or
#                      $RELALG_BENCH_DIR); the generated data are kept there
#                      and reused by later runs of the same scale and seed
#
# The report is printed at the end and kept in DIR/results-*/report.md.
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH=$ROOT/bench
# shellcheck source=common.sh
source "$BENCH/common.sh"

SCRATCH=${RELALG_BENCH_DIR:-/tmp/relalg-bench}
SCALE=1
RUNS=""
QUICK=0
GROWTH=1
MAIN=1
ONLY=""
TIMEOUT=600
SEED=1
RELALG=""
MODULE=$ROOT/build-wasm/web
GROWTH_FACTORS="2 4 8 16"
GROWTH_RUNS=3

while (($#)); do
  case $1 in
    --quick) QUICK=1 ;;
    --scale) SCALE=$2; shift ;;
    --only) ONLY=$2; shift ;;
    --runs) RUNS=$2; shift ;;
    --no-growth) GROWTH=0 ;;
    --growth-only) MAIN=0; GROWTH=1 ;;
    --growth-factors) GROWTH_FACTORS=$2; shift ;;
    --growth-runs) GROWTH_RUNS=$2; shift ;;
    --timeout) TIMEOUT=$2; shift ;;
    --relalg) RELALG=$(realpath "$2"); shift ;;
    --module) MODULE=$2; shift ;;
    --seed) SEED=$2; shift ;;
    --dir) SCRATCH=$2; shift ;;
    -h|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

ALL="W1 W2 W3 W4 W5 W6-10k W6-100k W7 W8 W9 W10"
GROWING="W1 W2 W3 W5"
if ((QUICK)); then
  [[ $SCALE == 1 ]] && SCALE=0.01
  : "${RUNS:=3}"
fi
: "${RUNS:=5}"
[[ -n $ONLY ]] && ALL=${ONLY//,/ }
for f in $GROWTH_FACTORS; do
  awk -v f="$f" 'BEGIN { exit !(f + 0 > 1) }' \
    || { echo "--growth-factors: $f is not a factor above 1" >&2; exit 2; }
done
[[ $RUNS =~ ^[1-9][0-9]*$ && $GROWTH_RUNS =~ ^[1-9][0-9]*$ ]] \
  || { echo "--runs and --growth-runs take a positive whole number" >&2; exit 2; }
CORES=$(nproc)

mkdir -p "$SCRATCH"
SCRATCH=$(realpath "$SCRATCH")
RES=$SCRATCH/results-$(date +%Y%m%d-%H%M%S)
mkdir -p "$RES"
LOG=$RES/log.txt
note() { echo "$*" | tee -a "$LOG" >&2; }

ensure_tools hyperfine:hyperfine sqlite3:sqlite3 /usr/bin/time:time timeout:coreutils \
  taskset:util-linux || { echo "cannot install the tools the benchmark needs" >&2; exit 1; }
DUCKDB=1
if ! ensure_duckdb 2>>"$LOG"; then
  DUCKDB=0
  note "DuckDB: node or @duckdb/node-api cannot be installed (see $LOG); timing without it"
fi

if [[ -z $RELALG ]]; then
  note "building relalg (Release) ..."
  RELALG=$(build_relalg "$RES/build.txt") \
    || { RELALG=""; note "relalg: BUILD FAILED (see $RES/build.txt); timing the anchors only"; }
fi
# Time a private copy, so that a rebuild during the run changes nothing.
if [[ -n $RELALG ]]; then
  RELALG_SRC=$RELALG
  RELALG=$RES/relalg
  cp "$RELALG_SRC" "$RELALG" || exit 1
fi

# The module, copied like relalg; left out when it is not built.
if [[ $MODULE != none && -f $MODULE/relalg.wasm && -f $MODULE/relalg.js ]]; then
  MODULE_SRC=$(realpath "$MODULE")
  MODULE=$RES/module
  mkdir -p "$MODULE" && cp "$MODULE_SRC"/relalg.js "$MODULE_SRC"/relalg.wasm "$MODULE"/ || exit 1
else
  [[ $MODULE != none ]] && note "module: $MODULE holds no relalg.wasm (scripts/web.sh builds it); timing without it"
  MODULE=""
fi

# ceiling: how many times one CPU-bound loop's work two of them do at once
# on this machine's cores (2 where the cores are whole, less where they
# share a physical core or the host): what two threads can gain at most.
# The median of three tries.
ceiling() {
  python3 -c '
import statistics, subprocess, time
spin = ["awk", "BEGIN { for (i = 0; i < 3e7; i++) s += i }"]
tries = []
for _ in range(3):
    t = time.perf_counter(); subprocess.run(spin); one = time.perf_counter() - t
    t = time.perf_counter()
    for p in [subprocess.Popen(spin) for _ in range(2)]: p.wait()
    tries.append(2 * one / (time.perf_counter() - t))
print(f"{statistics.median(tries):.2f}")'
}

# gen SCALE NAMES...: generates (or reuses) the workloads, prints the folder.
gen() {
  local scale=$1; shift
  local dir=$SCRATCH/data/s$scale-seed$SEED start=$SECONDS
  note "generating ${*} at scale $scale into $dir ..."
  python3 "$BENCH/gen.py" --out "$dir" --scale "$scale" --seed "$SEED" \
    --only "$(echo "$@" | tr ' ' ,)" 2>>"$LOG" || { note "generator failed"; exit 1; }
  note "  ... $((SECONDS - start)) s"
  echo "$dir"
}

field() { sed -n "s/^[[:space:]]*$2: //p" "$1" | head -1; }

# wall clock of a `time -v` report, in seconds
wall() {
  field "$1" 'Elapsed (wall clock) time (h:mm:ss or m:ss)' |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'
}

# probe DATA_DIR WORKLOAD RESULT_DIR [MEMORY_RUNS]: one relalg run, under a
# timeout, that decides whether relalg works on this workload (status file)
# and records its peak memory, then MEMORY_RUNS - 1 more (default 3 in all)
# for the median of the peak. Prints the wall time of the first run, or
# nothing.
probe() {
  local data=$1/$2 res=$3 runs=${4:-3}
  local in=$data/input.txt exp=$data/expected.txt out=$data/out/relalg.out
  local status=ok rc k
  mkdir -p "$res"
  cp "$data/meta.json" "$res/"
  echo "$data" >"$res/data-dir"
  if [[ -z $RELALG ]]; then
    echo "not built" >"$res/status"
    return
  fi
  rm -f "$out"
  timeout -k 5 "$TIMEOUT" /usr/bin/time -v -o "$res/time.0" "$RELALG" "$in" "$out" \
    </dev/null >"$res/stdout.txt" 2>"$res/stderr.txt"
  rc=$?
  if ((rc == 124 || rc == 137)); then
    status="TIMEOUT (> ${TIMEOUT} s)"
  elif grep -q 'terminated by signal' "$res/time.0" 2>/dev/null; then
    status="CRASH ($(grep -o 'signal [0-9]*' "$res/time.0"))"
  elif ((rc != 0)); then
    status="FAILED (exit $rc)"
  elif [[ ! -f $out ]]; then
    status="FAILED (no output file)"
  elif ! cmp -s "$out" "$exp"; then
    status="WRONG OUTPUT"
    cmp "$out" "$exp" >"$res/cmp.txt" 2>&1
  fi
  echo "$status" >"$res/status"
  [[ $status == ok || $status == "WRONG OUTPUT" ]] || return
  for ((k = 1; k < runs; k++)); do
    timeout -k 5 "$TIMEOUT" /usr/bin/time -v -o "$res/time.$k" "$RELALG" "$in" "$out" \
      </dev/null >/dev/null 2>&1
  done
  rm -f "$out"
  wall "$res/time.0"
}

# rounds RUNS WARM_UP NAME COMMAND NAME COMMAND ...: times the commands in
# RUNS rounds, each round running every command once, so that a change in
# the machine's load hits all of them alike; WARM_UP 1 adds an untimed
# round 0. A name is COMMAND@RESULT_DIR; the times go to
# RESULT_DIR/times.json.
rounds() {
  local n=$1 warm=$2 k args=() files=()
  shift 2
  while (($#)); do args+=(-n "$1" "$2"); shift 2; done
  for ((k = 1 - warm; k <= n; k++)); do
    hyperfine -N -i --style none --runs 1 --export-json "$ROUNDS/round.$k.json" \
      "${args[@]}" >>"$ROUNDS/hyperfine.txt" 2>&1
    ((k > 0)) && files+=("$ROUNDS/round.$k.json")
  done
  python3 "$BENCH/summarize.py" --collect "${files[@]}"
  rm -f "$ROUNDS"/round.*.json
}

# check_anchors DATA_DIR RESULT_DIR: whether the last timed run of every
# anchor printed exactly the rows of the expected output (the printed tables
# in order, headers left out). Writes RESULT_DIR/anchors: "ok", or which
# anchors printed other rows.
check_anchors() {
  local d=$1 res=$2 rows=$1/out/rows.txt n bad=()
  n=$(grep -c '^sort ' "$d/sort.sh")
  printed_rows "$d/expected.txt" >"$rows"
  parts "$d/out/sort" "$n" | cmp -s - "$rows" || bad+=("sort -u")
  cmp -s "$d/out/sqlite.out" "$rows" || bad+=(sqlite3)
  if ((DUCKDB)); then
    parts "$d/out/duckdb" "$n" | cmp -s - "$rows" || bad+=(DuckDB)
  fi
  if [[ -n $MODULE ]]; then
    cmp -s "$d/out/module.out" "$d/expected.txt" || bad+=(module)
  fi
  cmp -s "$d/out/floor.out" "$d/expected.txt" || bad+=(floor)
  if ((${#bad[@]})); then
    echo "${bad[*]} printed other rows" >"$res/anchors"
  else
    echo ok >"$res/anchors"
  fi
}

{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $CORES cores"
  echo "memory: $(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo)"
  echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
  duck=""
  if ((DUCKDB)); then
    duck=", DuckDB $(cd "$ROOT/tests/sql_kulonbseg" &&
      node -p "require('./node_modules/@duckdb/node-api/package.json').version") on $CORES threads (node $(node --version))"
  fi
  echo "tools: $(hyperfine --version), sqlite3 $(sqlite3 --version | cut -d' ' -f1)$duck, $(sort --version | head -1)"
  echo "relalg: ${RELALG_SRC:-not built} ($(cd "$ROOT" && git rev-parse --short HEAD 2>/dev/null || echo no commit)$(cd "$ROOT" && [[ -n $(git status --porcelain -- src 2>/dev/null) ]] && echo ', src modified')); relalg-1core is the same under taskset -c 0"
  if [[ -n $MODULE ]]; then
    echo "module: ${MODULE_SRC}/relalg.wasm under node $(node --version), a fresh instance per run"
  fi
  echo "two cores' ceiling: $(ceiling) (two CPU-bound loops at once against one: the most two threads can gain here)"
  echo "runs: $RUNS per command after one warm-up; growth series $GROWTH_RUNS, no warm-up; seed $SEED"
} >"$RES/machine.txt"

ROUNDS=$RES/rounds
mkdir -p "$ROUNDS"
START=$SECONDS

if ((MAIN)); then
  data=$(gen "$SCALE" $ALL) || exit 1
  for w in $ALL; do
    r=$RES/main/$w
    d=$data/$w
    t=$(probe "$data" "$w" "$r")
    note "  $w: relalg $(cat "$r/status"); timing ..."
    cmds=()
    if [[ -n $t ]]; then
      cmds+=("relalg@$r" "$RELALG $d/input.txt $d/out/relalg.out")
      cmds+=("relalg-1core@$r" "taskset -c 0 $RELALG $d/input.txt $d/out/relalg-1core.out")
    fi
    cmds+=("sort@$r" "sh $d/sort.sh")
    cmds+=("sqlite3@$r" "sqlite3 -batch :memory: '.read $d/sqlite.sql'")
    ((DUCKDB)) && cmds+=("duckdb@$r" "node $BENCH/duckdb_anchor.mjs $d/duckdb.sql $CORES")
    cmds+=("floor@$r" "sh -c 'cat $d/input.txt >/dev/null && cat $d/expected.txt >$d/out/floor.out'")
    if awk -v t="${t:-0}" 'BEGIN { exit !(t > 60) }'; then
      rounds 3 0 "${cmds[@]}"
    else
      rounds "$RUNS" 1 "${cmds[@]}"
    fi
    # The module times its own runs (see bench/modul_futtatas.mjs), after
    # the rounds: node's start and the compilation are not a run's.
    if [[ -n $MODULE && -n $t ]]; then
      timeout -k 5 "$TIMEOUT" node "$BENCH/modul_futtatas.mjs" "$MODULE" "$d/input.txt" \
        "$d/out/module.out" "$RUNS" >"$r/module_times.txt" 2>>"$LOG" \
        || note "  $w: the module failed (see $LOG)"
    fi
    check_anchors "$d" "$r"
    [[ $(cat "$r/anchors") == ok ]] || note "  $w: $(cat "$r/anchors")"
    rm -f "$d"/out/*
  done
  note "main workloads: $(((SECONDS - START) / 60)) min $(((SECONDS - START) % 60)) s"
fi

# The growth series: every size of a workload is timed in the same rounds.
if ((GROWTH)); then
  gstart=$SECONDS
  growing=""
  for w in $GROWING; do [[ " $ALL " == *" $w "* ]] && growing+="$w "; done
  scales=""
  for f in 1 $GROWTH_FACTORS; do scales+="$(awk -v b="$SCALE" -v f="$f" 'BEGIN { print b * f }') "; done
  declare -A gdata
  if [[ -n $growing ]]; then
    for s in $scales; do gdata[$s]=$(gen "$s" $growing) || exit 1; done
  fi
  for w in $growing; do
    cmds=()
    for s in $scales; do
      r=$RES/growth/$s/$w
      # One probe run: the status and the peak memory.
      t=$(probe "${gdata[$s]}" "$w" "$r" 1)
      note "  $w at scale $s: relalg $(cat "$r/status")"
      [[ -n $t ]] && cmds+=("relalg@$r" "$RELALG ${gdata[$s]}/$w/input.txt ${gdata[$s]}/$w/out/relalg.out")
      cmds+=("sort@$r" "sh ${gdata[$s]}/$w/sort.sh")
      # Instead of a warm-up round: the sort anchor's files into the page cache.
      cat "${gdata[$s]}/$w"/*.rows >/dev/null
    done
    note "  $w: timing the growth series ..."
    rounds "$GROWTH_RUNS" 0 "${cmds[@]}"
    for s in $scales; do rm -f "${gdata[$s]}/$w"/out/*; done
  done
  note "growth series: $(((SECONDS - gstart) / 60)) min $(((SECONDS - gstart) % 60)) s"
fi
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$RES/machine.txt"
echo "duration: $(((SECONDS - START) / 60)) min $(((SECONDS - START) % 60)) s (with generating the data)" >>"$RES/machine.txt"

python3 "$BENCH/summarize.py" "$RES" | tee "$RES/report.md"
echo >&2
echo "raw results: $RES" >&2
