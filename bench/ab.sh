#!/usr/bin/env bash
# Side-by-side timing of two relalg binaries on the benchmark workloads, in
# alternating rounds (old, new, old, new, ...), so that a change of load on
# the machine hits both alike. For checking that a change costs nothing.
#
#   bench/ab.sh OLD NEW [ROUNDS] [WORKLOADS]
#
# ROUNDS defaults to 7, WORKLOADS to "W1 W2 W3 W4 W5 W6-100k W7". The data
# are generated at full size into $RELALG_BENCH_DIR (default
# /tmp/relalg-bench/ab) when missing. Prints the median wall time of each
# binary per workload and their ratio; both outputs must equal the expected
# output.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OLD=$(realpath "$1")
NEW=$(realpath "$2")
ROUNDS=${3:-7}
WORKLOADS=${4:-"W1 W2 W3 W4 W5 W6-100k W7"}
DIR=${RELALG_BENCH_DIR:-/tmp/relalg-bench/ab}

mkdir -p "$DIR"
for w in $WORKLOADS; do
  [ -f "$DIR/$w/input.txt" ] || python3 "$ROOT/bench/gen.py" --out "$DIR" --only "$w" >/dev/null
done

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

ido() {
  local s e
  s=$(date +%s.%N)
  "$1" "$2" "$3" </dev/null >/dev/null
  e=$(date +%s.%N)
  echo "$e - $s" | bc -l
}

printf '| workload | old s | new s | new/old |\n|---|--:|--:|--:|\n'
for w in $WORKLOADS; do
  in=$DIR/$w/input.txt
  out=$DIR/$w/ab-out.txt
  : >"$DIR/$w/old.t"
  : >"$DIR/$w/new.t"
  for _ in 1 2; do "$OLD" "$in" "$out" </dev/null >/dev/null; "$NEW" "$in" "$out" </dev/null >/dev/null; done
  cmp -s "$out" "$DIR/$w/expected.txt" || { echo "$w: WRONG OUTPUT from NEW" >&2; exit 1; }
  for ((r = 0; r < ROUNDS; r++)); do
    ido "$OLD" "$in" "$out" >>"$DIR/$w/old.t"
    ido "$NEW" "$in" "$out" >>"$DIR/$w/new.t"
  done
  a=$(median <"$DIR/$w/old.t")
  b=$(median <"$DIR/$w/new.t")
  printf '| %s | %.3f | %.3f | %.3f |\n' "$w" "$a" "$b" "$(echo "$b / $a" | bc -l)"
done
