#!/usr/bin/env bash
# The long round of the entry property, after a build: N random values
# (default 5000) typed through the entry road into complete declarations, each
# refused with its message or written, imported, written again, copied and
# restored unchanged. Prints the counts.
#   scripts/propriedade_entrada.sh [N] [SEMENTE]
set -euo pipefail
cd "$(dirname "$0")/.."
VELT_CASOS_PROPRIEDADE="${1:-5000}" VELT_SEMENTE_PROPRIEDADE="${2:-$(date +%s)}" \
  nice ./build/bin/testes_backup --gtest_filter='PropriedadeEntrada.*' | grep -E 'propriedade|OK|FAILED|Failure|esperado|Expected|Which is|declaração'
