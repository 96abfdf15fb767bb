#!/usr/bin/env bash
# Hostile text through the command line: quotes, SQL, format directives,
# control characters, 10 000 characters, invalid UTF-8, Windows-1252 bytes.
# Each value is stored as typed (cut to the field's size) or refused with its
# message; never a database error (exit 4), never a crash, never a hang; the
# database keeps its tables and passes its integrity check.
source "$(dirname "$0")/apoio/comum.sh"
v() { timeout 60 "$CLI" --pasta "$tmp/p" "$@"; }
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
C=11222333000181
v nova --cnpj $C --enquadramento me --criterio caixa >/dev/null 2>&1
confere "nova" 0 "$?"

longo=$(printf 'A%.0s' $(seq 1 10000))
valores=(
  "O'REILLY \"ASPAS\" LTDA"
  "'; DROP TABLE DECLARACAO; --"
  "%s%n%x%p LTDA"
  $'LINHA\rCR\tTAB\x01\x1b[31m'
  "$longo"
  $'INV\xff\xfe\xc3 UTF8'
  $'CP1252 \xe7\xe3\x80'
  "ROBERT'); DELETE FROM DECLARACAO; --"
)
for i in "${!valores[@]}"; do
  val=${valores[$i]}
  err=$(v cadastro --cnpj $C --campo No_Nome_Empresarial --valor "$val" 2>&1 >/dev/null); rc=$?
  case "$rc" in
    0)
      guardado=$(sql "SELECT No_Nome_Empresarial FROM DECLARACAO WHERE Nu_CNPJ = '$C'")
      # stored as given, cut to the field's size
      case "$val" in
        "$guardado"*) passou=$((passou + 1)) ;;
        *) echo "FALHOU: valor $i: guardado [$guardado] não é o começo do digitado"; falhas=$((falhas + 1)) ;;
      esac ;;
    1) contem "valor $i: recusa com a mensagem do campo" "$err" "Nome Empresarial" ;;
    *) echo "FALHOU: valor $i: saída $rc: $err"; falhas=$((falhas + 1)) ;;
  esac
  # form 06: a partner's name through the row rules
  err=$(v linha --cnpj $C --ficha 06 --incluir --campo cpf --valor 11144477735 --campo nome --valor "$val" 2>&1 >/dev/null); rc=$?
  case "$rc" in
    0 | 1) passou=$((passou + 1)) ;;
    *) echo "FALHOU: sócio $i: saída $rc: $err"; falhas=$((falhas + 1)) ;;
  esac
  v linha --cnpj $C --ficha 06 --excluir 1 >/dev/null 2>&1
  # a value of an amount field and a CNPJ of a command
  rc=0; v ficha --cnpj $C --ficha 04A --linha 01 --valor "$val" --mes 1 >/dev/null 2>&1 || rc=$?
  confere "valor $i na ficha 04A: recusado" 1 "$rc"
  rc=0; v verificar --cnpj "$val" >/dev/null 2>&1 || rc=$?
  [ "$rc" -ne 4 ] && [ "$rc" -lt 128 ] && passou=$((passou + 1)) || { echo "FALHOU: verificar --cnpj $i: $rc"; falhas=$((falhas + 1)); }
done

confere "tabela DECLARACAO intacta" 1 "$(sql "SELECT COUNT(*) FROM DECLARACAO")"
confere "integridade" ok "$(sql "PRAGMA integrity_check")"
v listar >/dev/null 2>&1
confere "listar depois" 0 "$?"
fim
