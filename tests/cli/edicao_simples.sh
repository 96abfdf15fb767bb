#!/usr/bin/env bash
# A change of January in the golden ME declaration (30.000,00 a month, January
# to June) through `ficha`: every later month follows at once (February's
# 120.000,00 accumulated takes 5 %); typed back, the declaration verifies
# without rate warnings and is written byte for byte as the golden file, which
# the window test of the same edits (test_desfazer) writes too. Then rows left
# stale in the database (January changed, the later months not recomputed) are
# recomputed before writing: the file carries the law's figures.
source "$(dirname "$0")/apoio/comum.sh"
caso="$VELT_FONTE/tests/golden/me_seis_meses"
v() { "$CLI" --pasta "$tmp/p" "$@"; }
sql() { sqlite3 "$tmp/p/VELT2008.mdb" "$1"; }
esperado=$(ls "$caso"/*.DEC)

chave=$(v --sim --json importar "$caso/entrada.txt" 2>/dev/null |
        sed -n 's/^{"importada":true,"declaracao":\([0-9]*\),.*/\1/p')
confere "importada" "sim" "$([ -n "$chave" ] && echo sim || echo não)"
linha() { v ficha --declaracao "$chave" --ficha 04A --mostrar 2>/dev/null | grep "^$1\." | tr -s ' ' | sed 's/^[^ ]* [^0-9]*//'; }

v ficha --declaracao "$chave" --ficha 04A --linha 02 --valor 90.000,00 --mes 1 >/dev/null 2>&1
confere "janeiro mudado" 0 "$?"
confere "percentuais com janeiro 90.000,00" "4,00 % 5,00 % 5,40 % 5,40 % 5,40 % 5,40 %" "$(linha 08)"
confere "simples com janeiro 90.000,00" "3.600,00 1.500,00 1.620,00 1.620,00 1.620,00 1.620,00" "$(linha 09)"
confere "gravado: fevereiro" "50000|15000000" "$(sql "SELECT Linha_08, Linha_09 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = $chave AND In_Mes = 2")"

v ficha --declaracao "$chave" --ficha 04A --linha 02 --valor 30.000,00 --mes 1 >/dev/null 2>&1
confere "janeiro de volta" 0 "$?"
confere "simples pela lei" "900,00 900,00 1.200,00 1.500,00 1.620,00 1.620,00" "$(linha 09)"
out=$(v --sim verificar --declaracao "$chave" 2>&1)
case "$out" in *000530*|*"percentual informado difere"*) confere "sem aviso de percentual" "nenhum" "$out" ;; *) confere "sem aviso de percentual" 0 0 ;; esac
escrito=$(v --sim gravar --declaracao "$chave" 2>/dev/null)
confere "idêntica à do golden" 0 "$(cmp -s "$escrito" "$esperado"; echo $?)"

# January raised in the stored rows only, as an older version's window left it
# (amounts are stored in ten-thousandths)
sql "UPDATE APURACAO_SIMPLES_04A SET Linha_02 = 900000000, Linha_03 = 900000000, Linha_05 = 900000000, Linha_08 = 40000, Linha_09 = 36000000
     WHERE In_Declaracao = $chave AND In_Mes = 1"
rm -rf "$(dirname "$escrito")"
escrito=$(v --sim gravar --declaracao "$chave" 2>/dev/null)
confere "gravada sobre linhas velhas" "sim" "$([ -f "$escrito" ] && echo sim || echo não)"
r04=$(grep -a '^R0402' "$escrito" | cut -c1-400)
contem "fevereiro no arquivo: 5 %" "$r04" "0000000000050000000000150000"
confere "gravado depois: fevereiro" "50000|15000000" "$(sql "SELECT Linha_08, Linha_09 FROM APURACAO_SIMPLES_04A WHERE In_Declaracao = $chave AND In_Mes = 2")"
fim
