#!/usr/bin/env bash
# The sanitizer build: clang with AddressSanitizer, UBSan and libFuzzer's
# coverage, in build-fuzz. It makes the fuzz targets and the core's tests, so
# the tests run under the sanitizers from the same objects the fuzzer uses.
#   scripts/fuzz.sh --construir            configures and builds all of build-fuzz
#   scripts/fuzz.sh [SEGUNDOS] [ALVO...]   builds the fuzz targets and runs each for
#                                          SEGUNDOS seconds (default 60, every target),
#                                          as many at once as the machine has cores
# Seeds are read from tests/fuzz/corpus/<target>; new inputs go to
# build-fuzz/corpus/<target>, findings to build-fuzz/achados/<target>/.
# Fails on any crash, leak, time-out or memory limit, and when clang or
# libFuzzer is missing: a fuzz round never passes without running.
# A finding is replayed with: build-fuzz/bin/fuzz_<target> FILE
set -euo pipefail
cd "$(dirname "$0")/.."
CONSTRUIR_TUDO=0
if [ "${1:-}" = "--construir" ]; then
  CONSTRUIR_TUDO=1
  shift
fi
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
# -O1 with line tables: fast to compile, fast enough to fuzz, exact stack traces;
# a Debug build keeps the assertions.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
  -DCMAKE_CXX_COMPILER=clang++ -DVELT_FUZZ=ON -DVELT_UI=OFF -DVELT_BENCH=OFF "${LANCADOR[@]}" >/dev/null
if [ "$CONSTRUIR_TUDO" -eq 1 ]; then
  exec cmake --build build-fuzz -j"$(nproc)"
fi
nice cmake --build build-fuzz -j"$(nproc)" --target fuzz

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"
# scratch program folders in memory when the machine has it
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

# One target: fuzzes it for SEGUNDOS seconds; its log is build-fuzz/fuzz_<target>.log.
roda() {
  local alvo=$1 trabalho="build-fuzz/corpus/$1" achados="build-fuzz/achados/$1"
  mkdir -p "$trabalho" "$achados"
  nice -n 19 "build-fuzz/bin/fuzz_$alvo" -max_total_time="$SEGUNDOS" -timeout=20 -rss_limit_mb=2048 \
    -max_len=65536 -dict=tests/fuzz/velt.dict -artifact_prefix="$achados/" -print_final_stats=1 \
    "$trabalho" "tests/fuzz/corpus/$alvo" >"build-fuzz/fuzz_$alvo.log" 2>&1
}

declare -A processo
em_curso=0
for alvo in "${ALVOS[@]}"; do
  if [ "$em_curso" -ge "$(nproc)" ]; then
    wait -n || true
    em_curso=$((em_curso - 1))
  fi
  echo "== fuzz_$alvo: $SEGUNDOS s"
  roda "$alvo" &
  processo[$alvo]=$!
  em_curso=$((em_curso + 1))
done

resumo=()
falhou=0
falhas=0
for alvo in "${ALVOS[@]}"; do
  set +e
  wait "${processo[$alvo]}"
  rc=$?
  set -e
  log="build-fuzz/fuzz_$alvo.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$rc" -ne 0 ] || [ -z "$execs" ]; then
    falhou=1
    falhas=$((falhas + 1))
    echo "FALHA em fuzz_$alvo (saída $rc); achados em build-fuzz/achados/$alvo:"
    tail -40 "$log"
    ls -l "build-fuzz/achados/$alvo"
  fi
  resumo+=("fuzz_$alvo: ${execs:-0} execuções em $SEGUNDOS s, saída $rc")
done
printf '%s\n' "${resumo[@]}"
echo "fuzz: $((${#ALVOS[@]} - falhas)) passed, $falhas failed"
exit "$falhou"
