#!/usr/bin/env bash
# velt2008-cli transmitir: a declaration written by the program handed to the
# stand-in transmission library; its receipt file checked; a second original
# gets the library's question; a damaged file, a missing or old transmission
# program are refused; a late delivery carries the penalty line.
source "$(dirname "$0")/apoio/comum.sh"

"$CLI" --pasta "$tmp/p" inicializar >/dev/null 2>&1
insere() { insere_gravavel "$tmp/p/VELT2008.mdb" "$@"; }
insere 1 11222333000181 'CONFECÇÕES EXEMPLO LTDA'
dec=$("$CLI" --pasta "$tmp/p" gravar --cnpj 11222333000181 2>/dev/null); rc=$?
confere "gravar: saída" 0 "$rc"
rec="${dec%.DEC}.REC"

# The transmission program's settings: this test's own file, never the user's.
export VELT2008_TRANSVIA_INI="$tmp/config/transvia.ini"
export TRANSVIA_DATA_ENTREGA=20052008101500
configura() {  # version
  mkdir -p "$tmp/config"
  printf '[Transvia]\r\nPath=%s\r\nVersao=%s\r\nDados=%s\r\n' "$VELT_BIN" "$1" "$tmp/dados" > "$VELT2008_TRANSVIA_INI"
}

# not installed, too old, library missing: nothing is sent
err=$("$CLI" transmitir "$dec" 2>&1 >/dev/null); rc=$?
confere "sem transvia: saída" 1 "$rc"
contem "sem transvia: mensagem" "$err" "o programa de transmissão Transvia não está instalado"
configura 2011
err=$("$CLI" transmitir "$dec" 2>&1 >/dev/null); rc=$?
confere "versão 2011: saída" 1 "$rc"
contem "versão 2011: mensagem" "$err" "a versão instalada do Transvia não é a atual"
printf '[Transvia]\nPath=%s\nVersao=200712\n' "$tmp/vazia" > "$VELT2008_TRANSVIA_INI"
err=$("$CLI" transmitir "$dec" 2>&1 >/dev/null); rc=$?
confere "sem biblioteca: saída" 1 "$rc"
contem "sem biblioteca: mensagem" "$err" "libkorvex21.so não está na pasta do Transvia"
confere "nada enviado: sem recibo" "não" "$([ -e "$rec" ] && echo sim || echo não)"

# transmitted: the receipt file beside the declaration, accepted by the receipt reader
configura 200712
out=$("$CLI" transmitir "$dec" 2>"$tmp/err"); rc=$?
confere "transmite: saída" 0 "$rc"
confere "transmite: caminho do recibo" "$rec" "$out"
contem "transmite: identificação" "$(cat "$tmp/err")" "11.222.333/0001-81   CONFECCOES EXEMPLO LTDA"
contem "transmite: mensagem da biblioteca" "$(cat "$tmp/err")" "Declaração transmitida com sucesso em 20/05/2008 às 10:15:00."
out=$("$CLI" --pasta "$tmp/p" validar "$rec"); rc=$?
confere "recibo válido: saída" 0 "$rc"
confere "recibo válido: texto" "Arquivo válido." "$out"
confere "recibo: quatro linhas" 4 "$(wc -l < "$rec")"
confere "recibo: sem multa" "TC" "$(sed -n 3p "$rec" | cut -c1-2)"
out=$("$CLI" --pasta "$tmp/p" validar "$dec"); confere "declaração intacta" "Arquivo válido." "$out"

# a damaged receipt file is refused
sed '2s/^\(.\{40\}\)./\19/' "$rec" > "$tmp/danificado.REC"
out=$("$CLI" --pasta "$tmp/p" validar "$tmp/danificado.REC"); rc=$?
confere "recibo danificado: saída" 1 "$rc"
confere "recibo danificado: texto" "Arquivo inválido: o arquivo de Complemento do Recibo está danificado." "$out"

# the same original again: the library's question
err=$("$CLI" transmitir "$dec" 2>&1 </dev/null >/dev/null); rc=$?
confere "segunda original sem resposta: saída" 3 "$rc"
contem "segunda original: pergunta" "$err" "Deseja gravar uma declaração retificadora?"
err=$("$CLI" --nao transmitir "$dec" 2>&1 >/dev/null); rc=$?
confere "segunda original --nao: saída" 1 "$rc"
contem "segunda original --nao: texto" "$err" "ERRO! A DECLARAÇÃO NÃO FOI TRANSMITIDA. Já foi entregue declaração original para este CNPJ."
err=$("$CLI" --sim transmitir "$dec" 2>&1 >/dev/null); rc=$?
confere "segunda original --sim: saída" 1 "$rc"
contem "segunda original --sim: texto" "$err" "Grave uma declaração retificadora e faça a transmissão"

# a damaged declaration file: the library's refusal, no receipt
pasta_d="$tmp/danificada/$(basename "$dec" .DEC)"
mkdir -p "$pasta_d"
sed 's/R0100000/R0100001/' "$dec" > "$pasta_d/$(basename "$dec")"
err=$("$CLI" transmitir "$pasta_d/$(basename "$dec")" 2>&1 >/dev/null); rc=$?
confere "danificada: saída" 1 "$rc"
contem "danificada: mensagem" "$err" "o arquivo está danificado"
confere "danificada: sem recibo" "0" "$(ls "$pasta_d" | grep -c REC)"

# delivered after the deadline: the penalty line (model I, months late), JSON answer
insere 2 11444777000161 'ATRASADA COMERCIO LTDA'
dec2=$("$CLI" --pasta "$tmp/p" gravar --cnpj 11444777000161 2>/dev/null)
out=$(TRANSVIA_DATA_ENTREGA=15092008090000 "$CLI" --json transmitir "$dec2" 2>"$tmp/err"); rc=$?
confere "atrasada: saída" 0 "$rc"
confere "atrasada: json" "{\"arquivo\":\"$dec2\",\"transmitida\":true,\"recibo\":\"${dec2%.DEC}.REC\"}" "$out"
contem "atrasada: aviso" "$(cat "$tmp/err")" "4 meses de atraso"
confere "atrasada: linha da multa" "NL104" "$(sed -n 3p "${dec2%.DEC}.REC" | cut -c1-5)"
out=$("$CLI" --pasta "$tmp/p" validar "${dec2%.DEC}.REC"); confere "atrasada: recibo válido" "Arquivo válido." "$out"

# the record of deliveries lives in the library's own folder
confere "registro: duas entregas" 2 "$(wc -l < "$tmp/dados/entregas.txt")"

# usage
"$CLI" transmitir >/dev/null 2>&1; confere "uso: sem arquivo" 2 "$?"

fim
