#!/usr/bin/env bash
# Builds the libFuzzer targets alone (preset "fuzz": clang, ASan) and runs each for a short
# fixed number of runs from its seed corpus, then replays every checked-in corpus file.
# Seeds: the real asset files for the asset fuzzer, fuzz/corpus/ad_answers for the answer
# parser. A crash leaves its input in build/fuzz/findings: add it to fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-2}
runs=${MEGASTOMP_FUZZ_RUNS:-1500}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

bin=build/fuzz/fuzz
work=build/fuzz/work
findings=build/fuzz/findings
rm -rf "$work" && mkdir -p "$work/assets" "$work/ad_answers" "$findings"
# One seed per real asset file (numbered: several folders use the same file names).
n=0
while IFS= read -r f; do n=$((n + 1)); cp "$f" "$work/assets/$n-$(basename "$f")"; done < <(find assets -name '*.json' | sort)
cp fuzz/corpus/ad_answers/* "$work/ad_answers/"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export MEGASTOMP_DATA_DIR="$work/data"
mkdir -p "$MEGASTOMP_DATA_DIR"
for target in assets ad_answers; do
  echo "== fuzz_${target}: ${runs} runs"
  # New inputs go to the first (scratch) folder; the checked-in corpus is only read.
  "$bin/fuzz_${target}" -runs="$runs" -seed=1 -max_len=65536 -artifact_prefix="$findings/${target}-" \
    "$work/${target}" "fuzz/corpus/${target}" 2>&1 | tail -n 2
  echo "== fuzz_${target}: corpus replay"
  replay=$(find "fuzz/corpus/${target}" -type f ! -name '.keep' ! -name '*.md')
  if [ "$target" = assets ]; then replay="$replay $(find assets -name '*.json')"; fi
  # shellcheck disable=SC2086
  "$bin/fuzz_${target}" -runs=1 $replay 2>&1 | grep -c '^Executed' | sed 's/$/ inputs replayed/'
done
echo "Fuzzing found nothing."
