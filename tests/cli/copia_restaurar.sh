#!/usr/bin/env bash
# velt2008-cli copia and restaurar: the file written, the replacement question
# answered both ways, a changed copy refused, with their exit codes.
source "$(dirname "$0")/apoio/comum.sh"
FIXTURE="$VELT_FONTE/tests/core/import/arquivos/completa.txt"
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }

"$CLI" --pasta "$tmp/p" inicializar >/dev/null 2>&1
"$CLI" --pasta "$tmp/p" importar "$FIXTURE" >/dev/null 2>&1
chave=$(sql 'SELECT In_Declaracao FROM DECLARACAO')
cnpj=$(sql 'SELECT Nu_CNPJ FROM DECLARACAO')

# the copy goes to the company folder and its path is printed
out=$("$CLI" --pasta "$tmp/p" copia --declaracao "$chave" --destino "$tmp/d" 2>"$tmp/err"); rc=$?
confere "copia: saída" 0 "$rc"
confere "copia: arquivo" "$tmp/d/${cnpj:0:8}/$cnpj-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL.DBK" "$out"
confere "copia: existe" "yes" "$([ -f "$out" ] && echo yes)"
copia="$out"

# a second copy asks before replacing; without an answer nothing changes
antes=$(md5sum < "$copia")
"$CLI" --pasta "$tmp/p" copia --cnpj "$cnpj" --destino "$tmp/d" </dev/null >/dev/null 2>&1; rc=$?
confere "copia sem resposta: saída" 3 "$rc"
"$CLI" --pasta "$tmp/p" copia --cnpj "$cnpj" --destino "$tmp/d" --nao >/dev/null 2>"$tmp/err"; rc=$?
confere "copia --nao: saída" 3 "$rc"
contem "copia --nao: pergunta" "$(cat "$tmp/err")" "101220"
# the declaration's description in one line, its line breaks as blanks
confere "copia --nao: uma linha" "1" "$(wc -l < "$tmp/err")"
confere "copia --nao: sem ^M^J" "0" "$(grep -c '\^[MJ]' "$tmp/err")"
contem "copia --nao: descrição" "$(cat "$tmp/err")" "(Nome Empresarial:  "
confere "copia --nao: intacta" "$antes" "$(md5sum < "$copia")"
"$CLI" --pasta "$tmp/p" copia --cnpj "$cnpj" --destino "$tmp/d" --sim >/dev/null 2>&1; rc=$?
confere "copia --sim: saída" 0 "$rc"
confere "copia --sim: um arquivo" "1" "$(find "$tmp/d" -type f | wc -l)"

# restoring over the existing declaration: No keeps it, Yes replaces it
sql "UPDATE DECLARACAO SET No_Nome_Empresarial = 'ALTERADA'"
"$CLI" --pasta "$tmp/p" restaurar "$copia" --nao >/dev/null 2>"$tmp/err"; rc=$?
confere "restaurar --nao: saída" 3 "$rc"
contem "restaurar --nao: pergunta" "$(cat "$tmp/err")" "101330"
confere "restaurar --nao: banco" "$chave|ALTERADA" "$(sql 'SELECT In_Declaracao, No_Nome_Empresarial FROM DECLARACAO')"
out=$("$CLI" --pasta "$tmp/p" restaurar "$copia" --sim 2>/dev/null); rc=$?
confere "restaurar --sim: saída" 0 "$rc"
contem "restaurar --sim: resultado" "$out" "(substituiu a declaração $chave)"
confere "restaurar --sim: banco" "1|0|0" "$(sql 'SELECT COUNT(*), MAX(In_Operacao), MAX(In_Decla_Excluida) FROM DECLARACAO')"
confere "restaurar --sim: nome" "0" "$(sql "SELECT COUNT(*) FROM DECLARACAO WHERE No_Nome_Empresarial = 'ALTERADA'")"
out=$("$CLI" --pasta "$tmp/p" --json restaurar "$copia" --sim 2>/dev/null)
contem "restaurar: json" "$out" '"declaracao":'

# a changed copy is refused and the database is left alone
LC_ALL=C sed '2s/^\(.\{40\}\)./\1Z/' "$copia" > "$tmp/mudada.DBK"
antes=$(sql 'SELECT In_Declaracao FROM DECLARACAO')
"$CLI" --pasta "$tmp/p" restaurar "$tmp/mudada.DBK" >/dev/null 2>"$tmp/err"; rc=$?
confere "mudada: saída" 1 "$rc"
contem "mudada: mensagem" "$(cat "$tmp/err")" "101110"
confere "mudada: banco" "$antes" "$(sql 'SELECT In_Declaracao FROM DECLARACAO')"

# a copy killed while writing leaves its temporary file: the next copy removes it
cp "$copia" "$copia.tmp"
"$CLI" --pasta "$tmp/p" copia --cnpj "$cnpj" --destino "$tmp/d" --sim >/dev/null 2>&1
confere "sobra .DBK.tmp: saída" 0 "$?"
confere "sobra .DBK.tmp: removida" "não" "$([ -e "$copia.tmp" ] && echo sim || echo não)"

# a FIFO, a folder or a device given as the copy is refused at once, not waited on
mkfifo "$tmp/fifo.DBK"; mkdir "$tmp/pasta.DBK"; ln -s /dev/zero "$tmp/zero.DBK"
for f in fifo pasta zero; do
  err=$(timeout 20 "$CLI" --pasta "$tmp/p" restaurar "$tmp/$f.DBK" 2>&1 >/dev/null); rc=$?
  confere "$f.DBK: saída" 1 "$rc"
  contem "$f.DBK: motivo" "$err" "não é um arquivo comum"
done
confere "FIFO/pasta/dispositivo: banco" "$antes" "$(sql 'SELECT In_Declaracao FROM DECLARACAO')"

# usage
"$CLI" --pasta "$tmp/p" copia --cnpj "$cnpj" >/dev/null 2>&1; rc=$?
confere "copia sem destino: saída" 2 "$rc"
(cd "$tmp" && "$CLI" --pasta "$tmp/p" copia --cnpj "$cnpj" --destino "" --sim >/dev/null 2>"$tmp/err"); rc=$?
confere "copia --destino vazio: saída" 2 "$rc"
contem "copia --destino vazio: mensagem" "$(cat "$tmp/err")" "--destino"
confere "copia --destino vazio: nada na pasta corrente" "não" "$([ -e "$tmp/${cnpj:0:8}" ] && echo sim || echo não)"
fim
