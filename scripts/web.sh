#!/usr/bin/env bash
# The web page: the core compiled to WebAssembly (build-wasm/, Debian's
# emscripten) and bundled with the editor into build-wasm/oldal/, a folder
# that works offline, from any static web space or opened directly.
#
#   scripts/web.sh [PORT]   builds the page and serves it on 127.0.0.1
#                           (default port 8000, or a free one), printing the
#                           address; Ctrl+C stops
#   scripts/web.sh --build  only builds it
#   scripts/web.sh --test   builds it and runs its tests: the build's check
#                           of the import graph, the module under node
#                           against the golden cases and the native
#                           program, and the page and the class report
#                           (--report=html) in headless chromium
#
# Installs what is missing with apt-get when run as root (emscripten, the JSON
# headers, node and npm, and for --test chromium and the native build), or
# else prints the one command that installs it. The npm packages come from
# web/package-lock.json. Exits non-zero when a build or a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
kezdet=$SECONDS

mod=serve
port=
case "${1:-}" in
  --build) mod=build ;;
  --test) mod=test ;;
  '') ;;
  *[!0-9]*)
    echo "usage: scripts/web.sh [PORT | --build | --test]" >&2
    exit 2
    ;;
  *) port=$1 ;;
esac

hianyzo=()
command -v cmake >/dev/null 2>&1 || hianyzo+=(cmake)
command -v em++ >/dev/null 2>&1 || hianyzo+=(emscripten)
[ -f /usr/include/nlohmann/json.hpp ] || hianyzo+=(nlohmann-json3-dev)
command -v node >/dev/null 2>&1 || hianyzo+=(nodejs)
command -v npm >/dev/null 2>&1 || hianyzo+=(npm)
if [ "$mod" = test ] && ! command -v chromium >/dev/null 2>&1; then
  hianyzo+=(chromium)
fi
if ! command -v ninja >/dev/null 2>&1 && ! command -v make >/dev/null 2>&1; then
  hianyzo+=(make)
fi
[ ${#hianyzo[@]} -eq 0 ] || install_packages web "${hianyzo[@]}"
echo "web: $(em++ --version | head -n 1); node $(node --version); npm $(npm --version)"

# emcc runs its JavaScript parts with the machine's node, which finds
# Debian's packages of them (acorn) only through this path when it is not
# Debian's own node.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi

echo
echo "==== preset wasm: build"
t=$SECONDS
build_preset wasm
echo "web: module built in $((SECONDS - t)) s"

# The npm packages, again only when the lock file changed.
if [ ! -f web/node_modules/.package-lock.json ] ||
   [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  echo
  echo "==== npm ci (web/)"
  (cd web && npm ci --no-audit --no-fund)
fi

echo
echo "==== page"
node web/build.mjs build-wasm/web build-wasm/oldal

case $mod in
  build)
    echo "web: open build-wasm/oldal/index.html, or serve that folder"
    ;;
  serve)
    exec node web/kiszolgalo.mjs build-wasm/oldal ${port:+"$port"}
    ;;
  test)
    # The native program, to compare with.
    scripts/deps.sh
    echo
    echo "==== preset default: build (the native program)"
    if [ ! -f build/CMakeCache.txt ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
      CMAKE_GENERATOR=Ninja cmake --preset default
    else
      cmake --preset default
    fi
    cmake --build --preset default --target relalg --parallel "$(nproc 2>/dev/null || echo 2)"

    hiba=0
    echo
    echo "==== the build's check of the page's import graph"
    node --test --test-reporter=spec web/test/import_kor_teszt.mjs || hiba=1
    echo
    echo "==== the module under node"
    t=$SECONDS
    node --test --test-reporter=spec web/test/modul_teszt.mjs || hiba=1
    echo "web: module tests took $((SECONDS - t)) s"
    echo
    echo "==== the page in chromium"
    t=$SECONDS
    node --test --test-reporter=spec web/test/bongeszo_teszt.mjs || hiba=1
    echo "web: browser tests took $((SECONDS - t)) s; screenshot and timings in build-wasm/teszt/"
    echo
    echo "==== the class report (--report=html) in chromium"
    node --test --test-reporter=spec web/test/osztalyjelentes_teszt.mjs || hiba=1
    echo "web: the whole step took $((SECONDS - kezdet)) s"
    exit "$hiba"
    ;;
esac
