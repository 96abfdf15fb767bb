#!/usr/bin/env bash
# velt2008-cli linha: rows of forms 05, 06, 08 and 09 through the checks of their
# windows (a refused row prints its message, exits 1 and stores nothing), listing,
# changing and deleting; then a declaration filled from the command line is
# verified, written, imported into an empty program folder and written again
# with the same lines after the header.
source "$(dirname "$0")/apoio/comum.sh"
CNPJ=11222333000181
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
linha() { "$CLI" --pasta "$tmp/p" linha --cnpj $CNPJ "$@"; }

"$CLI" --pasta "$tmp/p" inicializar >/dev/null 2>&1
"$CLI" --pasta "$tmp/p" --sim nova --cnpj $CNPJ --enquadramento me --criterio caixa --ativos-exterior >/dev/null 2>&1
confere "nova" 0 "$?"
# forms 02 and 03 through velt2008-cli cadastro
"$CLI" --pasta "$tmp/p" cadastro --cnpj $CNPJ --campo No_Nome_Empresarial --valor 'CONFECÇÕES EXEMPLO LTDA' \
  --campo Co_Natureza_Juridica --valor 2062 --campo Co_Tipo_Logradouro --valor 01 \
  --campo No_Logradouro --valor 'RUA DAS FLORES' --campo Nu_Numero --valor 100 --campo No_Complemento --valor 'SALA 2' \
  --campo No_Bairro --valor CENTRO --campo Co_UF_Logradouro --valor SP --campo Co_Municipio --valor 7107 \
  --campo Nu_CEP_UF_Logradouro --valor 01001000 --campo Nu_DDD_Logradouro --valor 0011 \
  --campo Nu_Telefone --valor 32223333 --campo No_Email --valor contato@exemplo.com.br \
  --campo No_Representante --valor 'JOSE DA SILVA' --campo Nu_CPF_Representante --valor 12345678909 \
  --campo No_Responsavel --valor 'MARIA SOUZA' --campo Nu_CPF_Responsavel --valor 98765432100 >/dev/null 2>&1
confere "cadastro" 0 "$?"
TIPO=$(sql "SELECT Co_Tipo_Bem FROM CB_TIPO_BEM WHERE Co_Tipo_Bem <> '0000' ORDER BY Co_Tipo_Bem LIMIT 1")
PAIS=$(sql "SELECT Co_PAIS FROM CB_PAIS WHERE Co_PAIS <> '105' ORDER BY Co_PAIS LIMIT 1")
DCOMP=12345.12345.000307.1.3.00-4093  # a DComp of March 2007 of this CNPJ

# the rows, each through the checks
linha --ficha 06 --incluir --campo cpf --valor 123.456.789-09 --campo nome --valor "JOSE DA SILVA" \
  --campo percentual --valor 60 --campo tributaveis --valor 12.000,00 >/dev/null
confere "sócio 1" 0 "$?"
out=$(linha --ficha 06 --incluir --campo cpf --valor 98765432100 --campo nome --valor "MARIA SOUZA" \
  --campo percentual --valor 40 --campo isentos --valor 3.000,50); rc=$?
confere "sócio 2: saída" 0 "$rc"
confere "sócio 2: ordem" "Linha 2 incluída." "$out"
linha --ficha 05 --incluir --campo tipo --valor "$TIPO" --campo pais --valor "$PAIS" \
  --campo descricao --valor "APARTAMENTO NO EXTERIOR" --campo atual --valor 150.000,00 >/dev/null
confere "ativo" 0 "$?"
err=$(linha --ficha 08 --incluir --campo mes --valor 3 --campo valor --valor 1.500,00 --campo tipo --valor 2 \
  --campo numero --valor $DCOMP 2>&1 >/dev/null)
confere "compensação" 0 "$?"
linha --ficha 09 --incluir --campo mes --valor 6 --campo valor --valor 800,00 --campo motivo --valor 5 \
  --campo numero --valor 0012345.123456/12-14 >/dev/null
confere "suspensão" 0 "$?"
confere "suspensão: 15 dígitos, com depósito, sem vara" "123451234561214|1|" \
  "$(sql 'SELECT Nu_Processo, In_Tipo_Suspensao, Nu_Vara FROM EXIGIBILIDADE_SUSPENSA')"

# refused rows: message code, exit 1, nothing stored
recusada() {  # nome código ficha campo valor ...
  local nome=$1 codigo=$2 ficha=$3; shift 3
  local args=() antes depois
  while [ $# -gt 0 ]; do args+=(--campo "$1" --valor "$2"); shift 2; done
  antes=$(linha --ficha "$ficha" --listar --json)
  err=$(linha --ficha "$ficha" --incluir "${args[@]}" 2>&1 >/dev/null); rc=$?
  depois=$(linha --ficha "$ficha" --listar --json)
  confere "$nome: saída" 1 "$rc"
  contem "$nome: mensagem" "$err" "$codigo:"
  confere "$nome: nada gravado" "$antes" "$depois"
}
recusada "CPF repetido" 001530 06 cpf 12345678909 nome "OUTRO SOCIO"
recusada "nome 12" 000455 06 cpf 11144477735 nome 12
recusada "nome 123" 000465 06 cpf 11144477735 nome 123
recusada "100,01 por cento" 001250 06 cpf 11144477735 nome ANA percentual 100,01
recusada "discriminação curta" 001200 05 tipo "$TIPO" pais "$PAIS" descricao AB anterior 1
recusada "dois valores zero" 001210 05 tipo "$TIPO" pais "$PAIS" descricao CASA
recusada "Brasil" 001180 05 tipo "$TIPO" pais 105 descricao CASA anterior 1
recusada "DComp de zeros" 001340 08 mes 3 valor 10 tipo 2 numero 000000000000000000000000
recusada "débito de abril, DComp de março" 001410 08 mes 4 valor 10 tipo 2 numero $DCOMP
recusada "sem vara" 001390 09 mes 6 valor 10 motivo 1 numero ABC123
recusada "UF inexistente" 000270 09 mes 6 valor 10 motivo 1 numero ABC123 vara "1A VARA" municipio "SAO PAULO" uf XX
# a value the file could not carry is refused with the field's message, never stored or reshaped
recusada "10 000 caracteres no nome" 170120 06 cpf 11144477735 nome "$(head -c 10000 /dev/zero | tr '\0' A)"
recusada "controle no nome" 170125 06 cpf 11144477735 nome "$(printf 'ANA\001SILVA')"
recusada "UTF-8 inválido" 170125 06 cpf 11144477735 nome "$(printf 'ANA \377')"
for c in '*' '[' ']' '%' '#' '€'; do
  recusada "caractere $c" 170125 05 tipo "$TIPO" pais "$PAIS" descricao "CASA $c" anterior 1
done
recusada "1.2.3,4" 170100 06 cpf 11144477735 nome ANA isentos 1.2.3,4
recusada "1,999" 170105 06 cpf 11144477735 nome ANA isentos 1,999
recusada "processo judicial com branco" 170125 09 mes 6 valor 10 motivo 1 numero "ABC 123" \
  vara "1A VARA" municipio "SAO PAULO" uf SP
err=$(linha --ficha 06 --incluir --campo idade --valor 3 2>&1); rc=$?
confere "campo desconhecido" 2 "$rc"

# listing, changing and deleting
out=$(linha --ficha 06 --listar)
contem "lista: cabeçalho" "$out" "Ordem | CPF | Nome | Percentual s/ Capital Social"
contem "lista: linha" "$out" "1 | 123.456.789-09 | JOSE DA SILVA | 60,00 | 0,00 | 12.000,00 | 0,00"
contem "lista: total" "$out" "Total Rendimentos :  15.000,50"
contem "json" "$(linha --ficha 08 --listar --json)" '"numero":"123451234500030713004093"'
linha --ficha 06 --incluir --campo cpf --valor 11144477735 --campo nome --valor "SOCIO TEMPORARIO" >/dev/null
"$CLI" --pasta "$tmp/p" linha --cnpj $CNPJ --ficha 06 --excluir 1 </dev/null >/dev/null 2>&1
confere "excluir sem resposta" 3 "$?"
"$CLI" --pasta "$tmp/p" --sim linha --cnpj $CNPJ --ficha 06 --excluir 1 >/dev/null 2>&1
confere "excluir" "2|3" "$(sql 'SELECT GROUP_CONCAT(N) FROM (SELECT N FROM DIRIGENTES_SOCIOS_TITULAR ORDER BY Nu_CPF)' | tr , '|')"
linha --ficha 06 --alterar 2 --campo cpf --valor 12345678909 --campo nome --valor "JOSE DA SILVA" >/dev/null
confere "renumerada ao gravar" "1|2" "$(sql 'SELECT GROUP_CONCAT(N) FROM (SELECT N FROM DIRIGENTES_SOCIOS_TITULAR ORDER BY Nu_CPF)' | tr , '|')"
linha --ficha 06 --alterar 9 --campo nome --valor X >/dev/null 2>&1
confere "alterar linha inexistente" 1 "$?"

# forms 04A and 07 through the grid command: the revenue, the compensated and suspended amounts of
# those months and the employee counts (written zero-filled, "0003", and read back as typed)
for m in 3 6; do
  "$CLI" --pasta "$tmp/p" ficha --cnpj $CNPJ --ficha 04A --linha 01 --valor 100.000,00 --mes $m >/dev/null
done
"$CLI" --pasta "$tmp/p" ficha --cnpj $CNPJ --ficha 04A --linha 20 --valor 1.500,00 --mes 3 >/dev/null
"$CLI" --pasta "$tmp/p" ficha --cnpj $CNPJ --ficha 04A --linha 21 --valor 800,00 --mes 6 >/dev/null
"$CLI" --pasta "$tmp/p" ficha --cnpj $CNPJ --ficha 07 --linha 11 --valor 0003 >/dev/null
"$CLI" --pasta "$tmp/p" ficha --cnpj $CNPJ --ficha 07 --linha 12 --valor 0004 >/dev/null

# the declaration filled here verifies, is written, imported elsewhere and written again alike
"$CLI" --pasta "$tmp/p" verificar --cnpj $CNPJ >"$tmp/pend" 2>&1
confere "verificar" 0 "$?"
dec=$("$CLI" --pasta "$tmp/p" gravar --cnpj $CNPJ 2>"$tmp/err"); rc=$?
confere "gravar" 0 "$rc"
[ $rc -eq 0 ] || cat "$tmp/pend" "$tmp/err"
for r in R05 R06 R08 R09; do
  confere "registros $r" "$([ $r = R06 ] && echo 2 || echo 1)" "$(grep -c "^$r" "$dec")"
done
"$CLI" --pasta "$tmp/q" inicializar >/dev/null 2>&1
"$CLI" --pasta "$tmp/q" importar "$dec" >/dev/null 2>"$tmp/err"
confere "importar" 0 "$?"
dec2=$("$CLI" --pasta "$tmp/q" gravar --cnpj $CNPJ 2>/dev/null)
confere "gravar de novo" 0 "$?"
confere "mesmas linhas após o cabeçalho" "$(tail -n +2 "$dec" | md5sum)" "$(tail -n +2 "$dec2" | md5sum)"
diff <(tail -n +2 "$dec") <(tail -n +2 "$dec2") | head -20

fim
