#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60), one at a time:
#
#   bash tools/fuzz.sh [SECONDS]
#
# Each target starts from its stored inputs (fuzz/corpus/<target>/) and keeps what it
# learns in build/fuzz/corpus/<target>/, so the repository's corpus stays small. An input
# that breaks the target is saved in build/fuzz/crashes/<target>/; once the fault is
# mended, copy that file into fuzz/corpus/<target>/ so the tests replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: bash tools/fuzz.sh [SECONDS]   (seconds per target, default 60)" >&2
  exit 2
fi
bash tools/install-deps.sh --fuzz

targets=(puzzle_file ini_file puzzle_book help_reader solver saved_game)
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_FUZZ=ON \
  -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=OFF -DKELMORA_BUILD_APPS=OFF >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/crashes/$t"
  echo "== fuzz_$t, ${seconds} s"
  if ! "build/fuzz/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t/" \
       "build/fuzz/corpus/$t" "fuzz/corpus/$t"; then
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "faults found by: ${failed[*]} (inputs in build/fuzz/crashes/)" >&2
  exit 1
fi
echo "no faults found"
