# A private print server for the printing tests (sourced, not run): cupsd on a
# socket of its own in $CUPS_PASTA, with one cups-pdf queue whose PDF files land
# in $CUPS_PASTA/saida. Gives `cups_inicia FILA` (a name unique to the run) (exit 77 with the reason when the
# server cannot run here) and `cups_para` (also run at exit by the caller's trap).
# Needs root: the cups-pdf backend refuses to run otherwise.

cups_inicia() {  # fila
  local fila=$1
  CUPSD=${CUPSD:-/usr/sbin/cupsd}
  PPD=${PPD_CUPS_PDF:-/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd}
  [ "$(id -u)" -eq 0 ] || { echo "SKIP: o cupsd privado e o cups-pdf precisam de root"; exit 77; }
  [ -x "$CUPSD" ] || { echo "SKIP: cupsd ausente (pacote cups)"; exit 77; }
  [ -x /usr/lib/cups/backend/cups-pdf ] && [ -r "$PPD" ] ||
    { echo "SKIP: cups-pdf ausente (pacote printer-driver-cups-pdf)"; exit 77; }
  command -v lpadmin >/dev/null || { echo "SKIP: lpadmin ausente (pacote cups-client)"; exit 77; }

  CUPS_PASTA=$(mktemp -d /tmp/velt-cups.XXXXXX)
  chmod 755 "$CUPS_PASTA"
  mkdir -p "$CUPS_PASTA"/{etc/ppd,spool/tmp,cache,estado,log,saida,pdf-spool}
  chmod 1777 "$CUPS_PASTA/saida"
  export CUPS_SERVER="$CUPS_PASTA/cups.sock"
  cat > "$CUPS_PASTA/etc/cupsd.conf" <<CONF
LogLevel ${CUPS_LOGLEVEL:-warn}
Listen $CUPS_SERVER
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$CUPS_PASTA/etc/cups-files.conf" <<CONF
ServerRoot $CUPS_PASTA/etc
RequestRoot $CUPS_PASTA/spool
TempDir $CUPS_PASTA/spool/tmp
CacheDir $CUPS_PASTA/cache
StateDir $CUPS_PASTA/estado
AccessLog $CUPS_PASTA/log/access_log
ErrorLog $CUPS_PASTA/log/error_log
PageLog $CUPS_PASTA/log/page_log
SystemGroup root
CONF
  # The queue's own cups-pdf settings: the backend reads /etc/cups/cups-pdf-<name>.conf
  # (a fixed folder), so the name is unique and the file goes with the server.
  CUPS_PDF_CONF=/etc/cups/cups-pdf-$fila.conf
  [ -d /etc/cups ] || { echo "SKIP: /etc/cups ausente"; cups_para; exit 77; }
  cat > "$CUPS_PDF_CONF" <<CONF
Out $CUPS_PASTA/saida
AnonDirName $CUPS_PASTA/saida
Spool $CUPS_PASTA/pdf-spool
Log $CUPS_PASTA/log
Grp root
LogType 3
CONF
  "$CUPSD" -f -c "$CUPS_PASTA/etc/cupsd.conf" -s "$CUPS_PASTA/etc/cups-files.conf" \
    >"$CUPS_PASTA/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  local i
  for i in $(seq 50); do
    [ -S "$CUPS_SERVER" ] && lpstat -r >/dev/null 2>&1 && break
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.1
  done
  if ! lpstat -r >/dev/null 2>&1; then
    echo "SKIP: o cupsd privado não iniciou: $(cat "$CUPS_PASTA/log/cupsd.out" "$CUPS_PASTA/log/error_log" 2>/dev/null | tail -3)"
    cups_para
    exit 77
  fi
  # pdftocairo keeps the text of the pages readable in the PDF the queue writes
  lpadmin -p "$fila" -v "cups-pdf:/$fila" -P "$PPD" -o pdftops-renderer-default=pdftocairo -E 2>/dev/null ||
    { echo "lpadmin falhou"; cups_para; exit 1; }
}

# Waits until the queue has no pending job and the PDF files are written; 1 on timeout.
cups_espera() {  # quantos
  local i
  for i in $(seq 300); do
    [ -z "$(lpstat -o 2>/dev/null)" ] && [ "$(find "$CUPS_PASTA/saida" -name '*.pdf' | wc -l)" -ge "$1" ] && return 0
    sleep 0.2
  done
  return 1
}

cups_para() {
  if [ -n "${CUPSD_PID:-}" ]; then
    kill "$CUPSD_PID" 2>/dev/null && wait "$CUPSD_PID" 2>/dev/null
    CUPSD_PID=
  fi
  [ -n "${CUPS_PDF_CONF:-}" ] && rm -f "$CUPS_PDF_CONF"
  [ -n "${CUPS_PASTA:-}" ] && rm -rf "$CUPS_PASTA"
  CUPS_PASTA= CUPS_PDF_CONF=
}
