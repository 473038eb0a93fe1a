# Sourced by the scripts: configure and build one preset.
# Usage: build_preset PRESET

build_preset() {
  local preset=$1 dir
  case $preset in
    default) dir=build ;;
    *) dir=build-$preset ;;
  esac
  # A new build folder uses ninja when it is there; an existing one keeps the
  # generator it was made with.
  if [ ! -f "$dir/CMakeCache.txt" ] && [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null 2>&1; then
    CMAKE_GENERATOR=Ninja cmake --preset "$preset"
  else
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" --parallel "$(nproc 2>/dev/null || echo 2)"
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
