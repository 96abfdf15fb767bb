#!/usr/bin/env bash
# velt2008-cli inicializar: fresh folder, recovery of interrupted operations,
# workgroup failures and the database version, with their exit codes.
source "$(dirname "$0")/apoio/comum.sh"
sql() { sqlite3 "$1/VELT2008.mdb" "$2"; }

# a folder that does not exist is created from the pristine files
out=$("$CLI" --pasta "$tmp/p1" inicializar 2>&1); rc=$?
confere "pasta nova: saída" 0 "$rc"
contem "pasta nova: anos" "$out" "Ano-calendário: 2007"
contem "pasta nova: declarações" "$out" "Declarações: 0"
out=$("$CLI" --pasta "$tmp/p1" --json inicializar 2>/dev/null)
confere "json" '{"pasta":"'"$tmp/p1"'","anoCalendario":"2007","anoExercicio":"2008","declaracoes":0}' "$out"

# interrupted operations are settled at start-up
ins() {
  "$VELT_BIN/velt-teste-insere" "$tmp/p1/VELT2008.mdb" declaracao In_Declaracao=$1 "No_Nome_Empresarial=EMPRESA $1" \
    In_Operacao=$2 In_Decla_Excluida=$3 >/dev/null
}
ins 10 0 0;  ins 11 7 10; sql "$tmp/p1" "UPDATE DECLARACAO SET In_Operacao = 999, In_Decla_Excluida = 11 WHERE In_Declaracao = 10"
ins 20 0 0;  ins 21 2 20; sql "$tmp/p1" "UPDATE DECLARACAO SET In_Operacao = 999, In_Decla_Excluida = 21 WHERE In_Declaracao = 20"
ins 30 999 4242
out=$("$CLI" --pasta "$tmp/p1" inicializar 2>&1); rc=$?
confere "recuperação: saída" 0 "$rc"
contem "recuperação: contagem" "$out" "Declarações: 2"
confere "recuperação: linhas" "10|0|0
21|0|0" "$(sql "$tmp/p1" 'SELECT In_Declaracao, In_Operacao, In_Decla_Excluida FROM DECLARACAO ORDER BY 1')"

# a wrong workgroup account
cp -r "$tmp/p1" "$tmp/p2"
err=$(VELT2008_SENHA=ERRADAERRA "$CLI" --pasta "$tmp/p2" inicializar 2>&1 >/dev/null); rc=$?
confere "conta errada: saída" 4 "$rc"
contem "conta errada: mensagem" "$err" "Banco VELT2008 não encontrado ou corrompido."

# a missing workgroup file
rm "$tmp/p2/VELT2008.mdw"
err=$("$CLI" --pasta "$tmp/p2" inicializar 2>&1 >/dev/null); rc=$?
confere "sem mdw: saída" 4 "$rc"
contem "sem mdw: mensagem" "$err" "VELT2008.mdw não encontrado."

# another database version
cp -r "$tmp/p1" "$tmp/p3"
sql "$tmp/p3" "UPDATE HEADER SET Versao = 'VELT2008099'"
err=$("$CLI" --pasta "$tmp/p3" inicializar 2>&1 >/dev/null); rc=$?
confere "versão: saída" 4 "$rc"
confere "versão: mensagem" "Versão do banco de dados incorreta. Reinstale o aplicativo." "$err"

# other regional settings end the program after the three messages
err=$(LANG=C LC_ALL=C "$CLI" --pasta "$tmp/p1" inicializar 2>&1 >/dev/null); rc=$?
confere "regionais: saída" 4 "$rc"
confere "regionais: mensagens" 3 "$(printf '%s\n' "$err" | grep -c 'Para o sistema funcionar corretamente')"

# usage errors
"$CLI" --pasta "$tmp/p1" naoexiste >/dev/null 2>&1; confere "uso" 2 "$?"

fim
