#!/usr/bin/env bash
# Times the same query three ways on the benchmark workloads of a million
# rows: relalg itself (load, evaluate, print everything), and the script of
# `relalg --sql-csv` run by sqlite3 and by DuckDB (npm's @duckdb/node-api,
# from tests/sql_kulonbseg), each reading the tables from the CSV files and
# writing the result rows to a file. Writing the script and the CSV files is
# timed too. Checks that the three give the same result rows.
#
#   bench/sql.sh [--only W2,W5] [--runs N] [--scale F] [--dir DIR]
#
# Defaults: W2 W3 W5 W7, 3 runs after a warm-up, scale 1, /tmp/relalg-bench.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH=$ROOT/bench
# shellcheck source=common.sh
source "$BENCH/common.sh"

SCRATCH=${RELALG_BENCH_DIR:-/tmp/relalg-bench}
ONLY=W2,W3,W5,W7
RUNS=3
SCALE=1
while (($#)); do
  case $1 in
    --only) ONLY=$2; shift ;;
    --runs) RUNS=$2; shift ;;
    --scale) SCALE=$2; shift ;;
    --dir) SCRATCH=$2; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

mkdir -p "$SCRATCH"
ensure_tools hyperfine:hyperfine sqlite3:sqlite3 node:nodejs jq:jq
RELALG=$(build_relalg "$SCRATCH/build.log") || { echo "build failed, see $SCRATCH/build.log" >&2; exit 1; }
(cd "$ROOT/tests/sql_kulonbseg" && [[ -d node_modules/@duckdb/node-api ]] || npm ci --no-audit --no-fund --loglevel=error)
python3 "$BENCH/gen.py" --out "$SCRATCH" --scale "$SCALE" --only "$ONLY"

# The median wall time and, after "/", the mean processor time (user and
# system) of command N: on a busy machine the second moves less.
ido() { jq -r ".results[$2] | \"\\(.median * 100 | round / 100) / \\((.user + .system) * 100 | round / 100)\"" "$1"; }

echo
echo "Seconds: median wall time / mean processor time."
echo
echo "| workload | rows | relalg | --sql-csv | sqlite3 | DuckDB | result rows |"
echo "|---|--:|--:|--:|--:|--:|--:|"
for w in ${ONLY//,/ }; do
  d=$SCRATCH/$w
  s=$d/sql
  rm -rf "$s"
  mkdir -p "$s" "$d/out"
  "$RELALG" --sql-csv "$d/input.txt" "$s/sqlite.sql"
  "$RELALG" --sql=duckdb --sql-csv "$d/input.txt" "$s/duckdb.sql"
  json=$s/hyperfine.json
  hyperfine --runs "$RUNS" --warmup 1 --export-json "$json" --style none \
    -n relalg "$RELALG $d/input.txt $d/out/relalg.txt" \
    -n script "$RELALG --sql-csv $d/input.txt $s/ujra.sql" \
    -n sqlite3 "cd $s && sqlite3 -csv :memory: < sqlite.sql > sqlite.rows" \
    -n duckdb "cd $s && node $BENCH/sql_duckdb.mjs duckdb.sql duckdb.rows" >"$s/hyperfine.txt"
  n=$(wc -l <"$s/sqlite.rows")
  tail -n "$n" "$d/out/relalg.txt" >"$s/relalg.rows"
  for m in sqlite duckdb; do
    if ! cmp -s "$s/relalg.rows" "$s/$m.rows"; then
      echo "$w: the $m rows differ from relalg's ($s)" >&2
      exit 1
    fi
  done
  sorok=$(jq -r '[.tables[].rows | tostring] | join(" + ")' "$d/meta.json")
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$w" "$sorok" \
    "$(ido "$json" 0)" "$(ido "$json" 1)" "$(ido "$json" 2)" "$(ido "$json" 3)" "$n"
done
