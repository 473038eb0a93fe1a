#!/usr/bin/env bash
# Builds the Windows program (build-windows/relalg.exe, statically linked, with
# the mingw-w64 cross compiler) and runs every golden case against it under
# wine (64-bit only), with the golden runner of the native release build.
# Installs the cross compiler and wine with apt-get when run as root, or else
# prints the one command that installs them. Exits non-zero when the build or
# any case fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/common.sh
kezdet=$SECONDS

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

hianyzo=()
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 &&
   ! command -v x86_64-w64-mingw32-g++ >/dev/null 2>&1; then
  hianyzo+=(g++-mingw-w64-x86-64-posix)
fi
[ -n "$(wine_parancs)" ] || hianyzo+=(wine wine64)
[ -f /usr/include/nlohmann/json.hpp ] || hianyzo+=(nlohmann-json3-dev)
[ ${#hianyzo[@]} -eq 0 ] || install_packages windows "${hianyzo[@]}"
WINE=$(wine_parancs)
WINESERVER=$(wineserver_parancs)
[ -n "$WINE" ] || { echo "windows: wine is still not found after the install" >&2; exit 1; }
echo "windows: installs took $((SECONDS - kezdet)) s"

# The golden runner is a native program: it comes from the release build.
scripts/deps.sh
echo
echo "==== preset default: build (the golden runner)"
build_preset default
echo
echo "==== preset windows: build"
build_preset windows
exe=build-windows/relalg.exe

# Statically linked: only the system's own DLLs may be imported.
if command -v x86_64-w64-mingw32-objdump >/dev/null 2>&1; then
  dllek=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')
  echo "windows: $exe imports: $dllek"
  if printf '%s\n' "$dllek" | grep -qiE 'libstdc|libgcc|libwinpthread'; then
    echo "windows: $exe is not statically linked" >&2
    exit 1
  fi
fi

# A wine of its own in the build folder, quiet, without the browser and .NET
# installers, with no window, and in English (the pause prompt below).
export WINEPREFIX=$PWD/build-windows/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C
export HOME=${HOME:-$PWD/build-windows}
unset DISPLAY WAYLAND_DISPLAY
echo
echo "==== wine: $("$WINE" --version 2>/dev/null || echo '?'), prefix $WINEPREFIX"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  t=$SECONDS
  "$WINE" wineboot --init </dev/null >/dev/null 2>&1 || true
  echo "windows: wine prefix made in $((SECONDS - t)) s"
fi
# One server for all the runs saves starting one per case: the one left by
# an earlier wine command is waited out first, as a second cannot start.
if [ -n "$WINESERVER" ]; then
  "$WINESERVER" -w || true
  if "$WINESERVER" -p 60; then
    trap '"$WINESERVER" -k >/dev/null 2>&1 || true' EXIT
  fi
fi

# The text this wine's command processor prints for "PAUSE": every run of the
# program must end with it. With standard input at its end it does not wait.
if ! prompt=$(timeout 60 "$WINE" cmd /c PAUSE </dev/null 2>/dev/null | tr -d '\r'); then
  echo "windows: \"cmd /c PAUSE\" under wine failed or still waited after 60 s with no input" >&2
  exit 1
fi
if [ -z "$prompt" ]; then
  echo "windows: \"cmd /c PAUSE\" under wine printed nothing" >&2
  exit 1
fi
echo "windows: the pause prompt is \"$prompt\""

echo
echo "==== golden cases against $exe under wine"
t=$SECONDS
hiba=0
RELALG_PROGRAM=$exe RELALG_WRAPPER=$WINE RELALG_CRLF=1 RELALG_WINDOWS=1 \
  RELALG_PAUSE_PROMPT=$prompt build/tests/relalg_golden_teszt || hiba=1
echo "windows: golden cases took $((SECONDS - t)) s; the whole step $((SECONDS - kezdet)) s"
exit "$hiba"
