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

windows_eszkozok windows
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

echo
wine_elokeszit windows
trap wine_leallit EXIT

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
