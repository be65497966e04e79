#!/usr/bin/env bash
# Cross-builds the game and a set of headless test suites for aarch64 (the phone's CPU) and runs
# them under qemu-user, then plays one headless autopilot attempt under qemu and checks that it
# completes. The attempt is not compared with the x86-64 event hash: Bullet comes from the
# distribution's prebuilt arm64 library, whose floating-point contraction (fused multiply-add)
# may differ from the x86-64 build's, so physics may drift apart (a matching hash is a bonus,
# not a requirement). The game's
# own code is built with -ffp-contract=off, so every suite below must pass unchanged. The arm64
# preset compiles at -O2, as the player build does (GCC 12 at -O3 raises a false -Wrestrict
# inside libstdc++, and warnings are errors here).
#   MEGASTOMP_JOBS=N   parallel compiles (default: nproc)
set -euo pipefail
cd "$(dirname "$0")/.."

# The suites that run here: the engine's core, loop, splines, destruction and physics, and the
# game's rules. The rest (rendering, UI, audio, the binary's end-to-end hash) need the host's
# GL and sound or hold x86-64 figures.
suites=(test_platform_core test_platform_loop test_platform_spline test_platform_destruction test_platform_physics
        test_platform_tween test_game_level test_game_ui_flow test_game_meta test_game_persistence)

install_arm64_deps() {
  local packages=(crossbuild-essential-arm64 qemu-user
    libsdl2-dev:arm64 libepoxy-dev:arm64 libbullet-dev:arm64 libsqlite3-dev:arm64 libopenal-dev:arm64
    libstb-dev:arm64 libimgui-dev:arm64 libfmt-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
    $sudo apt-get update
  fi
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

./scripts/install-deps.sh
install_arm64_deps

jobs=${MEGASTOMP_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/arm64
echo "== arm64: configure and build (the game and ${#suites[@]} test suites) ($(date -u +%T))"
cmake --preset arm64 -D MEGASTOMP_WERROR="${MEGASTOMP_WERROR:-ON}" >/dev/null
cmake --build "$build" -j "$jobs" --target megastomp "${suites[@]}"

export MEGASTOMP_HEADLESS=1 SDL_AUDIODRIVER=dummy
file "$build/src/app/megastomp" | grep -q 'ARM aarch64' || { echo "the game binary is not aarch64" >&2; exit 1; }

echo "== arm64: tests under qemu ($(date -u +%T))"
failed=0
for s in "${suites[@]}"; do
  exe=$(find "$build/tests" -type f -name "$s" -perm -u+x | head -n1)
  if ! MEGASTOMP_DATA_DIR=$(mktemp -d) qemu-aarch64 "$exe" --gtest_brief=1 >"$build/$s.log" 2>&1; then
    echo "FAILED: $s (log in $build/$s.log)"
    tail -n 40 "$build/$s.log"
    failed=1
  else
    echo "passed: $s ($(grep -Eo '[0-9]+ tests? from [0-9]+ test suites? ran' "$build/$s.log" | head -n1))"
  fi
done

echo "== arm64: one autopilot attempt under qemu ($(date -u +%T))"
data=$(mktemp -d)
out="$build/attempt.log"
if ! qemu-aarch64 "$build/src/app/megastomp" --headless --autoplay --levels 1 --seed 1 --video instant --quiet \
    --data-dir "$data" >"$out" 2>&1; then
  echo "FAILED: the attempt exited with an error"; tail -n 20 "$out"; failed=1
fi
# The attempt's invariants: it ends (a win or a loss), a win reached the end of the track, the
# summary counts one attempt with an event hash, and the balance never goes below zero.
line=$(grep -E '^level 1: (win|loss)' "$out" || true)
summary=$(grep -E '^summary: 1 attempts, .*event hash [0-9a-f]{16}' "$out" || true)
won_wrongly=0
if echo "$line" | grep -q '^level 1: win' && ! echo "$line" | grep -q 'reached end yes'; then won_wrongly=1; fi
if [ -z "$line" ] || [ -z "$summary" ] || [ $won_wrongly -eq 1 ] || echo "$summary" | grep -q 'balance -'; then
  echo "FAILED: the attempt did not complete as expected"; cat "$out"; failed=1
else
  echo "$line"
  echo "$summary (x86-64 hash not expected: see README)"
fi
[ $failed -eq 0 ] && echo "arm64: all passed."
exit $failed
