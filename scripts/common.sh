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
