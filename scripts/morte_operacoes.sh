#!/usr/bin/env bash
# The long round of the kill tests, after a build: every operation killed at
# each of its transitions and at N random instants (default 150 each), the
# write-fault sweep over every database write.
#   scripts/morte_operacoes.sh [N] [SEMENTE]
set -euo pipefail
cd "$(dirname "$0")/.."
N="${1:-150}"
VELT_MORTES="$N" VELT_SEMENTE="${2:-20080521}" nice ./build/bin/testes_fiabilidade --gtest_filter='Operacoes/MorteNasOperacoes.*' | grep -E 'MORTES|OK|FAILED|Falha|morto'
VELT_FALHAS_TODAS=1 nice ./build/bin/testes_fiabilidade --gtest_filter='Operacoes/ErroDeEscritaNoBanco.*' | grep -E 'FALHAS|OK|FAILED|Falha'
