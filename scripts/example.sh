#!/usr/bin/env bash
# Builds only the program (release, build/relalg; not the tests) and runs it on the bundled course
# database, then prints the output file.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh

scripts/deps.sh
build_preset default relalg

bemenet=examples/kurzusok.txt
kimenet=build/kurzusok_kimenet.txt
echo
echo "==== build/relalg $bemenet $kimenet"
build/relalg "$bemenet" "$kimenet" </dev/null
echo
echo "==== $kimenet"
cat "$kimenet"
