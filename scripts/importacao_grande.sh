#!/usr/bin/env bash
# Measures the command-line import of a large file, after a build: a file of
# REGISTROS records (default 20 000, about 5 MB) built from the test fixture,
# imported into a fresh program folder under /usr/bin/time -v; before it the
# same file with its R01 refused, checking that every table but the error rows
# keeps its content (the dump's hash).
#   scripts/importacao_grande.sh [REGISTROS]
set -euo pipefail
cd "$(dirname "$0")/.."
REGISTROS="${1:-20000}"
CLI=./build/bin/velt2008-cli
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fixture=tests/core/import/arquivos/completa.txt
# header and single records, then multi-row and monthly records and the skipped
# R80 and R88 (lengthened to 500 characters) over and over, then the trailer
gera() {  # registros r01
  awk -v n="$1" -v r01="$2" 'BEGIN { RS = "\r\n"; ORS = "\r\n" }
    { l[NR] = $0 }
    END {
      if (r01 != "") l[2] = substr(l[2], 1, 8) r01 substr(l[2], 9 + length(r01))
      for (i = 24; i <= 25; i++) while (length(l[i]) < 500) l[i] = l[i] "X"
      for (i = 1; i <= 10; i++) print l[i]
      split("11 12 13 14 16 17 18 24 25", c, " ")
      for (k = 0; k < n - 11; k++) print l[c[k % 9 + 1]]
      print l[26]
    }' "$fixture"
}
gera "$REGISTROS" "" >"$tmp/TRELMORA2008.TXT"
gera "$REGISTROS" 00000000000000 >"$tmp/recusado.txt"
echo "arquivo: $(wc -c <"$tmp/TRELMORA2008.TXT") bytes, $(grep -c '' "$tmp/TRELMORA2008.TXT") registros"
"$CLI" --pasta "$tmp/p" inicializar >/dev/null
mede() {
  /usr/bin/time -v "$CLI" --pasta "$tmp/p" --sim importar "$1" >"$tmp/saida" 2>"$tmp/tempo" || true
  echo "$(head -1 "$tmp/saida") $(grep -c '^Registro' "$tmp/saida") erros;" \
    "$(grep -E 'Elapsed' "$tmp/tempo" | sed 's/.*): //') decorridos;" \
    "$(grep -E 'Maximum resident' "$tmp/tempo" | sed 's/.*: //') KB de pico"
}
conteudo() { sqlite3 -readonly "$tmp/p/VELT2008.mdb" .dump | grep -v 'ERRO_PENDENCIA' | sha256sum; }
antes=$(conteudo)
echo "recusado: $(mede "$tmp/recusado.txt")"
depois=$(conteudo)
[ "$antes" == "$depois" ] && echo "recusado: conteúdo do banco idêntico (sha256 do dump)" ||
  { echo "recusado: O BANCO MUDOU"; exit 1; }
echo "importado: $(mede "$tmp/TRELMORA2008.TXT")"
