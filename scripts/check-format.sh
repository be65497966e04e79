#!/usr/bin/env bash
# Checks the C++ sources against .clang-format and reports the files that differ.
#   scripts/check-format.sh            report; exit 1 when any file differs
#   scripts/check-format.sh --fix      rewrite the files in place
#   scripts/check-format.sh FILE...    only these files
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi

if [ $fix -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i
  echo "formatted ${#files[@]} files"
  exit 0
fi

differing=()
changed_lines=0
for f in "${files[@]}"; do
  n=$(clang-format "$f" | diff "$f" - | grep -c '^>' || true)
  if [ "$n" -gt 0 ]; then
    differing+=("$f")
    changed_lines=$((changed_lines + n))
    echo "$f: $n lines differ"
  fi
done
echo "clang-format: ${#differing[@]} of ${#files[@]} files differ (${changed_lines} lines)"
[ ${#differing[@]} -eq 0 ]
