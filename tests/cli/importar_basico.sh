#!/usr/bin/env bash
# velt2008-cli importar: a complete file, a file with a rejected record, the
# replacement question and a damaged file, with their exit codes.
source "$(dirname "$0")/apoio/comum.sh"
FIXTURE="$VELT_FONTE/tests/core/import/arquivos/completa.txt"
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }

"$CLI" --pasta "$tmp/p" inicializar >/dev/null 2>&1

# the complete file is imported
out=$("$CLI" --pasta "$tmp/p" importar "$FIXTURE" 2>"$tmp/err"); rc=$?
confere "completa: saída" 0 "$rc"
contem "completa: resultado" "$out" "Declaração importada: "
contem "completa: mensagem" "$(cat "$tmp/err")" "900005"
confere "completa: linhas" "1|0|1" "$(sql 'SELECT COUNT(*), In_Operacao, In_Importacao FROM DECLARACAO')"
confere "completa: sem pendências" "0" "$(sql 'SELECT COUNT(*) FROM ERRO_PENDENCIA')"

# the same company again: refused replacement keeps the first one
out=$("$CLI" --pasta "$tmp/p" --nao importar "$FIXTURE" 2>/dev/null); rc=$?
confere "recusada: saída" 1 "$rc"
contem "recusada: resultado" "$out" "Declaração não importada."
confere "recusada: declarações" "1" "$(sql 'SELECT COUNT(*) FROM DECLARACAO')"

# a record with the country 105 is listed and left out; the replacement is accepted
LC_ALL=C sed '11s/^\(.\{28\}\)023/\1105/' "$FIXTURE" > "$tmp/pais.txt"
out=$("$CLI" --pasta "$tmp/p" --sim importar "$tmp/pais.txt" 2>/dev/null); rc=$?
confere "país 105: saída" 0 "$rc"
contem "país 105: linha de erro" "$out" "Registro 00011 - R05 - ERRO 900120 - Campo 08"
confere "país 105: bens" "1" "$(sql 'SELECT COUNT(*) FROM PJ_BENS_EXTERIOR')"
confere "país 105: substituída" "1" "$(sql 'SELECT COUNT(*) FROM DECLARACAO')"
out=$("$CLI" --pasta "$tmp/p" --sim --json importar "$tmp/pais.txt" 2>/dev/null)
contem "json" "$out" '"registro":"00011","tipo":"R05"'

# a damaged file changes nothing
head -c 300 /dev/urandom > "$tmp/lixo.txt"
antes=$(sql 'SELECT COUNT(*) FROM DECLARACAO')
err=$("$CLI" --pasta "$tmp/p" importar "$tmp/lixo.txt" 2>&1 >/dev/null); rc=$?
confere "lixo: saída" 1 "$rc"
contem "lixo: mensagem" "$err" "900370"
confere "lixo: banco" "$antes" "$(sql 'SELECT COUNT(*) FROM DECLARACAO')"

# without --sim/--nao the replacement question cannot be answered
"$CLI" --pasta "$tmp/p" importar "$FIXTURE" </dev/null >/dev/null 2>&1; rc=$?
confere "sem resposta: saída" 3 "$rc"
confere "sem resposta: banco" "$antes" "$(sql 'SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao = 0')"

fim
