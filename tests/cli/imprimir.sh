#!/usr/bin/env bash
# velt2008-cli imprimir, pendencias and importar --pdf: the printed pages as PDF
# files whose text can be read back.
source "$(dirname "$0")/apoio/comum.sh"
FIXTURE="$VELT_FONTE/tests/core/import/arquivos/completa.txt"
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
texto() { pdftotext -layout "$1" - 2>/dev/null; }

"$CLI" --pasta "$tmp/p" inicializar >/dev/null 2>&1
"$CLI" --pasta "$tmp/p" importar "$FIXTURE" >/dev/null 2>&1 || { echo "importar falhou"; exit 1; }
cnpj=$(sql 'SELECT Nu_CNPJ FROM DECLARACAO')
decl=$(sql 'SELECT In_Declaracao FROM DECLARACAO')
sql "UPDATE DIRIGENTES_SOCIOS_TITULAR SET Va_Lucro = 16200000 WHERE N = 1"  # ten-thousandths

# the whole declaration
out=$("$CLI" --pasta "$tmp/p" imprimir --cnpj "$cnpj" --pdf "$tmp/d.pdf" 2>/dev/null); rc=$?
confere "completa: saída" 0 "$rc"
confere "completa: caminho" "$tmp/d.pdf" "$out"
t=$(texto "$tmp/d.pdf")
contem "completa: bloco de título" "$t" "VELT 2008 - SIMPLES"
contem "completa: CNPJ" "$t" "CNPJ: ${cnpj:0:2}.${cnpj:2:3}.${cnpj:5:3}/${cnpj:8:4}-${cnpj:12:2}"
contem "completa: página 2" "$t" "VELT 2008 Pag.2"
contem "completa: valor" "$t" "1.620,00"
for legenda in "Situação da Declaração:" "Nome Empresarial:" "DADOS DO RESPONSÁVEL PELO PREENCHIMENTO" \
  "Discriminação" "Percentual s/ o Capital Social" "Total Rendimentos"; do
  contem "completa: $legenda" "$t" "$legenda"
done
out=$("$CLI" --pasta "$tmp/p" --json imprimir --declaracao "$decl" --pdf "$tmp/d2.pdf" 2>/dev/null)
contem "json" "$out" "\"declaracao\":$decl,\"pdf\":\"$tmp/d2.pdf\",\"paginas\":"

# one folder, one form
"$CLI" --pasta "$tmp/p" imprimir --declaracao "$decl" --pastas "Informações" --pdf "$tmp/i.pdf" >/dev/null 2>&1
t=$(texto "$tmp/i.pdf")
contem "Informações: página 1" "$t" "VELT 2008 Pag.1"
naotem=$(echo "$t" | grep -c "VELT 2008 - SIMPLES")
confere "Informações: sem bloco de título" 0 "$naotem"
"$CLI" --pasta "$tmp/p" imprimir --declaracao "$decl" --ficha 06 --pdf "$tmp/f.pdf" >/dev/null 2>&1
t=$(texto "$tmp/f.pdf")
contem "ficha 06" "$t" "1.620,00"
confere "ficha 06: uma ficha" 0 "$(echo "$t" | grep -c 'Discriminação')"

# wrong choices
"$CLI" --pasta "$tmp/p" imprimir --declaracao "$decl" --pastas Outra --pdf "$tmp/x.pdf" >/dev/null 2>&1
confere "pasta desconhecida: saída" 2 "$?"
"$CLI" --pasta "$tmp/p" imprimir --declaracao "$decl" --ficha 99 --pdf "$tmp/x.pdf" >/dev/null 2>&1
confere "ficha desconhecida: saída" 1 "$?"
"$CLI" --pasta "$tmp/p" imprimir --declaracao "$decl" --pdf "$tmp/nao/existe/x.pdf" >/dev/null 2>&1
confere "pasta do PDF inexistente: saída" 4 "$?"
# a PDF file or a printer, one of them
for destino in "" "--pdf $tmp/x.pdf --impressora FILA"; do
  # shellcheck disable=SC2086
  "$CLI" --pasta "$tmp/p" imprimir --declaracao "$decl" $destino >/dev/null 2>&1
  confere "destino [$destino]: saída" 2 "$?"
done
confere "destino: nada gravado" "não" "$([ -e "$tmp/x.pdf" ] && echo sim || echo não)"

# the pending-items report
"$CLI" --pasta "$tmp/p" pendencias --declaracao "$decl" --pdf "$tmp/pend.pdf" >/dev/null 2>&1
t=$(texto "$tmp/pend.pdf")
contem "pendências: título" "$t" "RELATÓRIO DE VERIFICAÇÃO DE PENDÊNCIAS DA VELT 2008"
contem "pendências: totais" "$t" "TOTAL DE ERROS = "

# the import error report of an import with errors
LC_ALL=C sed '11s/^\(.\{28\}\)023/\1105/' "$FIXTURE" > "$tmp/pais.txt"
"$CLI" --pasta "$tmp/p" --sim importar "$tmp/pais.txt" --pdf "$tmp/imp.pdf" >/dev/null 2>&1
t=$(texto "$tmp/imp.pdf")
contem "importação: título" "$t" "RELAÇÃO DE ERROS DA IMPORTAÇÃO DO VELT 2008"
contem "importação: registro" "$t" "Registro 00011 - "
contem "importação: contagem" "$t" "ERROS = 1"
fim
