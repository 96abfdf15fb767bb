#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) in
# build-fuzz and runs each for SEGUNDOS seconds, one at a time, at low priority.
#   scripts/fuzz.sh [SEGUNDOS] [ALVO...]     (default 60 s, every target)
# Seeds are read from tests/fuzz/corpus/<target>; new inputs go to
# build-fuzz/corpus/<target>, findings to build-fuzz/achados/<target>/.
# Fails on any crash, leak, time-out or memory limit, and when clang or
# libFuzzer is missing: a fuzz round never passes without running.
# A finding is replayed with: build-fuzz/bin/fuzz_<target> FILE
set -euo pipefail
cd "$(dirname "$0")/.."
SEGUNDOS="${1:-60}"
[ $# -gt 0 ] && shift
ALVOS=("$@")
[ ${#ALVOS[@]} -gt 0 ] || ALVOS=(importacao validar copia formula numeros_datas recibo)

command -v clang++ >/dev/null || { echo "ERRO: clang++ ausente; scripts/setup.sh o instala." >&2; exit 1; }
teste=$(mktemp -d)
trap 'rm -rf "$teste"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$teste/t.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$teste/t.cpp" -o "$teste/t" ||
  { echo "ERRO: clang não liga com libFuzzer (pacote libclang-rt-*-dev); scripts/setup.sh o instala." >&2; exit 1; }

LANCADOR=()
command -v ccache >/dev/null && LANCADOR=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELT_FUZZ=ON -DVELT_UI=OFF -DVELT_BENCH=OFF "${LANCADOR[@]}" >/dev/null
nice cmake --build build-fuzz -j"$(nproc)" --target fuzz

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# scratch program folders in memory when the machine has it
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
resumo=()
falhou=0
falhas=0
for alvo in "${ALVOS[@]}"; do
  trabalho="build-fuzz/corpus/$alvo"
  achados="build-fuzz/achados/$alvo"
  mkdir -p "$trabalho" "$achados"
  log="build-fuzz/fuzz_$alvo.log"
  echo "== fuzz_$alvo: $SEGUNDOS s"
  set +e
  nice -n 19 "build-fuzz/bin/fuzz_$alvo" -max_total_time="$SEGUNDOS" -timeout=20 -rss_limit_mb=2048 \
    -max_len=65536 -dict=tests/fuzz/velt.dict -artifact_prefix="$achados/" -print_final_stats=1 \
    "$trabalho" "tests/fuzz/corpus/$alvo" >"$log" 2>&1
  rc=$?
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)

  if [ "$rc" -ne 0 ] || [ -z "$execs" ]; then
    falhou=1
    falhas=$((falhas + 1))
    echo "FALHA em fuzz_$alvo (saída $rc); achados em $achados:"
    tail -40 "$log"
    ls -l "$achados"
  fi
  resumo+=("fuzz_$alvo: ${execs:-0} execuções em $SEGUNDOS s, saída $rc")
done
printf '%s\n' "${resumo[@]}"
echo "fuzz: $((${#ALVOS[@]} - falhas)) passed, $falhas failed"
exit "$falhou"
