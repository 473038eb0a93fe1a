#!/usr/bin/env bash
# The differential test of --sql: random inputs through relalg and through
# the sqlite3 shell on the scripts relalg writes (and through DuckDB, from
# npm's @duckdb/node-api, when node and npm are there), rows and column
# names compared. Installs sqlite3 with apt-get when run as root, or else
# prints the one command that installs it. Exits non-zero on any mismatch.
#
# Usage: scripts/sql_test.sh [CASES] [SEED]   (default 2000, a new seed each run)
# Environment: RELALG_SQL_DUCKDB=0 leaves DuckDB out.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
kezdet=$SECONDS

esetek=${1:-2000}
seed=${2:-}

command -v sqlite3 >/dev/null 2>&1 || install_packages sql sqlite3
command -v python3 >/dev/null 2>&1 || install_packages sql python3

scripts/deps.sh
echo
echo "==== preset default: build (relalg and relalg_sql_minta)"
build_preset default

duckdb=()
if [ "${RELALG_SQL_DUCKDB:-1}" != 0 ] && command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  echo
  echo "==== DuckDB: npm ci in tests/sql_kulonbseg"
  # SQLite is the oracle that must answer; DuckDB is added where npm can
  # bring it, and its absence is said loudly.
  if (cd tests/sql_kulonbseg && npm ci --no-audit --no-fund --loglevel=error </dev/null); then
    duckdb=(--duckdb)
  else
    echo "sql: WARNING: npm ci failed; DuckDB is left out of this run" >&2
  fi
else
  echo "sql: DuckDB left out (no node and npm, or RELALG_SQL_DUCKDB=0)"
fi

echo
echo "==== $esetek random cases: relalg against $(sqlite3 -version | cut -d' ' -f1-2)${duckdb:+ and DuckDB}"
python3 tests/sql_kulonbseg/kulonbseg.py --relalg build/relalg \
  --minta build/tests/relalg_sql_minta --esetek "$esetek" ${seed:+--seed "$seed"} "${duckdb[@]}"
echo "sql: the whole step took $((SECONDS - kezdet)) s"
