#!/usr/bin/env bash
# Checks relalg's output on small versions of the benchmark workloads (and a
# few composite expressions) against a plain reference computation, byte for
# byte, so that optimisations can be verified. It also checks that the
# anchors of the benchmark (sort, sqlite3, DuckDB) print exactly the rows of
# the expected output.
#
#   bench/check.sh                   seeds 1 2 3, 2,000 rows per table
#
# Options:
#   --scale F        row factor (default 0.002, i.e. 2,000 rows)
#   --seeds "1 2"    generator seeds (default "1 2 3")
#   --relalg PATH    check this binary instead of building build/relalg
#   --timeout S      give up on one relalg run after S seconds (default 60)
#   --dir DIR        scratch folder (default /tmp/relalg-bench/check)
#   --no-anchors     skip the check of sort, sqlite3 and DuckDB
set -uo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BENCH=$ROOT/bench
# shellcheck source=common.sh
source "$BENCH/common.sh"

SCALE=0.002
SEEDS="1 2 3"
RELALG=""
TIMEOUT=60
DIR=${RELALG_BENCH_DIR:-/tmp/relalg-bench}/check
ANCHORS=1

while (($#)); do
  case $1 in
    --scale) SCALE=$2; shift ;;
    --seeds) SEEDS=$2; shift ;;
    --relalg) RELALG=$(realpath "$2"); shift ;;
    --timeout) TIMEOUT=$2; shift ;;
    --dir) DIR=$2; shift ;;
    --no-anchors) ANCHORS=0 ;;
    -h|--help) sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

mkdir -p "$DIR"
DUCKDB=0
if ((ANCHORS)); then
  ensure_tools sqlite3:sqlite3 || exit 1
  if ensure_duckdb; then
    DUCKDB=1
  else
    echo "DuckDB cannot be installed: its anchor is not checked"
  fi
fi
if [[ -z $RELALG ]]; then
  RELALG=$(build_relalg "$DIR/build.txt") || {
    echo "relalg: BUILD FAILED (see $DIR/build.txt)"
    cat "$DIR/build.txt" | tail -20
    exit 1
  }
fi

passed=0
failed=0
fail() { echo "FAIL $1: $2"; failed=$((failed + 1)); }

# check_one FOLDER NAME: reports through fail, returns 1 on any failure
check_one() {
  local d=$1 name=$2 out=$1/out/relalg.out rc
  # The reference and the generator must agree before anything else counts.
  if ! python3 "$BENCH/ref.py" "$d/input.txt" "$d/ref.txt"; then
    fail "$name" "reference evaluation failed"; return 1
  fi
  if ! cmp -s "$d/ref.txt" "$d/expected.txt"; then
    fail "$name" "the generator's expected output differs from the reference (bench bug)"
    return 1
  fi
  if ((ANCHORS)); then
    printed_rows "$d/ref.txt" >"$d/out/rows.txt"
    sh "$d/sort.sh" && cat "$d"/out/sort.* | cmp -s - "$d/out/rows.txt" \
      || { fail "$name" "the sort anchor prints other rows"; return 1; }
    sqlite3 -batch :memory: ".read $d/sqlite.sql" && cmp -s "$d/out/sqlite.out" "$d/out/rows.txt" \
      || { fail "$name" "the sqlite3 anchor prints other rows"; return 1; }
    if ((DUCKDB)); then
      node "$BENCH/duckdb_anchor.mjs" "$d/duckdb.sql" "$(nproc)" \
        && parts "$d/out/duckdb" "$(grep -c '^sort ' "$d/sort.sh")" | cmp -s - "$d/out/rows.txt" \
        || { fail "$name" "the DuckDB anchor prints other rows"; return 1; }
    fi
  fi
  rm -f "$out"
  timeout -k 5 "$TIMEOUT" "$RELALG" "$d/input.txt" "$out" </dev/null >"$d/out/stdout.txt" 2>&1
  rc=$?
  if ((rc == 124 || rc == 137)); then
    fail "$name" "relalg timed out after $TIMEOUT s"
  elif ((rc > 128)); then
    fail "$name" "relalg crashed (signal $((rc - 128)))"
  elif ((rc != 0)); then
    fail "$name" "relalg exited with status $rc"
  elif [[ ! -f $out ]]; then
    fail "$name" "relalg wrote no output file"
  elif ! cmp -s "$out" "$d/ref.txt"; then
    fail "$name" "output differs from the reference ($d/ref.txt):"
    diff "$d/ref.txt" "$out" | head -10 | cut -c1-200 | sed 's/^/    /'
  else
    rm -f "$out" "$d"/out/sort.* "$d/out/sqlite.out" "$d"/out/duckdb.*
    return 0
  fi
  return 1
}

for seed in $SEEDS; do
  data=$DIR/seed$seed
  python3 "$BENCH/gen.py" --out "$data" --scale "$SCALE" --seed "$seed" --extra 2>/dev/null \
    || { fail "seed $seed" "generator failed"; continue; }
  for w in $(cd "$data" && ls -d */ | tr -d /); do
    check_one "$data/$w" "$w (seed $seed)" && passed=$((passed + 1))
  done
done

echo "$passed passed, $failed failed"
((failed == 0))
