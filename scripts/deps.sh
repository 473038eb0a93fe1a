#!/usr/bin/env bash
# Checks the build tools and libraries; installs the missing ones with apt-get
# when run as root, or else prints the one command that installs them.
set -euo pipefail
. "$(dirname "$0")/common.sh"

hianyzo=()

if ! command -v cmake >/dev/null 2>&1; then
  hianyzo+=(cmake)
elif ! cmake --version | awk 'NR == 1 { split($3, v, "."); exit !(v[1] > 3 || (v[1] == 3 && v[2] >= 25)) }'; then
  echo "deps: cmake 3.25 or newer is needed (presets); found: $(cmake --version | head -n 1)" >&2
  exit 1
fi
command -v g++ >/dev/null 2>&1 || hianyzo+=(g++)
# The default generator needs make; ninja is used instead when it is there.
if ! command -v make >/dev/null 2>&1 && ! command -v ninja >/dev/null 2>&1; then
  hianyzo+=(make)
fi
gtest_megvan() {
  local d
  for d in /usr/lib/*/cmake/GTest /usr/lib/cmake/GTest /usr/local/lib/cmake/GTest \
           /usr/local/lib/*/cmake/GTest /usr/share/cmake/GTest; do
    [ -f "$d/GTestConfig.cmake" ] && return 0
  done
  return 1
}
gtest_megvan || hianyzo+=(libgtest-dev)
# The JSON library of the trace (header-only).
[ -f /usr/include/nlohmann/json.hpp ] || hianyzo+=(nlohmann-json3-dev)

if [ ${#hianyzo[@]} -eq 0 ]; then
  echo "deps: cmake, g++, GoogleTest and the JSON library are present$(command -v ninja >/dev/null 2>&1 && echo ', ninja too')"
  exit 0
fi

install_packages deps "${hianyzo[@]}"
gtest_megvan || { echo "deps: GoogleTest is still not found after the install" >&2; exit 1; }
