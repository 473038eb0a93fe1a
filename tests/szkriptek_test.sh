#!/usr/bin/env bash
# Checks the build logic of the helper scripts (scripts/common.sh) without
# building anything: the scripts run in a scratch copy of the tree with a
# `cmake` in front of the real one that writes down its build commands and
# answers the rest (reading the presets) through the real one.
#   - scripts/example.sh builds only the program, not the tests;
#   - a build folder configured with another compiler than its preset's is
#     configured afresh (its cache goes), one with the same compiler is kept.
# Usage: tests/szkriptek_test.sh SOURCE_DIR
set -euo pipefail
forras=$(cd "${1:-$(dirname "$0")/..}" && pwd)
valodi_cmake=$(command -v cmake)

ideiglenes=$(mktemp -d)
trap 'rm -rf "$ideiglenes"' EXIT
fa=$ideiglenes/fa
mkdir -p "$fa/scripts" "$fa/examples" "$ideiglenes/bin"
cp "$forras/scripts/common.sh" "$forras/scripts/deps.sh" "$forras/scripts/example.sh" "$fa/scripts/"
cp "$forras/CMakePresets.json" "$fa/"
cp "$forras/examples/kurzusok.txt" "$fa/examples/"
naplo=$ideiglenes/cmake.log

# The stand-in: `--build` is written down and leaves a build/relalg that
# copies its input; `-N` (the presets' variables) goes to the real cmake.
cat >"$ideiglenes/bin/cmake" <<EOF
#!/usr/bin/env bash
echo "\$*" >>"$naplo"
case " \$* " in
  *" -N "*|*" --version "*) exec "$valodi_cmake" "\$@" ;;
  *" --build "*)
    mkdir -p build
    printf '#!/bin/sh\ncp "\$1" "\$2"\n' >build/relalg
    chmod +x build/relalg ;;
esac
exit 0
EOF
chmod +x "$ideiglenes/bin/cmake"
export PATH=$ideiglenes/bin:$PATH
unset CMAKE_GENERATOR

hibak=0
hiba() {
  echo "FAIL: $*" >&2
  hibak=$((hibak + 1))
}

# The example builds the program alone.
: >"$naplo"
if ! (cd "$fa" && scripts/example.sh >"$ideiglenes/pelda.out" 2>&1); then
  hiba "scripts/example.sh failed: $(tail -n 5 "$ideiglenes/pelda.out")"
fi
epites=$(grep -e '--build' "$naplo" || true)
case $epites in
  *"--preset default"*"--target relalg") ;;
  *) hiba "scripts/example.sh should build only the program, built: ${epites:-nothing}" ;;
esac

# Build folders left by another compiler: PRESET, FOLDER, the compiler in
# its cache, and whether the folder is configured afresh.
while read -r preset mappa fordito friss; do
  rm -rf "${fa:?}/$mappa"
  mkdir -p "$fa/$mappa/CMakeFiles/regi"
  printf 'CMAKE_CXX_COMPILER:FILEPATH=%s\n' "$fordito" >"$fa/$mappa/CMakeCache.txt"
  (cd "$fa" && . scripts/common.sh && build_preset "$preset" >/dev/null 2>&1) ||
    hiba "build_preset $preset failed with $fordito in the cache"
  if [ -f "$fa/$mappa/CMakeCache.txt" ] || [ -d "$fa/$mappa/CMakeFiles/regi" ]; then
    maradt=igen
  else
    maradt=nem
  fi
  if [ "$friss" = igen ] && [ "$maradt" = igen ]; then
    hiba "$mappa configured with $fordito should be configured afresh for preset $preset"
  elif [ "$friss" = nem ] && [ "$maradt" = nem ]; then
    hiba "$mappa configured with $fordito should be kept for preset $preset"
  fi
done <<'ESETEK'
asan build-asan /usr/bin/c++ igen
asan build-asan /usr/bin/g++ igen
asan build-asan /usr/bin/clang++ nem
default build /usr/bin/c++ nem
default build /usr/bin/clang++ igen
ESETEK

if [ "$hibak" -ne 0 ]; then
  exit 1
fi
echo "scripts: all checks passed"
