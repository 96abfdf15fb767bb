#!/usr/bin/env bash
# Makes the bash completion of velt2008-cli: the words the program itself
# gives (velt2008-cli completar) followed by the completion function.
# Usage: gera_completar.sh VELT2008-CLI BANCO FUNCAO SAIDA
set -euo pipefail
cli=$1 banco=$2 funcao=$3 saida=$4
{
  echo "# velt2008-cli(1) completion"
  echo "declare -gA _velt2008_opcoes=() _velt2008_campos=()"
  QT_QPA_PLATFORM=offscreen "$cli" completar --banco "$banco"
  echo
  cat "$funcao"
} > "$saida.tmp"
mv "$saida.tmp" "$saida"
