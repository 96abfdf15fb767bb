#!/usr/bin/env bash
# Printing through the print system: a private cupsd with a cups-pdf queue;
# velt2008-cli prints the declaration, the pending-items report and the
# receipt on it (--impressora), and the text of the PDF files the queue wrote
# is read back. Skipped (77) with the reason when cupsd cannot run here.
source "$VELT_FONTE/tests/cli/apoio/comum.sh"
source "$(dirname "$0")/cupsd_privado.sh"
trap 'cups_para; rm -rf "$tmp"' EXIT
trap 'exit 1' TERM INT
FILA=VELT_TESTE_$$
cups_inicia "$FILA"

v() { "$CLI" --pasta "$tmp/p" "$@"; }
texto() { pdftotext -layout "$1" - 2>/dev/null; }
v inicializar >/dev/null 2>&1
decl=1
insere_gravavel "$tmp/p/VELT2008.mdb" $decl 11222333000181 'CONFECÇÕES EXEMPLO LTDA'
dec=$(v gravar --declaracao $decl 2>/dev/null) || { echo "gravar falhou"; exit 1; }
"$VELT_BIN/velt-teste-recibo" "$dec" >/dev/null

out=$(v imprimir --declaracao "$decl" --impressora "$FILA" 2>"$tmp/err"); rc=$?
confere "declaração: saída" 0 "$rc"
[ "$rc" -eq 0 ] || cat "$tmp/err"
confere "declaração: impressora" "$FILA" "$out"
out=$(v --json pendencias --declaracao "$decl" --impressora "$FILA" 2>/dev/null)
contem "pendências: json" "$out" "\"impressora\":\"$FILA\",\"paginas\":"
out=$(v recibo "$dec" --impressora "$FILA" 2>"$tmp/err"); rc=$?
confere "recibo: saída" 0 "$rc"
[ "$rc" -eq 0 ] || cat "$tmp/err"

cups_espera 3 || { echo "FALHOU: a fila não gravou os três PDF"; lpstat -o; tail -5 "$CUPS_PASTA/log/error_log"; exit 1; }
t=""
for f in "$CUPS_PASTA"/saida/*.pdf; do t+=$(texto "$f"); done
contem "declaração impressa" "$t" "VELT 2008 - SIMPLES"
contem "declaração: página 2" "$t" "VELT 2008 Pag.2"
contem "pendências impressas" "$t" "RELATÓRIO DE VERIFICAÇÃO DE PENDÊNCIAS DA VELT 2008"
contem "recibo impresso" "$t" "RECIBO DE ENTREGA DA"

# a queue the system does not have: failure exit naming the queues it has (the
# list the print dialog shows)
err=$(v imprimir --declaracao "$decl" --impressora NAO_EXISTE 2>&1 >/dev/null); rc=$?
confere "impressora desconhecida: saída" 4 "$rc"
contem "impressora desconhecida: mensagem" "$err" "Impressora não encontrada: NAO_EXISTE (impressoras: $FILA)."
fim
