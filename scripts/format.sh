#!/usr/bin/env bash
# Checks that the C++ sources (src/, tests/, fuzz/, web/) follow .clang-format;
# with --fix, reformats them.
set -euo pipefail
cd "$(dirname "$0")/.."

mod=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then
  mod=(-i)
fi
if ! command -v clang-format >/dev/null 2>&1; then
  . scripts/common.sh
  install_packages format clang-format
fi
mapfile -t fajlok < <(find src tests fuzz web -maxdepth 2 -type f -not -path 'web/node_modules/*' \( -name '*.cpp' -o -name '*.h' \) | sort)
clang-format "${mod[@]}" "${fajlok[@]}"
[ "${mod[0]}" = "-i" ] || echo "format: ${#fajlok[@]} files follow .clang-format"

# The layers' headers are included by bare name only: each layer's folder is
# an include directory that only the layers above it get, so a path with a
# folder in it ("../iro/kiiro.h") is the one way round that check.
if utvonalas=$(grep -rnE '#include "[^"]*/' src); then
  echo "format: a header included with a folder in its path (include it by its bare name):" >&2
  echo "$utvonalas" >&2
  exit 1
fi
