#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the player build first, then the
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export MEGASTOMP_HEADLESS=1
export SDL_AUDIODRIVER=dummy

run_suite() {
  local preset=$1
  echo "== ${preset}: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset}: tests"
  ctest --preset "$preset" -j "$jobs"
}

run_suite release
if [ "${MEGASTOMP_SKIP_SANITIZERS:-0}" != "1" ]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_suite asan
fi
if [ "${MEGASTOMP_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzz: the asset loader and validator, the ad answer parser"
  ./scripts/run-fuzz.sh "$jobs"
fi
echo "All tests passed."
