#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (core, command line,
# windows offscreen), the core with AddressSanitizer and UBSan, and a short
# fuzz round (each target VELT_FUZZ_SEGUNDOS seconds, default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
JOBS=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$JOBS")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELT_UI=OFF -DVELT_BENCH=OFF -DVELT_SANITIZE=ON
cmake --build build-asan -j"$JOBS"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
   UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$JOBS")

bash scripts/fuzz.sh "${VELT_FUZZ_SEGUNDOS:-30}"
