#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the player build first (GCC), then the
# tests built with clang and libc++ (the phone's toolchain), then the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors in all three.
#   MEGASTOMP_SUITES="release clang asan"   the suites to run (default all three)
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export MEGASTOMP_HEADLESS=1
export SDL_AUDIODRIVER=dummy

suites=${MEGASTOMP_SUITES:-release clang asan}
if [ "${MEGASTOMP_SKIP_SANITIZERS:-0}" = "1" ]; then suites=${suites//asan/}; fi

run_suite() {
  local preset=$1
  echo "== ${preset}: configure and build ($(date -u +%T))"
  cmake --preset "$preset" -D MEGASTOMP_WERROR="${MEGASTOMP_WERROR:-ON}" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== ${preset}: tests ($(date -u +%T))"
  ctest --preset "$preset" -j "$jobs"
}

for suite in $suites; do
  case $suite in
    asan)
      ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 run_suite asan ;;
    *) run_suite "$suite" ;;
  esac
done
if [ "${MEGASTOMP_SKIP_FUZZ:-0}" != "1" ]; then
  echo "== fuzz: the asset loader and validator, the ad answer parser ($(date -u +%T))"
  ./scripts/run-fuzz.sh "$jobs"
fi
echo "All tests passed. ($(date -u +%T))"
