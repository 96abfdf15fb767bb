#!/usr/bin/env bash
# Makes the manual pages velt2008(1) and velt2008-cli(1) from the programs'
# own help (help2man), the command line's page with the help of every command.
# Usage: gera_manuais.sh VERSAO VELT2008 VELT2008-CLI PASTA
set -euo pipefail
versao=$1 janelas=$2 cli=$3 pasta=$4
fonte=$(cd "$(dirname "$0")" && pwd)
export QT_QPA_PLATFORM=offscreen
# section titles in Portuguese when the locale is there (scripts/setup.sh makes it)
idioma=()
if locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
  idioma=(--locale=pt_BR.UTF-8)
else
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
fi
mkdir -p "$pasta"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# roff text: a leading dot or apostrophe and backslashes made literal
roff() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }

# The help of each command, one subsection each.
{
  cat "$fonte/manual_cli.h2m"
  echo "[COMANDOS]"
  comandos=$("$cli" --help | sed -n '/^Comandos:/,$ s/^  \([a-z][a-z0-9-]*\) .*/\1/p')
  for c in $comandos; do
    echo ".SS $c"
    echo ".nf"
    "$cli" "$c" --help | roff
    echo ".fi"
  done
} > "$tmp/cli.h2m"

# The name line goes in through the include file: help2man would encode an
# accented --name twice.
h2m() {  # programa nome include saida
  local nome
  nome=$(basename "$1")
  printf '[%s]\n%s \\- %s\n\n' "$(titulo_nome)" "$nome" "$2" | cat - "$3" > "$tmp/$4.h2m"
  help2man "${idioma[@]}" --no-info --section=1 --version-string="$versao" --include="$tmp/$4.h2m" \
    --output="$tmp/$4" "$1"
  gzip -9n -c "$tmp/$4" > "$pasta/$4.gz"
}
titulo_nome() { [ ${#idioma[@]} -gt 0 ] && echo NOME || echo NAME; }
h2m "$cli" "linha de comando do VELT 2008 \\- Declaração Simplificada da Pessoa Jurídica \\- Simples" \
  "$tmp/cli.h2m" velt2008-cli.1
h2m "$janelas" "VELT 2008 \\- Declaração Simplificada da Pessoa Jurídica \\- Simples" \
  "$fonte/manual_janelas.h2m" velt2008.1
