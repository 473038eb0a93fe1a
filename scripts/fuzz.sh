#!/usr/bin/env bash
# Builds the fuzzing target in the sanitizer build (preset asan, clang with
# the address and undefined-behaviour sanitizers and libFuzzer's coverage:
# build-asan/fuzz/relalg_fuzz), then fuzzes for a bounded time, starting from
# the corpus. Fails on any finding: a crash, a sanitizer report, a broken
# property, a leak, a timeout or running out of memory.
#
# Usage: scripts/fuzz.sh [SECONDS [CORPUS_DIR]]   (default 120 s)
# The fuzzer starts by running every input of the corpus. The inputs it finds
# interesting collect in CORPUS_DIR (default build-asan/corpus/, so that runs
# by hand build on each other), which is seeded from fuzz/corpus/ on every
# run; fuzz/corpus/ itself is only read. Findings land in
# build-asan/findings/. A finding worth keeping goes to fuzz/corpus/ as
# lelet_<name>, or becomes a golden case.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

masodperc=${1:-120}
korpusz=${2:-build-asan/corpus}

scripts/deps.sh
clang_eszkozok fuzz

# Only the fuzzing target (and the library under it); the tests are
# scripts/test.sh's.
build_preset asan relalg_fuzz

echo
echo "==== fuzzing for $masodperc s from $korpusz"
leletek=build-asan/findings
naplo=build-asan/fuzz.log
# Findings of an earlier run are kept aside, not counted again.
rm -rf "$leletek.previous"
[ -d "$leletek" ] && mv "$leletek" "$leletek.previous"
mkdir -p "$korpusz" "$leletek"
cp -n fuzz/corpus/* "$korpusz"/ 2>/dev/null || true
kod=0
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
  build-asan/fuzz/relalg_fuzz "$korpusz" \
  -max_total_time="$masodperc" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
  -dict=fuzz/relalg.dict -use_value_profile=1 -print_final_stats=1 \
  -artifact_prefix="$leletek/" </dev/null >"$naplo" 2>&1 || kod=$?

grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^Done [0-9]+ runs|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$naplo" || true
mapfile -t talalt < <(find "$leletek" -type f | sort)
if [ "$kod" -ne 0 ] || [ ${#talalt[@]} -ne 0 ]; then
  echo
  echo "fuzz: FINDING (fuzzer exit status $kod); the end of $naplo:"
  tail -n 60 "$naplo"
  for f in "${talalt[@]}"; do
    echo "fuzz: finding saved: $f"
    # Its bytes in the log too, for a CI run whose build folder is gone
    # (base64 -d restores them).
    if [ "$(stat -c %s "$f")" -le 65536 ]; then
      echo "fuzz: its bytes in base64: $(base64 -w 0 "$f")"
    fi
  done
  exit 1
fi
echo "fuzz: no finding"
