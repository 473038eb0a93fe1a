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
# folder in it is the one way round that check. A quoted include has no
# folder at all; an angle-bracketed one is the system's or a library's
# (<sys/stat.h>, <nlohmann/json.hpp>) unless it climbs out with "..", starts
# with src/ or a layer's folder, or names a file inside src/ (from the
# including file's folder or from src/ itself).
retegek='src|alap|tarolo|nyelv|kiertekeles|iro|sql|javitas|program'
kifele=()
while IFS= read -r talalat; do
  fajl=${talalat%%:*}
  ut=$(sed -E 's/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1/' <<<"$talalat")
  if [[ $talalat =~ \#[[:space:]]*include[[:space:]]*\" ]] ||
    [[ /$ut/ == */../* ]] || [[ $ut =~ ^($retegek)/ ]] ||
    [ -e "src/$ut" ] || [ -e "$(dirname "$fajl")/$ut" ]; then
    kifele+=("$talalat")
  fi
done < <(grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*/' "${fajlok[@]}")
if [ ${#kifele[@]} -gt 0 ]; then
  echo "format: an include that reaches into another folder (include a layer's header by its bare name):" >&2
  printf '%s\n' "${kifele[@]}" >&2
  exit 1
fi
