#!/usr/bin/env bash
# The golden ME declaration (one partner, 1.500,00 paid) edited form by form
# from the command line: a partner (06) reaches form 07's line 05 as stored at once, and follows its
# change and deletion; form 07 typed; the company's district (02) changed;
# January of 04A changed and typed back. The file written is byte for byte the
# one the window test of the same edits (test_desfazer) writes.
source "$(dirname "$0")/apoio/comum.sh"
caso="$VELT_FONTE/tests/golden/me_seis_meses"
v() { "$CLI" --pasta "$tmp/p" "$@"; }
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
esperado=$(ls "$caso"/editada/*.DEC)

chave=$(v --sim --json importar "$caso/entrada.txt" 2>/dev/null |
        sed -n 's/^{"importada":true,"declaracao":\([0-9]*\),.*/\1/p')
confere "importada" "sim" "$([ -n "$chave" ] && echo sim || echo não)"
# amounts are stored in ten-thousandths
l07() { sql "SELECT Linha_05 FROM DADOS_SIMPLES WHERE In_Declaracao = $chave"; }
socio() { v linha --declaracao "$chave" --ficha 06 "$@" >/dev/null 2>&1; }

socio --incluir --campo cpf --valor 12345678909 --campo nome --valor "ANA SOUZA" --campo percentual --valor 0 \
  --campo tributaveis --valor 1.000,00 --campo isentos --valor 234,56
confere "sócio incluído" 0 "$?"
confere "ficha 07 linha 05 gravada" "27345600" "$(l07)"
socio --incluir --campo cpf --valor 98765432100 --campo nome --valor "BRUNO LIMA" --campo percentual --valor 0 \
  --campo tributaveis --valor 500,00
confere "com o segundo sócio" "32345600" "$(l07)"
socio --alterar 3 --campo tributaveis --valor 700,00
confere "rendimento alterado" "34345600" "$(l07)"
v --sim linha --declaracao "$chave" --ficha 06 --excluir 3 >/dev/null 2>&1
confere "sócio excluído" "27345600" "$(l07)"

v ficha --declaracao "$chave" --ficha 07 --linha 01 --valor 5.000,00 >/dev/null 2>&1
confere "ficha 07 digitada" 0 "$?"
v cadastro --declaracao "$chave" --campo No_Bairro --valor "JARDIM NOVO" >/dev/null 2>&1
confere "bairro" 0 "$?"
v ficha --declaracao "$chave" --ficha 04A --linha 02 --valor 90.000,00 --mes 1 >/dev/null 2>&1
v ficha --declaracao "$chave" --ficha 04A --linha 02 --valor 30.000,00 --mes 1 >/dev/null 2>&1
confere "janeiro de volta" "30000|9000000" "$(sql "SELECT Linha_08, Linha_09 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = $chave AND In_Mes = 2")"

out=$(v --sim verificar --declaracao "$chave" 2>&1)
case "$out" in *"percentual informado difere"*) confere "sem aviso de percentual" "nenhum" "$out" ;; esac
escrito=$(v --sim gravar --declaracao "$chave" 2>"$tmp/gravar.err") || cat "$tmp/gravar.err" >&2
if [ -n "${VELT_GOLDEN_GERA:-}" ]; then
  mkdir -p "$caso/editada" && cp "$escrito" "$caso/editada/"
  echo "gerado: $caso/editada/$(basename "$escrito")"
  exit 0
fi
confere "idêntica à esperada" 0 "$(cmp -s "$escrito" "$esperado"; echo $?)"
fim
