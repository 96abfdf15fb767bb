#!/usr/bin/env bash
# Golden declarations: each tests/golden/<case>/entrada.txt imported into an
# empty program folder and written again must give the .DEC kept beside it.
source "$(dirname "$0")/apoio/comum.sh"
raiz="$VELT_FONTE/tests/golden"

for caso in "$raiz"/*/; do
  nome=$(basename "$caso")
  pasta="$tmp/$nome"
  chave=$("$CLI" --pasta "$pasta" --sim --json importar "$caso/entrada.txt" 2>/dev/null |
          sed -n 's/^{"importada":true,"declaracao":\([0-9]*\),.*/\1/p')
  confere "$nome: importada" "sim" "$([ -n "$chave" ] && echo sim || echo não)"
  [ -n "$chave" ] || continue
  escrito=$("$CLI" --pasta "$pasta" --sim gravar --declaracao "$chave" 2>/dev/null)
  confere "$nome: gravada" "sim" "$([ -f "$escrito" ] && echo sim || echo não)"
  [ -f "$escrito" ] || continue
  esperado="$caso/$(basename "$escrito")"
  if [ "${VELT_GOLDEN_GERA:-0}" = 1 ]; then cp "$escrito" "$esperado"; fi
  if cmp -s "$escrito" "$esperado"; then
    confere "$nome: idêntica" 0 0
  else
    confere "$nome: idêntica" "$(basename "$esperado")" "diferente ou ausente"
    diff <(tr -d '\r' <"$esperado") <(tr -d '\r' <"$escrito") | head -20
  fi
done
fim
