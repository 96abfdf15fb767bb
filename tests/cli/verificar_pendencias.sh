#!/usr/bin/env bash
# velt2008-cli verificar: the pending items of a declaration chosen by key or by
# CNPJ and type, as text or JSON, with their exit codes.
source "$(dirname "$0")/apoio/comum.sh"
naocontem() {  # nome texto parte
  case "$2" in *"$3"*) echo "FALHOU: $1: [$3] presente em [$2]"; falhas=$((falhas + 1)) ;; *) passou=$((passou + 1)) ;; esac
}
P="$tmp/p"
sql() { sqlite3 "$P/VELT2008.mdb" "$1"; }
insere() { "$VELT_BIN/velt-teste-insere" "$P/VELT2008.mdb" "$@"; }
"$CLI" --pasta "$P" inicializar >/dev/null 2>&1 || { echo "inicializar falhou"; exit 1; }

# a complete declaration without pending items
insere declaracao In_Declaracao=7 Da_AnoCalendario=0 Va_LimiteConvenio=0 No_Nome_Empresarial='EMPRESA MODELO LTDA' \
  Co_Natureza_Juridica=2062 Co_Tipo_Logradouro=01 No_Logradouro='RUA DAS FLORES' Co_UF_Logradouro=SP \
  Co_Municipio=0790 Nu_CEP_UF_Logradouro=01001000 Nu_DDD_Logradouro=11 Nu_Telefone=32223333 \
  No_Email=contato@empresa.com.br >/dev/null
sql "INSERT INTO REPRESENTANTE_RESPONSAVEL (In_Declaracao, No_Representante, Nu_CPF_Representante,
  Nu_DDD_Telefone_Representante, Nu_Telefone_Representante, No_Responsavel, Nu_CPF_Responsavel,
  Nu_DDD_Telefone_Responsavel, Nu_Telefone_Responsavel)
  VALUES (7, 'JOSE DA SILVA', '11144477735', '11', '32224444', 'MARIA SOUZA', '52998224725', '11', '32225555');
INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Percentual_Total, Va_Lucro,
  Va_Rendimentos, Va_IR_Retido_Fonte) VALUES (7, 1, '11144477735', 'JOSE DA SILVA', 1000000, 0, 0, 0);"
for m in 1 2 3 4 5 6 7 8 9 10 11 12; do
  sql "INSERT INTO APURACAO_SIMPLES_04A (In_Declaracao, In_Mes, In_Coluna, In_IPI, In_ICMS, In_ISS) VALUES (7, $m, 1, '0', '0', '0')"
done

out=$("$CLI" --pasta "$P" verificar --declaracao 7 2>"$tmp/err"); rc=$?
confere "sem pendências: saída" 0 "$rc"
confere "sem pendências: mensagem" "101150: Não foram encontradas pendências na declaração." "$(cat "$tmp/err")"
confere "sem pendências: lista" "" "$out"
out=$("$CLI" --pasta "$P" --json verificar --cnpj 11222333000181 2>/dev/null); rc=$?
confere "sem pendências json: saída" 0 "$rc"
confere "sem pendências json" '{"declaracao":7,"cnpj":"11.222.333/0001-81","ano":"2007","tipo":"Original","totalErros":0,"totalAvisos":0,"pendencias":[]}' "$out"

# a warning only: the period does not start on 1 January
sql "UPDATE DECLARACAO SET Da_PeriodoInicial = '0102' WHERE In_Declaracao = 7"
out=$("$CLI" --pasta "$P" verificar --declaracao 7 2>"$tmp/err"); rc=$?
confere "só aviso: saída" 0 "$rc"
confere "só aviso: sem mensagem" "" "$(cat "$tmp/err")"
contem "só aviso: cabeçalho" "$out" "CNPJ: 11.222.333/0001-81   Ano: 2007   Original"
contem "só aviso: total" "$out" "Total de Avisos - 1"
contem "só aviso: total de erros" "$out" "Total de Erros - 0"
contem "só aviso: item" "$out" "Cadastro
Ficha 01 - Dados Iniciais
Aviso
O período da declaração não começa em 1º de janeiro."

# errors: exit 1, listed in form, column, line and code order
sql "UPDATE DECLARACAO SET No_Nome_Empresarial = 'AB' WHERE In_Declaracao = 7;
INSERT INTO COMPENSACOES (In_Declaracao, N, In_Mes, Va_Compensado_Debito, In_Tipo_Processo, Nu_Processo)
  VALUES (7, 2, '03', 100000, '0', '')"
out=$("$CLI" --pasta "$P" verificar --declaracao 7 2>/dev/null); rc=$?
confere "erros: saída" 1 "$rc"
contem "erros: total" "$out" "Total de Erros - 3"
contem "erros: ficha 08" "$out" "Informações
Ficha 08 - Compensações
Erro
Linha 02
Informe a formalização do pedido de compensação"
json=$("$CLI" --pasta "$P" --json verificar --declaracao 7 2>/dev/null); rc=$?
confere "erros json: saída" 1 "$rc"
confere "erros json: códigos" "000060 000170 001010 001320" \
  "$(printf '%s' "$json" | grep -o '"codigo":"[0-9]*"' | grep -o '[0-9]\{6\}' | tr '\n' ' ' | sed 's/ $//')"
contem "erros json: item" "$json" '{"codigo":"001320","classe":"2","ficha":"08","pasta":"Informações","descricao":"Ficha 08 - Compensações","linha":2,"coluna":null,"sequencia":"Linha 02"'
confere "a tabela guarda a última verificação" 4 "$(sql 'SELECT Count(*) FROM ERRO_PENDENCIA')"

# choosing the declaration
"$CLI" --pasta "$P" verificar --cnpj 11222333000181 --retificadora >/dev/null 2>"$tmp/err"; rc=$?
confere "retificadora inexistente: saída (recusada)" 1 "$rc"
contem "retificadora inexistente: mensagem" "$(cat "$tmp/err")" "não encontrada"
"$CLI" --pasta "$P" verificar >/dev/null 2>&1; confere "sem declaração: uso" 2 "$?"

fim
