#!/usr/bin/env bash
# The differential test of --sql: random inputs through relalg and through
# the sqlite3 shell on the scripts relalg writes (and through DuckDB, from
# npm's @duckdb/node-api, when node and npm are there), rows and column
# names compared; and through a real PostgreSQL server that the script
# starts itself: a throw-away cluster in a temporary folder (Debian's
# postgresql package; initdb and pg_ctl run as the postgres user when the
# script runs as root), listening only on a socket there, with a database
# whose default collation is not the byte order (so that the script's own
# collation is what orders the rows), stopped and removed at the end.
# Installs sqlite3 (and postgresql) with apt-get when run as root, or else
# prints the one command that installs it. Exits non-zero on any mismatch.
#
# Usage: scripts/sql_test.sh [CASES] [SEED]   (default 2000, a new seed each run)
# Environment: RELALG_SQL_DUCKDB=0 leaves DuckDB out, RELALG_SQL_POSTGRESQL=0
# PostgreSQL.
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

postgresql=()
if [ "${RELALG_SQL_POSTGRESQL:-1}" != 0 ]; then
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  if [ -z "$pg_bin" ]; then
    install_packages sql postgresql
    pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  fi
  echo
  echo "==== PostgreSQL: a throw-away cluster ($pg_bin)"
  pg_mappa=$(mktemp -d /tmp/relalg_pg.XXXXXX)
  pg_futtat=()
  if [ "$(id -u)" -eq 0 ]; then
    # initdb refuses to run as root.
    chown postgres: "$pg_mappa"
    pg_futtat=(runuser -u postgres --)
  fi
  pg_port=$((20000 + RANDOM % 20000))
  pg_leallit() {
    "${pg_futtat[@]}" "$pg_bin/pg_ctl" -D "$pg_mappa/adat" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$pg_mappa"
  }
  trap pg_leallit EXIT
  "${pg_futtat[@]}" "$pg_bin/initdb" -D "$pg_mappa/adat" -U relalg --auth=trust -E UTF8 \
    --locale=C.UTF-8 >"$pg_mappa/initdb.log" 2>&1 || { cat "$pg_mappa/initdb.log" >&2; exit 1; }
  "${pg_futtat[@]}" "$pg_bin/pg_ctl" -D "$pg_mappa/adat" -l "$pg_mappa/szerver.log" -w \
    -o "-k $pg_mappa -c listen_addresses= -p $pg_port -c fsync=off" start >/dev/null \
    || { cat "$pg_mappa/szerver.log" >&2; exit 1; }
  # A default collation other than the byte order, where ICU offers one.
  if ! "$pg_bin/createdb" -h "$pg_mappa" -p "$pg_port" -U relalg -T template0 \
      --locale-provider=icu --icu-locale=hu --locale=C.UTF-8 relalg 2>/dev/null; then
    "$pg_bin/createdb" -h "$pg_mappa" -p "$pg_port" -U relalg relalg
  fi
  postgresql=(--postgresql "host=$pg_mappa port=$pg_port user=relalg dbname=relalg")
fi

echo
echo "==== $esetek random cases: relalg against $(sqlite3 -version | cut -d' ' -f1-2)${duckdb:+ and DuckDB}${postgresql:+ and PostgreSQL}"
python3 tests/sql_kulonbseg/kulonbseg.py --relalg build/relalg \
  --minta build/tests/relalg_sql_minta --esetek "$esetek" ${seed:+--seed "$seed"} "${duckdb[@]}" \
  "${postgresql[@]}"
echo "sql: the whole step took $((SECONDS - kezdet)) s"
