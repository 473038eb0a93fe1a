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
#                      one warm-up round; when relalg takes over 60 s, 3 runs
#                      and no warm-up. The commands of a workload (and all
#                      sizes of a growth series) run in rounds, one run of
#                      each per round, so a change of load hits them alike.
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
# Time a private copy, so that a rebuild during the run changes nothing.
if [[ -n $RELALG ]]; then
  RELALG_SRC=$RELALG
  RELALG=$RES/relalg
  cp "$RELALG_SRC" "$RELALG" || exit 1
fi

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

# probe DATA_DIR WORKLOAD RESULT_DIR: one relalg run, under a timeout, that
# decides whether relalg works on this workload (status file), then two more
# for the peak memory. Prints the wall time of the first run, or nothing.
probe() {
  local data=$1/$2 res=$3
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
  for k in 1 2; do
    timeout -k 5 "$TIMEOUT" /usr/bin/time -v -o "$res/time.$k" "$RELALG" "$in" "$out" \
      </dev/null >/dev/null 2>&1
  done
  rm -f "$out"
  wall "$res/time.0"
}

# rounds SLOWEST_SECONDS NAME COMMAND NAME COMMAND ...: times the commands
# in rounds, each round running every command once, so that a change in the
# machine's load hits all of them alike. Round 0 is a warm-up. A name is
# COMMAND@RESULT_DIR; the times go to RESULT_DIR/times.json.
rounds() {
  local slowest=$1; shift
  local n=$RUNS warm=1 k args=() files=()
  if awk -v t="$slowest" 'BEGIN { exit !(t > 60) }'; then n=3; warm=0; fi
  while (($#)); do args+=(-n "$1" "$2"); shift 2; done
  for ((k = 1 - warm; k <= n; k++)); do
    hyperfine -N -i --style none --runs 1 --export-json "$ROUNDS/round.$k.json" \
      "${args[@]}" >>"$ROUNDS/hyperfine.txt" 2>&1
    ((k > 0)) && files+=("$ROUNDS/round.$k.json")
  done
  python3 "$BENCH/summarize.py" --collect "${files[@]}"
  rm -f "$ROUNDS"/round.*.json
}

max() { printf '%s\n' "$@" | sort -g | tail -1; }

{
  echo "date: $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(nproc) cores"
  echo "memory: $(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo)"
  echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "tools: $(hyperfine --version), sqlite3 $(sqlite3 --version | cut -d' ' -f1), $(sort --version | head -1)"
  echo "relalg: ${RELALG_SRC:-not built} ($(cd "$ROOT" && git rev-parse --short HEAD 2>/dev/null || echo no commit)$(cd "$ROOT" && [[ -n $(git status --porcelain -- src 2>/dev/null) ]] && echo ', src modified'))"
  echo "runs: $RUNS per command after one warm-up; seed $SEED"
} >"$RES/machine.txt"

ROUNDS=$RES/rounds
mkdir -p "$ROUNDS"

if ((MAIN)); then
  data=$(gen "$SCALE" $ALL) || exit 1
  for w in $ALL; do
    r=$RES/main/$w
    t=$(probe "$data" "$w" "$r")
    note "  $w: relalg $(cat "$r/status"); timing ..."
    cmds=()
    [[ -n $t ]] && cmds+=("relalg@$r" "$RELALG $data/$w/input.txt $data/$w/out/relalg.out")
    cmds+=("sort@$r" "sh $data/$w/sort.sh")
    cmds+=("sqlite3@$r" "sqlite3 -batch :memory: '.read $data/$w/sqlite.sql'")
    rounds "${t:-0}" "${cmds[@]}"
    rm -f "$data/$w"/out/*
  done
fi

# The growth series: every size of a workload is timed in the same rounds.
if ((GROWTH)); then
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
    slowest=0
    for s in $scales; do
      r=$RES/growth/$s/$w
      t=$(probe "${gdata[$s]}" "$w" "$r")
      note "  $w at scale $s: relalg $(cat "$r/status")"
      if [[ -n $t ]]; then
        cmds+=("relalg@$r" "$RELALG ${gdata[$s]}/$w/input.txt ${gdata[$s]}/$w/out/relalg.out")
        slowest=$(max "$slowest" "$t")
      fi
      cmds+=("sort@$r" "sh ${gdata[$s]}/$w/sort.sh")
    done
    note "  $w: timing the growth series ..."
    rounds "$slowest" "${cmds[@]}"
    for s in $scales; do rm -f "${gdata[$s]}/$w"/out/*; done
  done
fi
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)" >>"$RES/machine.txt"

python3 "$BENCH/summarize.py" "$RES" | tee "$RES/report.md"
echo >&2
echo "raw results: $RES" >&2
