#!/usr/bin/env bash
# A declaration made with `nova` and filled through every form the command line
# fills (the registration forms, which it does not fill, by statements), written,
# imported into another folder and written again: the same file but the header's
# import flag and what is computed over the header. Written files end every line
# with CR LF; `validar` refuses one that does not.
source "$(dirname "$0")/apoio/comum.sh"
C=11222333000181
v() { "$CLI" --pasta "$tmp/p" "$@"; }
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }

v nova --cnpj $C --enquadramento me --criterio caixa --refis >/dev/null 2>&1
confere "nova" 0 "$?"
sql "UPDATE DECLARACAO SET No_Nome_Empresarial = 'EMPRESA IDA E VOLTA LTDA', Co_Natureza_Juridica = '2062',
  Co_Atividade_Economica = '0000000', Co_Tipo_Logradouro = '01', No_Logradouro = 'RUA DAS FLORES', Nu_Numero = '100',
  No_Bairro = 'CENTRO', Co_UF_Logradouro = 'SP', Co_Municipio = '7107', Nu_CEP_UF_Logradouro = '01001000';
  UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = 'JOSE DA SILVA', Nu_CPF_Representante = '12345678909',
  No_Responsavel = 'MARIA SOUZA', Nu_CPF_Responsavel = '98765432100';
  INSERT INTO DIRIGENTES_SOCIOS_TITULAR (In_Declaracao, N, Nu_CPF, No_PF, Va_Percentual_Total, Va_Lucro,
  Va_Rendimentos, Va_IR_Retido_Fonte) SELECT In_Declaracao, 1, '12345678909', 'JOSE DA SILVA', 100, 0, 0, 0
  FROM DECLARACAO"
for mes in 1 2 3; do
  v ficha --cnpj $C --ficha 04A --linha 01 --valor "1$mes.000,00" --mes $mes >/dev/null 2>&1
  confere "04A mês $mes" 0 "$?"
done
v ficha --cnpj $C --ficha 07 --linha 01 --valor 5.000,00 >/dev/null 2>&1; confere "07 linha 01" 0 "$?"
v ficha --cnpj $C --ficha 07 --linha 11 --valor 7 >/dev/null 2>&1; confere "07 linha 11" 0 "$?"
linha10=$(v --json ficha --cnpj $C --ficha 10 --mostrar 2>/dev/null | grep -o '"item":[0-9]*,"tipo":[01],' | head -1 | grep -o '[0-9]*' | head -1)
v ficha --cnpj $C --ficha 10 --linha "$linha10" --valor 100,00 --mes 1 >/dev/null 2>&1; confere "10 linha $linha10" 0 "$?"

nome=$C-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL
a=$(v gravar --cnpj $C 2>"$tmp/err"); rc=$?
confere "grava a primeira: saída" 0 "$rc"
[ "$rc" -eq 0 ] || cat "$tmp/err"

"$CLI" --pasta "$tmp/q" inicializar >/dev/null 2>&1
mkdir "$tmp/origem" && cp "$a" "$tmp/origem/"
"$CLI" --pasta "$tmp/q" importar "$tmp/origem/$nome.DEC" >"$tmp/imp" 2>&1; rc=$?
confere "importa: saída" 0 "$rc"
[ "$rc" -eq 0 ] || cat "$tmp/imp"
b=$("$CLI" --pasta "$tmp/q" gravar --cnpj $C 2>/dev/null); rc=$?
confere "grava a segunda: saída" 0 "$rc"
confere "mesmas linhas após o header" "$(tail -n +2 "$a" | md5sum)" "$(tail -n +2 "$b" | md5sum)"
diff <(tail -n +2 "$a") <(tail -n +2 "$b") | head -6
confere "mesmo número de linhas" "$(wc -l < "$a")" "$(wc -l < "$b")"

# line ends: LF only, or the final CR LF missing, are refused with the reason
mkdir "$tmp/lf"
tr -d '\r' < "$a" > "$tmp/lf/$nome.DEC"
out=$("$CLI" --pasta "$tmp/p" validar "$tmp/lf/$nome.DEC"); rc=$?
confere "só LF: saída" 1 "$rc"
confere "só LF: motivo" "Arquivo inválido: a linha 1 não termina com CR LF." "$out"
head -c -2 "$a" > "$tmp/lf/$nome.DEC"
out=$("$CLI" --pasta "$tmp/p" validar "$tmp/lf/$nome.DEC"); rc=$?
confere "sem CR LF final: saída" 1 "$rc"
contem "sem CR LF final: motivo" "$out" "não termina com CR LF"

fim
