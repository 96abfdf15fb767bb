#!/usr/bin/env bash
# What the command line says and returns: usage errors in Portuguese (exit 2),
# amounts as JSON numbers, no toolkit notices on standard error, a form that
# cannot be read ends the command with 4, and so does a full disk in every
# command that writes.
source "$(dirname "$0")/apoio/comum.sh"
v() { "$CLI" --pasta "$tmp/p" "$@"; }
C=11222333000181

v nova --cnpj $C --enquadramento me --criterio caixa >/dev/null 2>&1
confere "nova" 0 "$?"

# usage errors: the library's English never reaches the user
while IFS='|' read -r args esperado; do
  [ -z "$args" ] && continue
  err=$(eval "v $args" 2>&1 >/dev/null); rc=$?
  confere "uso '$args': saída" 2 "$rc"
  contem "uso '$args': mensagem" "$err" "$esperado"
  contem "uso '$args': ajuda" "$err" "Use --help para mais informações."
  confere "uso '$args': sem inglês" "" "$(grep -E 'Run with|required|not expected|Could not|FAILED|not in|excludes|requires' <<<"$err")"
done <<'CASOS'
|Informe um comando.
listar --bogus|Argumento não esperado: --bogus
ficha --cnpj 11222333000181 --mostrar|A opção --ficha é obrigatória.
ficha --declaracao abc --ficha 04A --mostrar|Valor inválido para --declaracao: abc
nova --cnpj 11222333000181 --enquadramento xx --criterio caixa|Valor inválido para --enquadramento: xx
ficha --cnpj 11222333000181 --ficha 04A --linha 01 --valor 1 --mes 13|Valor inválido para --mes: 13 (de 1 a 12).
--sim --nao listar|não pode ser usada com
CASOS
ajuda=$(v ficha --help 2>&1)
confere "ajuda: tipos em português" "" "$(grep -wE 'TEXT|INT|UINT' <<<"$ajuda")"
contem "ajuda: tipo texto" "$ajuda" "TEXTO"

# amounts as JSON numbers, exactly as shown
v ficha --cnpj $C --ficha 04A --linha 01 --valor 1.234.567,89 --mes 1 >/dev/null 2>&1
json=$(v --json ficha --cnpj $C --ficha 04A --mostrar 2>/dev/null)
contem "json: receita como número" "$json" '"valores":[1234567.89,'
confere "json: nenhum valor em texto brasileiro" "" "$(grep -oE '"[0-9.]*[0-9],[0-9]+"' <<<"$json")"
json=$(v --json ficha --cnpj $C --ficha 04A --linha 01 --valor 30.000,5 --mes 2 2>/dev/null)
contem "json: valor digitado" "$json" '"valor":30000.5}'
v linha --cnpj $C --ficha 06 --incluir --campo cpf --valor 123.456.789-09 --campo nome --valor "JOSE DA SILVA" \
  --campo percentual --valor 60 --campo tributaveis --valor 12.000,25 >/dev/null 2>&1
confere "sócio" 0 "$?"
json=$(v --json linha --cnpj $C --ficha 06 --listar 2>/dev/null)
contem "json: valor da linha" "$json" '"tributaveis":12000.25'
contem "json: percentual" "$json" '"percentual":60'
confere "json: lista sem valor em texto" "" "$(grep -oE '"[0-9.]*[0-9],[0-9]+"' <<<"$json")"

# printing without a session leaves standard error empty (a build without the
# windows prints no PDF)
if [ "${VELT_COM_PDF:-ON}" = ON ]; then
  err=$(env -u XDG_RUNTIME_DIR "$CLI" --pasta "$tmp/p" imprimir --cnpj $C --ficha 04A --pdf "$tmp/f.pdf" 2>&1 >/dev/null); rc=$?
  confere "imprimir: saída" 0 "$rc"
  confere "imprimir: nada em stderr" "" "$err"
fi
# only the commands that print load Qt (the renderer's module)
confere "listar sem Qt" "" "$(LD_DEBUG=libs "$CLI" --pasta "$tmp/p" listar 2>&1 >/dev/null | grep -o 'libQt6[A-Za-z]*' | sort -u)"

# a form whose table cannot be read: the command fails (4), no file is delivered
cp -r "$tmp/p" "$tmp/q"
sqlite3 "$tmp/q/VELT2008.mdb" "ALTER TABLE APURACAO_SIMPLES_04A RENAME TO sumiu"
"$CLI" --pasta "$tmp/q" ficha --cnpj $C --ficha 04A --mostrar >/dev/null 2>&1
confere "tabela ilegível: ficha --mostrar" 4 "$?"
"$CLI" --pasta "$tmp/q" ficha --cnpj $C --ficha 04A --linha 01 --valor 1,00 --mes 3 >/dev/null 2>&1
confere "tabela ilegível: ficha --valor" 4 "$?"
"$CLI" --pasta "$tmp/q" gravar --cnpj $C --sim >/dev/null 2>&1
confere "tabela ilegível: gravar" 4 "$?"
confere "tabela ilegível: nada gravado" "" "$(find "$tmp/q" -iname '*.dec')"

# a full disk (here a file-size limit) ends every command that writes with 4 and the disk's message
cheio="Disco cheio. Libere espaço na unidade ou use outro disco e tente novamente."
while IFS='|' read -r nome args; do
  [ -z "$nome" ] && continue
  rm -rf "$tmp/r" "$tmp/saida"; cp -r "$tmp/p" "$tmp/r"; mkdir "$tmp/saida"
  err=$( (ulimit -f 8; eval "\"\$CLI\" --pasta \"\$tmp/r\" $args") 2>&1 >/dev/null); rc=$?
  confere "disco cheio: $nome" 4 "$rc"
  contem "disco cheio: $nome: mensagem" "$err" "$cheio"
done <<CASOS
nova|nova --cnpj 12345678000195 --enquadramento me --criterio caixa
ficha|ficha --cnpj $C --ficha 04A --linha 01 --valor 5,00 --mes 3
linha|linha --cnpj $C --ficha 06 --excluir 1 --sim
gravar|gravar --cnpj $C --sim --destino "\$tmp/saida"
imprimir|imprimir --cnpj $C --pdf "\$tmp/saida/d.pdf"
copia|copia --cnpj $C --destino "\$tmp/saida"
excluir|excluir --cnpj $C --sim
CASOS

fim
