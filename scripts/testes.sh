#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (core, command line,
# windows offscreen, printing on a private print server), the Debian package
# made, checked, installed and removed (scripts/pacote.sh), then the sanitizer
# build (clang with AddressSanitizer, UBSan and libFuzzer's coverage): the
# core's tests under the sanitizers and a short fuzz round of the same build
# (each target VELT_FUZZ_SEGUNDOS seconds, default 30). Prints the time of each
# phase at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS=$(nproc)
fases=()
inicio=$SECONDS
fase() {
  local agora=$SECONDS
  fases+=("$(printf '%-34s %4d s' "$1" $((agora - inicio)))")
  inicio=$agora
}
trap 'printf "%s\n" "${fases[@]}"' EXIT

bash scripts/setup.sh
fase "preparação"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$JOBS"
fase "construção normal"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$JOBS")
fase "testes"
bash scripts/pacote.sh build
fase "pacote Debian"

bash scripts/fuzz.sh --construir
fase "construção com sanitizadores"
(cd build-fuzz && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp:print_suppressions=0" \
   UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$JOBS")
fase "testes com sanitizadores"

bash scripts/fuzz.sh "${VELT_FUZZ_SEGUNDOS:-30}"
fase "fuzzing"
