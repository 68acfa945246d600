#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test headless, checks what a
# screen reader hears of the board, builds and checks the Debian package, then builds and
# runs the tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --checks
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# A compiler cache lets the package build reuse the release build's objects: both compile
# the same sources with the same flags (the one setting a package changes is seen by one
# file). Paths are taken relative to the top folder, so the two build trees share entries.
# A cache the user has set up is used as it is; otherwise one is kept under build/.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR="${CCACHE_DIR:-$PWD/build/ccache}"
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKELMORA_WERROR=ON "${launcher[@]}"
cmake --build build/release -j"$jobs"
(cd build/release && ctest --output-on-failure -j"$jobs" --timeout 600)
# What a screen reader hears, on a real AT-SPI bus (skipped, with a message, where none can run).
bash tools/screen-reader-check.sh build/release/bin/kelmora
bash tools/package.sh build/package -DKELMORA_WERROR=ON "${launcher[@]}"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_SANITIZE=ON -DKELMORA_BUILD_BENCH=OFF \
  -DKELMORA_WERROR=ON "${launcher[@]}"
cmake --build build/sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build/sanitize && ctest --output-on-failure -j"$jobs" --timeout 1200)
