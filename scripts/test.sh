#!/usr/bin/env bash
# Builds and runs every test, in the release build (build/) and in the
# address+undefined sanitizer build (build-asan/). Exits non-zero when any
# build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

scripts/deps.sh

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
echo "==== summary"
printf '  %s\n' "${eredmeny[@]}"
exit "$hiba"
