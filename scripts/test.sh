#!/usr/bin/env bash
# Builds and runs every test, in the release build (build/, GCC) and in the
# sanitizer build (build-asan/, clang with the address and undefined-behaviour
# sanitizers, which also builds the fuzzing target for scripts/fuzz.sh), then
# checks the links between the documents. Exits non-zero when any build, test
# or check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

scripts/deps.sh
clang_eszkozok test

eredmeny=()
hiba=0
for preset in default asan; do
  echo
  echo "==== preset $preset: build"
  if ! build_preset "$preset"; then
    eredmeny+=("$preset: BUILD FAILED")
    hiba=1
    continue
  fi
  echo
  echo "==== preset $preset: test"
  if ctest --preset "$preset"; then
    eredmeny+=("$preset: all tests passed")
  else
    eredmeny+=("$preset: TESTS FAILED")
    hiba=1
  fi
done

echo
echo "==== documents: links"
# The check is written in Python; without it the step is left out, not failed.
if ! command -v python3 >/dev/null 2>&1; then
  eredmeny+=("documents: links not checked (no python3)")
elif scripts/dokumentumok.sh; then
  eredmeny+=("documents: every link resolves")
else
  eredmeny+=("documents: BROKEN LINKS")
  hiba=1
fi

echo
echo "==== summary"
printf '  %s\n' "${eredmeny[@]}"
exit "$hiba"
