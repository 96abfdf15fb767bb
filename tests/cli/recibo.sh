#!/usr/bin/env bash
# velt2008-cli recibo: a declaration made, filled and written through the command
# line, a receipt file left beside it as a delivery leaves it, and the receipt
# printed to PDF (with the penalty notice of a late delivery); without a receipt,
# with a damaged one or with a renamed declaration the command refuses with the
# message and exit 1.
source "$(dirname "$0")/apoio/comum.sh"
RECIBO="$VELT_BIN/velt-teste-recibo"
C=11222333000181
v() { "$CLI" --pasta "$tmp/p" "$@"; }
texto() { pdftotext -layout "$1" - 2>/dev/null; }

v nova --cnpj $C --enquadramento me --criterio caixa >/dev/null 2>&1
confere "nova" 0 "$?"
v cadastro --cnpj $C --campo No_Nome_Empresarial --valor "CONFECÇÕES EXEMPLO LTDA" --campo Co_Natureza_Juridica \
  --valor 206-2 --campo Co_Tipo_Logradouro --valor RUA --campo No_Logradouro --valor "DAS FLORES" --campo Nu_Numero \
  --valor 100 --campo No_Bairro --valor CENTRO --campo Co_Municipio --valor "SAO PAULO" --campo Co_UF_Logradouro \
  --valor SP --campo Nu_CEP_UF_Logradouro --valor 01001-000 >/dev/null 2>&1
confere "ficha 02" 0 "$?"
v cadastro --cnpj $C --campo No_Representante --valor "JOSÉ DA SILVA" --campo Nu_CPF_Representante \
  --valor 111.444.777-35 --campo Nu_DDD_Telefone_Representante --valor 11 --campo Nu_Telefone_Representante \
  --valor 32224444 --campo No_Responsavel --valor "MARIA SOUZA" --campo Nu_CPF_Responsavel --valor 52998224725 \
  >/dev/null 2>&1
confere "ficha 03" 0 "$?"
v linha --cnpj $C --ficha 06 --incluir --campo cpf --valor 11144477735 --campo nome --valor 'JOSÉ DA SILVA' \
  --campo percentual --valor 100 >/dev/null 2>&1
confere "sócio" 0 "$?"
for m in 1 2 3; do
  v ficha --cnpj $C --ficha 04A --linha 01 --valor 12.345,67 --mes $m >/dev/null 2>&1 || echo "FALHOU: mês $m"
done
dec=$(v gravar --cnpj $C 2>/dev/null); rc=$?
confere "gravar" 0 "$rc"
pasta=$(dirname "$dec")

# not delivered yet: no receipt file
err=$(v recibo "$dec" --pdf "$tmp/r.pdf" 2>&1 >/dev/null); rc=$?
confere "sem recibo: saída" 1 "$rc"
contem "sem recibo: mensagem" "$err" "101190: A declaração está gravada para entrega à KVB, mas ainda não tem recibo"
confere "sem recibo: sem PDF" "não" "$([ -e "$tmp/r.pdf" ] && echo sim || echo não)"

# delivered: the receipt with its delivery data and the twelve months
"$RECIBO" "$dec" >/dev/null
out=$(v recibo "$dec" --pdf "$tmp/r.pdf" 2>"$tmp/err"); rc=$?
confere "recibo: saída" 0 "$rc"
[ "$rc" -eq 0 ] || cat "$tmp/err"
confere "recibo: caminho" "$tmp/r.pdf" "$out"
t=$(texto "$tmp/r.pdf")
contem "recibo: título" "$t" "RECIBO DE ENTREGA DA"
contem "recibo: CNPJ" "$t" "CNPJ: 11.222.333/0001-81"
contem "recibo: nome" "$t" "CONFECCOES EXEMPLO LTDA"
contem "recibo: entrega" "$t" "em 2008/05/15 às 14:30:05"
contem "recibo: representante" "$t" "CPF: 111.444.777-35"
contem "recibo: março" "$t" "Março"
contem "recibo: dezembro" "$t" "Dezembro"
contem "recibo: receita" "$t" "12.345,67"
contem "recibo: número para retificar" "$t" "exigido este número de recibo:"
confere "recibo: sem notificação" 0 "$(echo "$t" | grep -c 'NOTIFICAÇÃO DE LANÇAMENTO')"
json=$(v --json recibo "$dec" --pdf "$tmp/r2.pdf" 2>/dev/null)
contem "json" "$json" "\"pdf\":\"$tmp/r2.pdf\",\"paginas\":1,"

# a write or a delivery killed on its way leaves its temporary file beside the
# declaration: the receipt is still read, and the left-overs are removed
rec=$(ls "$pasta"/*.REC)
cp "$dec" "$dec.tmp"; cp "$rec" "$rec.tmp"
v recibo "$dec" --pdf "$tmp/s.pdf" >/dev/null 2>"$tmp/err"; rc=$?
confere "sobras .tmp: saída" 0 "$rc"
[ "$rc" -eq 0 ] || cat "$tmp/err"
confere "sobras .tmp: removidas" "não" "$([ -e "$dec.tmp" ] || [ -e "$rec.tmp" ] && echo sim || echo não)"
mv "$rec" "$rec.tmp"
v gravar --cnpj $C --sim >/dev/null 2>"$tmp/err"
confere "sobra .REC.tmp: gravar de novo" 0 "$?"
confere "sobra .REC.tmp: removida" "não" "$([ -e "$rec.tmp" ] && echo sim || echo não)"
"$RECIBO" "$dec" >/dev/null

# a FIFO or a device named as a declaration or a receipt is refused at once
mkdir "$tmp/f"
mkfifo "$tmp/f/$(basename "$dec")"; ln -s /dev/zero "$tmp/f/$(basename "${dec%.DEC}").REC"
out=$(timeout 20 "$CLI" --pasta "$tmp/p" validar "$tmp/f/$(basename "$dec")" 2>&1); rc=$?
confere "FIFO .DEC: saída" 1 "$rc"
contem "FIFO .DEC: motivo" "$out" "não é um arquivo comum"
timeout 20 "$CLI" --pasta "$tmp/p" validar "$tmp/f/$(basename "${dec%.DEC}").REC" >/dev/null 2>&1; rc=$?
confere "dispositivo .REC: saída" 1 "$rc"

# a late delivery: the penalty notice follows on its own page; the receipt named by eight characters
rm "$pasta"/*.REC
"$RECIBO" "$dec" --oito --multa 2 15 >/dev/null
v recibo "$dec" --pdf "$tmp/m.pdf" >/dev/null 2>&1; confere "multa: saída" 0 "$?"
t=$(texto "$tmp/m.pdf")
contem "multa: aviso no recibo" "$t" "Esta declaração foi entregue fora de prazo."
contem "multa: notificação" "$t" "NOTIFICAÇÃO DE LANÇAMENTO"
contem "multa: modelo" "$t" "- MODELO II -"
contem "multa: percentual" "$t" "20%"
contem "multa: mínima" "$t" "= multa mínima:"
contem "multa: DARF" "$t" "Valor: 100,00"
confere "multa: duas páginas" 2 "$(pdfinfo "$tmp/m.pdf" | awk '/^Pages:/ {print $2}')"
cp "$tmp/r.pdf" "$tmp/m.pdf" "${VELT_RECIBO_PDF:-$tmp}/" 2>/dev/null

# a damaged receipt file: one character less on line 2
rec=$(ls "$pasta"/*.REC)
sed -i '2s/^.//' "$rec"
err=$(v recibo "$dec" --pdf "$tmp/d.pdf" 2>&1 >/dev/null); rc=$?
confere "danificado: saída" 1 "$rc"
contem "danificado: mensagem" "$err" "O arquivo de Complemento do Recibo está danificado."
rm "$rec"

# a declaration renamed after writing (and its folder with it): 900040
"$RECIBO" "$dec" >/dev/null
outro=99${C:2}-TRELMORA-2008-2007-ORIGI-SIMPLES-NORMAL
mkdir "$tmp/$outro"
cp "$dec" "$tmp/$outro/$outro.DEC"
cp "${dec%.DEC}.REC" "$tmp/$outro/$outro.REC"
err=$(v recibo "$tmp/$outro/$outro.DEC" --pdf "$tmp/x.pdf" 2>&1 >/dev/null); rc=$?
confere "renomeado: saída" 1 "$rc"
contem "renomeado: mensagem" "$err" "900040:"
# renamed to another branch of the company (the first eight digits agree): refused as by validar
filial=11222333000262${outro:14}
mkdir "$tmp/$filial"
cp "$dec" "$tmp/$filial/$filial.DEC"
cp "${dec%.DEC}.REC" "$tmp/$filial/$filial.REC"
err=$(v recibo "$tmp/$filial/$filial.DEC" --pdf "$tmp/x.pdf" 2>&1 >/dev/null); rc=$?
confere "outra filial: saída" 1 "$rc"
contem "outra filial: mensagem" "$err" "900040:"
err=$(v validar "$tmp/$filial/$filial.DEC" 2>&1 >/dev/null); rc=$?
confere "outra filial: validar" 1 "$rc"
contem "outra filial: validar, a mesma mensagem" "$err" "900040:"

# on the root of a removable drive the folder's name does not count
mkdir "$tmp/volume"
cp "$dec" "${dec%.DEC}.REC" "$tmp/volume/"
err=$(v recibo "$tmp/volume/$(basename "$dec")" --pdf "$tmp/x.pdf" 2>&1 >/dev/null); rc=$?
confere "unidade sem --unidade: saída" 1 "$rc"
contem "unidade sem --unidade: mensagem" "$err" "101205:"
v recibo "$tmp/volume/$(basename "$dec")" --unidade --pdf "$tmp/u.pdf" >/dev/null 2>&1
confere "unidade: saída" 0 "$?"

# a receipt file whose extension came in lower case from another system
mv "${dec%.DEC}.REC" "${dec%.DEC}.rec"
v recibo "$dec" --pdf "$tmp/l.pdf" >/dev/null 2>&1; confere "extensão .rec: saída" 0 "$?"

v recibo >/dev/null 2>&1; confere "uso: sem arquivo" 2 "$?"
fim
