# Shared by run.sh and check.sh: tool installation and the relalg build.
# Expects ROOT (the project root) to be set by the caller.

# ensure_tools CMD:PACKAGE ... : installs the Debian package of every missing
# command when running as root, and fails otherwise.
ensure_tools() {
  local missing=() pair cmd pkg
  for pair in "$@"; do
    cmd=${pair%%:*}; pkg=${pair#*:}
    if ! command -v "$cmd" >/dev/null 2>&1 && [[ ! -x $cmd ]]; then
      missing+=("$pkg")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  if [[ $(id -u) != 0 ]]; then
    echo "missing packages: ${missing[*]} (install them, or run as root)" >&2
    return 1
  fi
  echo "installing ${missing[*]} ..." >&2
  if ! apt-get install -y -qq "${missing[@]}" >/dev/null 2>&1; then
    apt-get update -qq >/dev/null 2>&1
    apt-get install -y -qq "${missing[@]}" >/dev/null || return 1
  fi
}

# ensure_duckdb: node, npm and npm's @duckdb/node-api (installed in
# tests/sql_kulonbseg from its package-lock) for the DuckDB anchor; installs
# what is missing, fails when it cannot.
ensure_duckdb() {
  ensure_tools node:nodejs npm:npm || return 1
  [[ -d $ROOT/tests/sql_kulonbseg/node_modules/@duckdb/node-api ]] && return 0
  (cd "$ROOT/tests/sql_kulonbseg" && npm ci --no-audit --no-fund --loglevel=error) >&2
}

# build_relalg LOGFILE: builds build/relalg in Release when needed and
# prints its path; prints nothing (and returns 1) when the build fails.
build_relalg() {
  local log=$1 cache=$ROOT/build/CMakeCache.txt
  {
    if [[ ! -f $cache ]] || ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$cache"; then
      (cd "$ROOT" && cmake --preset default) || return 1
    fi
    (cd "$ROOT" && cmake --build --preset default) || return 1
  } >"$log" 2>&1 || return 1
  [[ -x $ROOT/build/relalg ]] || return 1
  echo "$ROOT/build/relalg"
}

# The rows of every printed table of an output file, headers left out:
# what the sort, sqlite3 and DuckDB anchors write.
printed_rows() {
  awk 'NR <= 2 { next } st == 0 { st = 1; next } $0 == "" { st = 0; next } { print }' "$1"
}

# parts PREFIX N: PREFIX.0 to PREFIX.N-1 one after the other
parts() {
  local k
  for ((k = 0; k < $2; k++)); do cat "$1.$k" 2>/dev/null || return 1; done
}
