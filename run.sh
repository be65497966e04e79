#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it: a window when a display is
# available, the headless autopilot otherwise. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target megastomp
game=build/release/src/app/megastomp
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
else
  echo "No display found: running the headless autopilot."
  # The attempt lines and the summary, not the engine's chatter (errors still show).
  exec "$game" --headless --autoplay --levels "${LEVELS:-3}" --seed "${SEED:-1}" --quiet "$@"
fi
