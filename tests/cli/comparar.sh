#!/usr/bin/env bash
# velt2008-cli comparar: an original and its rectifying declaration filled alike
# compare equal; after two months' revenue and one partner's income change in the
# rectifying one, exactly those typed values differ, with the Simples due of
# those months. A declaration compares equal with its own written file.
source "$(dirname "$0")/apoio/comum.sh"
C=11222333000181
RECIBO=123456789001  # a receipt number with valid check digits
v() { "$CLI" --pasta "$tmp/p" "$@"; }
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }

a=$(v nova --cnpj $C --enquadramento me --criterio caixa 2>/dev/null); confere "nova original" 0 "$?"
b=$(v nova --cnpj $C --retificadora $RECIBO --enquadramento me --criterio caixa --acao incluir 2>/dev/null)
confere "nova retificadora" 0 "$?"

# the same registration data, revenue of six months and two partners in both
sql "UPDATE DECLARACAO SET No_Nome_Empresarial = 'EMPRESA COMPARADA LTDA', Co_Natureza_Juridica = '2062',
  Co_Atividade_Economica = '0000000', Co_Tipo_Logradouro = '01', No_Logradouro = 'RUA DAS FLORES', Nu_Numero = '100',
  No_Bairro = 'CENTRO', Co_UF_Logradouro = 'SP', Co_Municipio = '7107', Nu_CEP_UF_Logradouro = '01001000';
  UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = 'JOSE DA SILVA', Nu_CPF_Representante = '12345678909',
  No_Responsavel = 'MARIA SOUZA', Nu_CPF_Responsavel = '98765432100'"
for k in $a $b; do
  for mes in 1 2 3 4 5 6; do
    v ficha --declaracao $k --ficha 04A --linha 01 --valor "${mes}.000,00" --mes $mes >/dev/null 2>&1
    confere "04A de $k mês $mes" 0 "$?"
  done
  v linha --declaracao $k --ficha 06 --incluir --campo cpf --valor 12345678909 --campo nome --valor "JOSE DA SILVA" \
    --campo percentual --valor 60 --campo tributaveis --valor 12.000,00 >/dev/null 2>&1
  confere "sócio 1 de $k" 0 "$?"
  v linha --declaracao $k --ficha 06 --incluir --campo cpf --valor 98765432100 --campo nome --valor "MARIA SOUZA" \
    --campo percentual --valor 40 --campo tributaveis --valor 3.000,00 >/dev/null 2>&1
  confere "sócio 2 de $k" 0 "$?"
done

out=$(v comparar --cnpj $C 2>&1); rc=$?
confere "iguais: saída" 0 "$rc"
contem "iguais: texto" "$out" "As declarações são iguais."
contem "iguais: primeira" "$out" "Primeira: declaração $a - EMPRESA COMPARADA LTDA - CNPJ 11.222.333/0001-81 - Original"
contem "iguais: segunda" "$out" "Retificadora (recibo $RECIBO)"
v comparar --declaracao $b --declaracao $a >/dev/null 2>&1; confere "iguais pelas chaves: saída" 0 "$?"

# the rectifying declaration: February, May and the second partner's income
v ficha --declaracao $b --ficha 04A --linha 01 --valor 2.500,00 --mes 2 >/dev/null 2>&1; confere "fevereiro" 0 "$?"
v ficha --declaracao $b --ficha 04A --linha 01 --valor 7.000,00 --mes 5 >/dev/null 2>&1; confere "maio" 0 "$?"
v linha --declaracao $b --ficha 06 --alterar 2 --campo tributaveis --valor 4.500,00 >/dev/null 2>&1
confere "sócio alterado" 0 "$?"

out=$(v comparar --cnpj $C 2>&1); rc=$?
confere "diferentes: saída" 1 "$rc"
digitadas=$(grep -v '(calculada)' <<<"$out" | grep -- ' -> ')
confere "diferentes: só os valores digitados" "  01.Receita Bruta de Prestação de Serviços no Mês - Fevereiro: 2.000,00 -> 2.500,00
  01.Receita Bruta de Prestação de Serviços no Mês - Maio: 5.000,00 -> 7.000,00
  987.654.321-00 - Rendimentos tributáveis: 3.000,00 -> 4.500,00" "$digitadas"
contem "diferentes: total do mês calculado" "$out" "03.Receita Bruta Total no Mês - Fevereiro: 2.000,00 -> 2.500,00 (calculada)"
# lines computed from other forms are brought up to date before the comparison
contem "diferentes: ficha 07 atualizada" "$out" "05.Rendimentos Pagos aos Sócios e ao Titular (Ficha 06): 15.000,00 -> 16.500,00 (calculada)"
simples=$(sed -n '/^Simples devido por mês/,/^$/p' <<<"$out")
contem "Simples: título" "$simples" "(19.Simples Devido no Mês)"
confere "Simples: meses alterados" "2" "$(grep -c '  \*$' <<<"$simples")"
contem "Simples: fevereiro alterado" "$(grep Fevereiro <<<"$simples")" "*"
contem "Simples: maio alterado" "$(grep Maio <<<"$simples")" "*"
json=$(v --json comparar --declaracao $a --declaracao $b 2>/dev/null); rc=$?
confere "json: saída" 1 "$rc"
contem "json: iguais" "$json" '"iguais":false'
confere "json: itens digitados" 3 "$(grep -o '"calculado":false' <<<"$json" | wc -l)"
contem "json: sócio" "$json" '"registro":"987.654.321-00","item":"Rendimentos tributáveis","mes":0,"periodo":"","antes":"3.000,00","depois":"4.500,00","calculado":false'

# the original against its written file: equal; the rectifying one against it: different
arquivo=$(v gravar --declaracao $a 2>"$tmp/err"); rc=$?
confere "gravar: saída" 0 "$rc"; [ "$rc" -eq 0 ] || cat "$tmp/err"
antes=$(v listar | wc -l)
out=$(v comparar --declaracao $a --arquivo "$arquivo" 2>&1); rc=$?
confere "com o próprio arquivo: saída" 0 "$rc"
contem "com o próprio arquivo: segunda" "$out" "Segunda: arquivo $arquivo"
v comparar --declaracao $b --arquivo "$arquivo" >/dev/null 2>&1; confere "retificadora com o arquivo: saída" 1 "$?"
confere "o banco não muda" "$antes" "$(v listar | wc -l)"

# what cannot be compared
err=$(v comparar --declaracao 999 --declaracao $a 2>&1 >/dev/null); rc=$?
confere "chave inexistente: saída" 2 "$rc"; confere "chave inexistente: mensagem" "Declaração 999 não encontrada." "$err"
v comparar --declaracao $a >/dev/null 2>&1; confere "sem a segunda: uso" 2 "$?"
v comparar --declaracao $a --retificadora >/dev/null 2>&1; confere "--retificadora sem --cnpj: uso" 2 "$?"
v comparar --cnpj $C --retificadora >/dev/null 2>&1; confere "só a retificadora: uso" 2 "$?"
err=$(v comparar --declaracao $a --arquivo "$tmp/nada.DEC" 2>&1 >/dev/null); rc=$?
confere "arquivo ausente: saída" 4 "$rc"; contem "arquivo ausente: mensagem" "$err" "não encontrado"
echo "NAO E DECLARACAO" > "$tmp/lixo.txt"
err=$(v comparar --declaracao $a --arquivo "$tmp/lixo.txt" 2>&1 >/dev/null); rc=$?
confere "arquivo que não é declaração: saída" 4 "$rc"; contem "arquivo que não é declaração: mensagem" "$err" "não pôde ser lido"
contem "ajuda: --cnpj" "$(v comparar --help 2>&1)" "compara a original de C com a sua retificadora"

fim
