#!/usr/bin/env bash
# The long run of the restore kill test: 200 random kills (or $1), after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
VELT_MORTES="${1:-200}" ./build/bin/testes_backup --gtest_filter='MorteNaRecuperacao.*'
