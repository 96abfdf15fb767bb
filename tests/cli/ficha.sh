#!/usr/bin/env bash
# velt2008-cli ficha: typing a value into a line recomputes the month and is
# saved; refusals exit 1; a month flag changes the rates.
source "$(dirname "$0")/apoio/comum.sh"
v() { "$CLI" --pasta "$tmp/p" "$@"; }
C=11222333000181

v nova --cnpj $C --enquadramento me --criterio caixa >/dev/null 2>&1
confere "nova" 0 "$?"

out=$(v ficha --cnpj $C --ficha 04A --linha 01 --valor 10.000,00 --mes 1 2>&1); rc=$?
confere "digita: saída" 0 "$rc"
out=$(v ficha --cnpj $C --ficha 04A --mostrar 2>&1)
contem "receita do mês" "$out" "03.Receita Bruta Total no Mês"
linha09=$(printf '%s\n' "$out" | grep '^09\.')
contem "simples devido de janeiro (serviços: 3% + 50%)" "$linha09" "450,00"
json=$(v --json ficha --cnpj $C --ficha 04A --mostrar 2>/dev/null)
contem "json" "$json" "\"ficha\""

# a line computed by the program cannot be typed into
v ficha --cnpj $C --ficha 04A --linha 09 --valor 1,00 --mes 1 >/dev/null 2>&1
confere "linha calculada recusada" 1 "$?"

# malformed amounts are refused with their message, the cell keeps its value
out=$(v ficha --cnpj $C --ficha 04A --linha 01 --valor 1.2.3,4 --mes 1 2>&1); rc=$?
confere "milhares mal colocados" 1 "$rc"
contem "milhares mal colocados: mensagem" "$out" "170100"
out=$(v ficha --cnpj $C --ficha 04A --linha 01 --valor 1,000000001 --mes 1 2>&1); rc=$?
confere "decimais demais" 1 "$rc"
contem "decimais demais: mensagem" "$out" "170105"
linha01=$(v ficha --cnpj $C --ficha 04A --mostrar 2>/dev/null | grep '^01\.')
contem "valor anterior mantido" "$linha01" "10.000,00"

# a month outside the period
v ficha --cnpj $C --ficha 04A --linha 01 --valor 1,00 --mes 12 >/dev/null 2>&1
confere "mês fora do período" 1 "$?"

fim
