#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy: bug-prone and performance checks) over the game's sources, with
# the compile commands of a configured build (default build/release; configure it first).
#   scripts/check-tidy.sh [BUILD_DIR] [FILE_REGEX]
# Exit 1 when any check reports.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
filter=${2:-'/src/(platform|game|content|app)/.*\.cpp$'}
jobs=${MEGASTOMP_JOBS:-3}
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: run cmake --preset release first" >&2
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
