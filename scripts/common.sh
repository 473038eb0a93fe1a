# Sourced by the scripts: shared helpers.

# Configures and builds one preset: every target, or only the ones named.
# Usage: build_preset PRESET [TARGET...]

build_preset() {
  local preset=$1 dir
  shift
  case $preset in
    default) dir=build ;;
    *) dir=build-$preset ;;
  esac
  # A folder configured with another compiler (the sanitizer build was once
  # GCC's) is configured afresh: CMake cannot switch compilers in place.
  local cache=$dir/CMakeCache.txt
  if [ -f "$cache" ] && ! preset_fordito_egyezik "$preset" "$cache"; then
    echo "build: $dir was configured with another compiler; configuring it afresh"
    rm -rf "$cache" "$dir/CMakeFiles"
  fi
  # A new build folder uses ninja when it is there; an existing one keeps the
  # generator it was made with.
  if [ ! -f "$cache" ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
    CMAKE_GENERATOR=Ninja cmake --preset "$preset"
  else
    cmake --preset "$preset"
  fi
  local celok=()
  [ $# -eq 0 ] || celok=(--target "$@")
  cmake --build --preset "$preset" --parallel "$(nproc 2>/dev/null || echo 2)" "${celok[@]}"
}

# Whether the C++ compiler a build folder was configured with is the one its
# preset names (a preset without one takes CMake's default, c++ on Debian).
# Usage: preset_fordito_egyezik PRESET CACHE
preset_fordito_egyezik() {
  local kert volt
  kert=$(cmake --preset "$1" -N 2>/dev/null |
    sed -n 's/^ *CMAKE_CXX_COMPILER="\(.*\)"$/\1/p')
  volt=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$2")
  [ -n "$volt" ] || return 0
  if [ -n "$kert" ]; then
    [ "$(basename "$volt")" = "$(basename "$kert")" ] ||
      [ "$(readlink -f "$volt")" = "$(readlink -f "$(command -v "$kert" || echo "$kert")")" ]
  else
    # No compiler in the preset: a clang left by an older preset is the change.
    case $(basename "$volt") in
      clang*) return 1 ;;
      *) return 0 ;;
    esac
  fi
}

# Installs Debian packages a script needs: with apt-get when running as
# root, or else prints the one command that installs them and fails.
# Usage: install_packages NAME PACKAGE...   (NAME prefixes the messages)
install_packages() {
  local name=$1
  shift
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "$name: missing: $*; install them with the system's package manager" >&2
    return 1
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "$name: missing: $*. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $*" >&2
    return 1
  fi
  echo "$name: installing $*"
  DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@" </dev/null
}

# Installs clang with the libFuzzer and sanitizer runtimes (Debian's clang and
# libclang-rt-dev) when clang cannot build a sanitized fuzzer: the sanitizer
# build (preset asan) needs them for its tests and its fuzzing target.
# Usage: clang_eszkozok NAME   (NAME prefixes the messages)
clang_eszkozok() {
  local name=$1
  clang_fuzzer_fordul && return 0
  install_packages "$name" clang libclang-rt-dev
  clang_fuzzer_fordul || {
    echo "$name: clang still cannot build a sanitized fuzzer after the install" >&2
    return 1
  }
}
clang_fuzzer_fordul() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local d r=0
  d=$(mktemp -d)
  printf '%s\n' '#include <cstdint>' '#include <cstddef>' \
    'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' >"$d/p.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$d/p.cpp" -o "$d/p" >/dev/null 2>&1 || r=$?
  rm -rf "$d"
  return $r
}

# The Debian wrapper `wine` starts the 64-bit loader when there is no 32-bit
# one; without the wrapper the loader is called directly.
wine_parancs() {
  if command -v wine >/dev/null 2>&1; then
    command -v wine
  elif [ -x /usr/lib/wine/wine64 ]; then
    echo /usr/lib/wine/wine64
  else
    command -v wine64 || true
  fi
}
wineserver_parancs() {
  if command -v wineserver >/dev/null 2>&1; then
    command -v wineserver
  elif [ -x /usr/lib/wine/wineserver ]; then
    echo /usr/lib/wine/wineserver
  fi
}

# Installs what the Windows build and its runs need when missing (see
# install_packages): the mingw-w64 cross compiler, 64-bit wine and the JSON
# headers; then sets WINE and WINESERVER.
# Usage: windows_eszkozok NAME
windows_eszkozok() {
  local name=$1 hianyzo=()
  if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 &&
     ! command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1; then
    hianyzo+=(g++-mingw-w64-x86-64-posix)
  fi
  [ -n "$(wine_parancs)" ] || hianyzo+=(wine wine64)
  # The JSON library of the trace, whose headers the cross build copies.
  [ -f /usr/include/nlohmann/json.hpp ] || hianyzo+=(nlohmann-json3-dev)
  [ ${#hianyzo[@]} -eq 0 ] || install_packages "$name" "${hianyzo[@]}"
  WINE=$(wine_parancs)
  WINESERVER=$(wineserver_parancs)
  [ -n "$WINE" ] || { echo "$name: wine is still not found after the install" >&2; return 1; }
}

# A wine of its own in build-windows/wine, quiet, without the browser and .NET
# installers, with no window, and in English (the pause prompt). Makes the
# prefix when it is missing and starts one server for all the runs that
# follow (starting one per run is slow); wine_leallit stops it.
# Usage: wine_elokeszit NAME   (after windows_eszkozok)
wine_elokeszit() {
  local name=$1 t
  export WINEPREFIX=$PWD/build-windows/wine
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LC_ALL=C
  export HOME=${HOME:-$PWD/build-windows}
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p build-windows
  echo "==== wine: $("$WINE" --version 2>/dev/null || echo '?'), prefix $WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    t=$SECONDS
    "$WINE" wineboot --init </dev/null >/dev/null 2>&1 || true
    echo "$name: wine prefix made in $((SECONDS - t)) s"
  fi
  # The server left by an earlier wine command is waited out first, as a
  # second cannot start.
  WINE_SZERVER=
  if [ -n "$WINESERVER" ]; then
    "$WINESERVER" -w || true
    if "$WINESERVER" -p 60; then
      WINE_SZERVER=$WINESERVER
    fi
  fi
}
wine_leallit() {
  if [ -n "${WINE_SZERVER:-}" ]; then
    "$WINE_SZERVER" -k >/dev/null 2>&1 || true
  fi
}
