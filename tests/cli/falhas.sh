#!/usr/bin/env bash
# Exit codes of every command against the failures it can meet: a damaged
# database file, a form's table that cannot be read, a full disk and an input
# file or folder that is missing. 1 refused, 2 usage, 3 unanswered, 4 failure.
source "$(dirname "$0")/apoio/comum.sh"
C=11222333000181
"$CLI" --pasta "$tmp/base" importar "$VELT_FONTE/tests/golden/me_seis_meses/entrada.txt" --sim >/dev/null 2>&1
confere "importação de base" 0 "$?"
mkdir -p "$tmp/copias" "$tmp/entrega"
"$CLI" --pasta "$tmp/base" copia --cnpj $C --destino "$tmp/copias" >/dev/null 2>&1
dbk=$(find "$tmp/copias" -name '*.DBK' | head -1)
"$CLI" --pasta "$tmp/base" gravar --cnpj $C --sim --destino "$tmp/entrega" >/dev/null 2>&1
dec=$(find "$tmp/entrega" -name '*.DEC' | head -1)
[ -n "$dbk" ] && [ -n "$dec" ] || { echo "FALHOU: cópia e arquivo de base"; exit 1; }

# Each failure prepared on a fresh copy of the program folder $tmp/r.
prepara() {
  rm -rf "$tmp/r" "$tmp/saida"; cp -r "$tmp/base" "$tmp/r"; mkdir "$tmp/saida"
  case "$1" in
    arquivo) python3 -c "import sys; f=open(sys.argv[1],'r+b'); f.seek(4096); f.write(b'\xde\xad'*20000)" "$tmp/r/VELT2008.mdb" ;;
    tabela) sqlite3 "$tmp/r/VELT2008.mdb" "ALTER TABLE APURACAO_SIMPLES_04A RENAME TO sumiu" ;;
  esac
}
roda() {  # failure, command line
  if [ "$1" = disco ]; then
    (ulimit -f 8; eval "\"\$CLI\" --pasta \"\$tmp/r\" $2")
  else
    eval "\"\$CLI\" --pasta \"\$tmp/r\" $2"
  fi
}

n=0
while IFS='|' read -r falha esperado args; do
  [ -z "$falha" ] && continue
  case "$falha" in \#*) continue ;; esac
  prepara "$falha"
  roda "$falha" "$args" >/dev/null 2>"$tmp/err"; rc=$?
  confere "$falha: $args" "$esperado" "$rc"
  n=$((n + 1))
done <<CASOS
# a damaged database file: every command that opens it
arquivo|4|listar
arquivo|4|inicializar
arquivo|4|painel
arquivo|4|nova --cnpj 12345678000195 --enquadramento me --criterio caixa
arquivo|4|ficha --cnpj $C --ficha 04A --mostrar
arquivo|4|ficha --cnpj $C --ficha 04A --linha 01 --valor 5,00 --mes 3
arquivo|4|cadastro --cnpj $C --mostrar
arquivo|4|linha --cnpj $C --ficha 06 --listar
arquivo|4|verificar --cnpj $C
arquivo|4|gravar --cnpj $C --sim --destino "\$tmp/saida"
arquivo|4|imprimir --cnpj $C --pdf "\$tmp/saida/d.pdf"
arquivo|4|pendencias --cnpj $C --pdf "\$tmp/saida/p.pdf"
arquivo|4|copia --cnpj $C --destino "\$tmp/saida"
arquivo|4|restaurar "$dbk" --sim
arquivo|4|importar "$VELT_FONTE/tests/golden/me_seis_meses/entrada.txt" --sim
arquivo|4|comparar --cnpj $C --arquivo "$dec"
arquivo|4|lote verificar
arquivo|4|excluir --cnpj $C --sim
# a form's table that cannot be read: the commands that read the form fail,
# the others are not concerned
tabela|0|listar
tabela|0|cadastro --cnpj $C --mostrar
tabela|0|linha --cnpj $C --ficha 06 --listar
tabela|4|painel
tabela|4|ficha --cnpj $C --ficha 04A --mostrar
tabela|4|ficha --cnpj $C --ficha 04A --linha 01 --valor 5,00 --mes 3
tabela|4|verificar --cnpj $C
tabela|4|gravar --cnpj $C --sim --destino "\$tmp/saida"
tabela|4|imprimir --cnpj $C --pdf "\$tmp/saida/d.pdf"
tabela|4|pendencias --cnpj $C --pdf "\$tmp/saida/p.pdf"
tabela|4|copia --cnpj $C --destino "\$tmp/saida"
tabela|4|comparar --cnpj $C --arquivo "$dec"
tabela|4|lote verificar
# a full disk (a file-size limit): every command that writes
disco|4|nova --cnpj 12345678000195 --enquadramento me --criterio caixa
disco|4|cadastro --cnpj $C --campo No_Bairro --valor "BAIRRO NOVO"
disco|4|importar "$VELT_FONTE/tests/golden/me_seis_meses/entrada.txt" --sim
disco|4|restaurar "$dbk" --sim
disco|4|lote gravar --destino "\$tmp/saida"
disco|4|pendencias --cnpj $C --pdf "\$tmp/saida/p.pdf"
# a missing input file or folder, or a destination that cannot be written
ausente|4|importar "\$tmp/nao-existe.txt" --sim
ausente|4|restaurar "\$tmp/nao-existe.DBK" --sim
ausente|4|validar "\$tmp/nao-existe.DEC"
ausente|4|validar "\$tmp/nao-existe.REC"
ausente|4|transmitir "\$tmp/nao-existe.DEC"
ausente|4|comparar --cnpj $C --arquivo "\$tmp/nao-existe.DEC"
ausente|4|lote importar "\$tmp/nao-existe"
ausente|4|gravar --cnpj $C --sim --destino "\$tmp/nao-existe/sub"
ausente|4|imprimir --cnpj $C --pdf "\$tmp/nao-existe/d.pdf"
ausente|4|copia --cnpj $C --destino /proc/nao-pode --sim
# the same question with nobody to answer it
ausente|3|copia --cnpj $C --destino /proc/nao-pode
CASOS
[ "$n" -gt 40 ] || confere "casos lidos" "mais de 40" "$n"
fim
