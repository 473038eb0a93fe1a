#!/usr/bin/env bash
# Times relalg on the benchmark workloads against two anchors doing the same
# work: `sort -u` over the rows of every printed table, and sqlite3 importing
# the tables and running SELECT DISTINCT ... ORDER BY for every printed table.
#
#   bench/run.sh            full sizes (1,000,000 rows), then the growth series
#   bench/run.sh --quick    small sizes, a smoke run of a minute or two
#
# Options:
#   --quick            rows scaled by 0.01 (growth series 0.01, 0.02, 0.04)
#   --scale F          row factor of the main table (default 1)
#   --only W1,W4,...   run only these workloads (W1 W2 W3 W4 W5 W6-10k W6-100k W7)
#   --runs N           timed runs per command (default 5; 3 when quick), after
#                      one warm-up run; commands slower than 60 s get 3 runs
#   --no-growth        skip the growth series (2x and 4x rows of W1 W2 W3 W5)
#   --growth-only      only the growth series
#   --timeout S        give up on a relalg run after S seconds (default 600)
#   --relalg PATH      time this binary instead of building build/relalg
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

while (($#)); do
  case $1 in
    --quick) QUICK=1 ;;
    --scale) SCALE=$2; shift ;;
    --only) ONLY=$2; shift ;;
    --runs) RUNS=$2; shift ;;
    --no-growth) GROWTH=0 ;;
    --growth-only) MAIN=0; GROWTH=1 ;;
    --timeout) TIMEOUT=$2; shift ;;
    --relalg) RELALG=$(realpath "$2"); shift ;;
    --seed) SEED=$2; shift ;;
    --dir) SCRATCH=$2; shift ;;
    -h|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

ALL="W1 W2 W3 W4 W5 W6-10k W6-100k W7"
GROWING="W1 W2 W3 W5"
if ((QUICK)); then
  [[ $SCALE == 1 ]] && SCALE=0.01
  : "${RUNS:=3}"
fi
: "${RUNS:=5}"
GROWTH_FACTORS="2 4"
[[ -n $ONLY ]] && ALL=${ONLY//,/ }

mkdir -p "$SCRATCH"
SCRATCH=$(realpath "$SCRATCH")
RES=$SCRATCH/results-$(date +%Y%m%d-%H%M%S)
mkdir -p "$RES"
LOG=$RES/log.txt
note() { echo "$*" | tee -a "$LOG" >&2; }

ensure_tools hyperfine:hyperfine sqlite3:sqlite3 /usr/bin/time:time timeout:coreutils \
  || { echo "cannot install the tools the benchmark needs" >&2; exit 1; }

if [[ -z $RELALG ]]; then
  note "building relalg (Release) ..."
  RELALG=$(build_relalg "$RES/build.txt") \
    || { RELALG=""; note "relalg: BUILD FAILED (see $RES/build.txt); timing the anchors only"; }
fi
echo "${RELALG:-}" >"$RES/relalg-path"

# gen SCALE NAMES...: generates (or reuses) the workloads, prints the folder.
gen() {
  local scale=$1; shift
  local dir=$SCRATCH/data/s$scale-seed$SEED
  note "generating ${*} at scale $scale into $dir ..."
  python3 "$BENCH/gen.py" --out "$dir" --scale "$scale" --seed "$SEED" \
    --only "$(echo "$@" | tr ' ' ,)" 2>>"$LOG" || { note "generator failed"; exit 1; }
  echo "$dir"
}

field() { sed -n "s/^[[:space:]]*$2: //p" "$1" | head -1; }

# wall clock of a `time -v` report, in seconds
wall() {
  field "$1" 'Elapsed (wall clock) time (h:mm:ss or m:ss)' |
    awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }'
}

# measure DATA_DIR WORKLOAD RESULT_DIR WITH_SQLITE
measure() {
  local data=$1/$2 res=$3 with_sqlite=$4
  local in=$data/input.txt exp=$data/expected.txt out=$data/out/relalg.out
  mkdir -p "$res"
  cp "$data/meta.json" "$res/"
  local status=ok runs=$RUNS warm=1 t rc
  if [[ -z $RELALG ]]; then
    status="not built"
  else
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
  fi
  echo "$status" >"$res/status"
  local timed=0
  [[ $status == ok || $status == "WRONG OUTPUT" ]] && timed=1
  if ((timed)); then
    t=$(wall "$res/time.0")
    if awk -v t="$t" 'BEGIN { exit !(t > 60) }'; then runs=3; warm=0; fi
    # two more runs for the peak memory, whose median is reported
    for k in 1 2; do
      timeout -k 5 "$TIMEOUT" /usr/bin/time -v -o "$res/time.$k" "$RELALG" "$in" "$out" \
        </dev/null >/dev/null 2>&1
    done
  fi
  local cmds=()
  ((timed)) && cmds+=(-n relalg "$RELALG $in $out")
  cmds+=(-n sort "sh $data/sort.sh")
  ((with_sqlite)) && cmds+=(-n sqlite3 "sqlite3 -batch :memory: '.read $data/sqlite.sql'")
  note "  $2: relalg $status; timing ${runs} runs ..."
  if ! hyperfine -N --style basic --warmup "$warm" --runs "$runs" \
       --export-json "$res/hyperfine.json" "${cmds[@]}" >"$res/hyperfine.txt" 2>&1; then
    if ((timed)); then
      echo "FAILED during timing (see hyperfine.txt)" >"$res/status"
      cmds=("${cmds[@]:3}")
      hyperfine -N --style basic --warmup "$warm" --runs "$runs" \
        --export-json "$res/hyperfine.json" "${cmds[@]}" >>"$res/hyperfine.txt" 2>&1
    fi
  fi
  ((timed)) && ! cmp -s "$out" "$exp" && echo "WRONG OUTPUT" >"$res/status"
  rm -f "$out" "$data"/out/sort.* "$data"/out/sqlite.out
}

{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(nproc) cores"
  echo "memory: $(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo)"
  echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "tools: $(hyperfine --version), sqlite3 $(sqlite3 --version | cut -d' ' -f1), $(sort --version | head -1)"
  echo "relalg: ${RELALG:-not built} ($(cd "$ROOT" && git rev-parse --short HEAD 2>/dev/null || echo no commit)$(cd "$ROOT" && [[ -n $(git status --porcelain -- src 2>/dev/null) ]] && echo ', src modified'))"
  echo "runs: $RUNS per command after one warm-up; seed $SEED"
} >"$RES/machine.txt"

if ((MAIN)); then
  data=$(gen "$SCALE" $ALL) || exit 1
  for w in $ALL; do
    measure "$data" "$w" "$RES/main/$w" 1
  done
fi

if ((GROWTH)); then
  base=$SCALE
  growing=""
  for w in $GROWING; do [[ " $ALL " == *" $w "* ]] && growing+="$w "; done
  if [[ -n $growing ]]; then
    for f in 1 $GROWTH_FACTORS; do
      s=$(awk -v b="$base" -v f="$f" 'BEGIN { print b * f }')
      if ((f == 1 && MAIN)); then
        for w in $growing; do mkdir -p "$RES/growth/$s"; cp -r "$RES/main/$w" "$RES/growth/$s/"; done
        continue
      fi
      data=$(gen "$s" $growing) || exit 1
      for w in $growing; do
        measure "$data" "$w" "$RES/growth/$s/$w" 0
      done
    done
  fi
fi
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$RES/machine.txt"

python3 "$BENCH/summarize.py" "$RES" | tee "$RES/report.md"
echo >&2
echo "raw results: $RES" >&2
