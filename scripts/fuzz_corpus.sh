#!/usr/bin/env bash
# Refreshes the seed corpus of the fuzzer, fuzz/corpus/, from the golden
# cases: each case's input.txt becomes fuzz/corpus/golden_<case>. Inputs
# larger than 16 KiB are left out (the deep-nesting cases): they would only
# slow the fuzzer down, and the golden tests run them anyway. Other files in
# the corpus (inputs kept from fuzzing, named lelet_*) are left as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

rm -f fuzz/corpus/golden_*
mkdir -p fuzz/corpus
n=0
for f in tests/golden/*/input.txt; do
  [ "$(wc -c <"$f")" -le 16384 ] || continue
  cp "$f" "fuzz/corpus/golden_$(basename "$(dirname "$f")")"
  n=$((n + 1))
done
echo "fuzz corpus: $n seeds from the golden cases, $(find fuzz/corpus -type f | wc -l) files in all"
