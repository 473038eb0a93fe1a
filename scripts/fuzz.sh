#!/usr/bin/env bash
# Builds the fuzzing target (preset fuzz, build-fuzz/), replays the corpus,
# then fuzzes for a bounded time. Fails on any finding: a crash, a sanitizer
# report, a broken property, a leak, a timeout or running out of memory.
#
# Usage: scripts/fuzz.sh [SECONDS]   (default 120)
# The inputs the fuzzer finds interesting collect in build-fuzz/corpus/
# (seeded from fuzz/corpus/ on every run); findings land in
# build-fuzz/findings/. A finding worth keeping goes to fuzz/corpus/ as
# lelet_<name>, or becomes a golden case.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

masodperc=${1:-120}

scripts/deps.sh

# clang with the libFuzzer runtime: Debian's clang and libclang-rt-*-dev.
fuzzer_fordul() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local d
  d=$(mktemp -d)
  printf '%s\n' '#include <cstdint>' '#include <cstddef>' \
    'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$d/p.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$d/p.cpp" -o "$d/p" >/dev/null 2>&1
  local r=$?
  rm -rf "$d"
  return $r
}
if ! fuzzer_fordul; then
  install_packages fuzz clang libclang-rt-dev
  fuzzer_fordul || { echo "fuzz: clang still cannot build a fuzzer after the install" >&2; exit 1; }
fi

build_preset fuzz

echo
echo "==== corpus replay"
ctest --preset fuzz

echo
echo "==== fuzzing for $masodperc s"
korpusz=build-fuzz/corpus
leletek=build-fuzz/findings
naplo=build-fuzz/fuzz.log
# Findings of an earlier run are kept aside, not counted again.
rm -rf "$leletek.previous"
[ -d "$leletek" ] && mv "$leletek" "$leletek.previous"
mkdir -p "$korpusz" "$leletek"
cp -n fuzz/corpus/* "$korpusz"/ 2>/dev/null || true
kod=0
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
  build-fuzz/fuzz/relalg_fuzz "$korpusz" \
  -max_total_time="$masodperc" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
  -dict=fuzz/relalg.dict -use_value_profile=1 -print_final_stats=1 \
  -artifact_prefix="$leletek/" </dev/null >"$naplo" 2>&1 || kod=$?

grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|^Done [0-9]+ runs|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$naplo" || true
mapfile -t talalt < <(find "$leletek" -type f | sort)
if [ "$kod" -ne 0 ] || [ ${#talalt[@]} -ne 0 ]; then
  echo
  echo "fuzz: FINDING (fuzzer exit status $kod); the end of $naplo:"
  tail -n 60 "$naplo"
  printf 'fuzz: finding saved: %s\n' "${talalt[@]}"
  exit 1
fi
echo "fuzz: no finding"
