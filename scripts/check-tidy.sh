#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bug-prone and performance checks) over the game's sources, with
# the compile commands of a build configured without unity batches (a batch's commands name the
# batch, not its sources). The default folder, build/tidy, is configured here and never built.
#   scripts/check-tidy.sh [BUILD_DIR] [FILE_REGEX]
# Exit 1 when any check reports, 2 when no source matches.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/tidy}
filter=${2:-'/src/(platform|game|content|app)/.*\.cpp$'}
jobs=${MEGASTOMP_JOBS:-3}
if [ "$build" = build/tidy ]; then
  cmake --preset release -B build/tidy -D MEGASTOMP_UNITY_BUILD=OFF >/dev/null
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure that build first" >&2
  exit 2
fi
if grep -q '/Unity/unity_' "$build/compile_commands.json"; then
  echo "$build is a unity build: its commands name the batches, not the sources" >&2
  exit 2
fi
sources=$(grep -E '"file": ' "$build/compile_commands.json" | grep -cE "${filter%\$}" || true)
if [ "$sources" -eq 0 ]; then
  echo "no source in $build/compile_commands.json matches $filter" >&2
  exit 2
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy -quiet -j "$jobs" -p "$build" "$filter" >"$log" 2>&1 || true
# run-clang-tidy always asks for colour: strip the escape codes before matching the findings.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error):' | sort -u || true)
[ -n "$findings" ] && echo "$findings"
count=$(printf '%s' "$findings" | grep -c . || true)
echo "clang-tidy: ${count} findings"
[ "$count" -eq 0 ]
