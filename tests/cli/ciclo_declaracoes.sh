#!/usr/bin/env bash
# velt2008-cli nova, listar and excluir: field rules with their exit codes, the
# comparison with stored declarations, replacement and deletion.
source "$(dirname "$0")/apoio/comum.sh"
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
v() { "$CLI" --pasta "$tmp/p" "$@"; }
A=11222333000181; B=12345678000195

# a new declaration: its key, its period rows
out=$(v nova --cnpj $A --enquadramento me --criterio caixa 2>/dev/null); rc=$?
confere "nova: saída" 0 "$rc"
confere "nova: chave" 1 "$out"
confere "nova: linhas 04A" 6 "$(sql 'SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = 1')"
# amounts are stored in ten-thousandths: 5000000 is 500,00
sql "UPDATE APURACAO_SIMPLES_04A SET Linha_01 = 5000000 WHERE In_Declaracao = 1; UPDATE DECLARACAO SET No_Nome_Empresarial = 'EMPRESA A' WHERE In_Declaracao = 1"

# refused values: message and exit 1
err=$(v nova --cnpj 11222333000009 --enquadramento me --criterio caixa 2>&1 >/dev/null); rc=$?
confere "filial 0000: saída" 1 "$rc"
contem "filial 0000: mensagem" "$err" "000010: "
err=$(v nova --cnpj $B --retificadora 000000000000 --enquadramento me --criterio caixa 2>&1 >/dev/null); rc=$?
confere "recibo zero: saída" 1 "$rc"
contem "recibo zero: mensagem" "$err" "000191: "
err=$(v nova --cnpj $B --exclusao 07 --enquadramento me --criterio caixa 2>&1 >/dev/null); rc=$?
confere "exclusão 07: saída" 1 "$rc"
contem "exclusão 07: mensagem" "$err" "000040: "

# the same profile offers to open: unanswered (3), refused (3), accepted (opens)
v nova --cnpj $A --enquadramento me --criterio caixa >/dev/null 2>&1; confere "mesmo perfil sem resposta" 3 "$?"
v --nao nova --cnpj $A --enquadramento me --criterio caixa >/dev/null 2>&1; confere "mesmo perfil: Cancelar" 3 "$?"
out=$(v --sim --json nova --cnpj $A --enquadramento me --criterio caixa 2>/dev/null)
confere "mesmo perfil: abre" '{"declaracao":1,"cnpj":"11222333000181","acao":"aberta","classe":8}' "$out"

# a changed profile needs --acao; alterar replaces the declaration and keeps its data
v nova --cnpj $A --enquadramento me --criterio caixa --paes >/dev/null 2>&1; confere "alterar sem --acao" 3 "$?"
v nova --cnpj $A --enquadramento me --criterio caixa --paes --acao incluir >/dev/null 2>&1; confere "incluir não oferecido" 1 "$?"
out=$(v --json nova --cnpj $A --enquadramento me --criterio caixa --paes --acao alterar 2>/dev/null)
confere "alterar" '{"declaracao":2,"cnpj":"11222333000181","acao":"criada","classe":9}' "$out"
confere "alterar: declarações" "2|0|0|1|EMPRESA A" "$(sql 'SELECT In_Declaracao, In_Operacao, In_Decla_Excluida, In_Paes, No_Nome_Empresarial FROM DECLARACAO')"
confere "alterar: dados" 6 "$(sql 'SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = 2 AND Linha_01 = 5000000')"

# exclusion from April ends the period on 31/03
out=$(v nova --cnpj $B --inicio 1503 --exclusao 04 --enquadramento epp --criterio competencia 2>/dev/null)
confere "exclusão: período" "1503|3103|001000000000|0104|1800000000" "$(sql "SELECT Da_PeriodoInicial, Da_PeriodoFinal, In_MesesPeriodo, Da_ExclusaoSimples, Va_LimiteME FROM DECLARACAO WHERE In_Declaracao = $out")"

# the list, then deleting with and without confirmation
out=$(v listar 2>/dev/null)
contem "listar: linha" "$out" "2	11.222.333/0001-81	EMPRESA A	Original	2007	Normal"
confere "listar: json" 2 "$(v --json listar 2>/dev/null | grep -o '"declaracao"' | wc -l)"
v --nao excluir --declaracao 2 >/dev/null 2>&1; confere "excluir: Não" 3 "$?"
err=$(v --sim excluir --cnpj $A 2>&1 >/dev/null); rc=$?
confere "excluir: Sim" 0 "$rc"
contem "excluir: confirmação" "$err" "Confirma exclusão?"
confere "excluir: restam" "3" "$(sql 'SELECT In_Declaracao FROM DECLARACAO')"
confere "excluir: linhas em cascata" 0 "$(sql 'SELECT COUNT(*) FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = 2')"
v excluir --declaracao 99 >/dev/null 2>&1; confere "excluir: inexistente (recusada)" 1 "$?"

fim
