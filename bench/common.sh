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
# what the sort and sqlite3 anchors write.
printed_rows() {
  awk 'NR <= 2 { next } st == 0 { st = 1; next } $0 == "" { st = 0; next } { print }' "$1"
}
