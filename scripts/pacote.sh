#!/usr/bin/env bash
# Makes the Debian package from a build and checks it: its desktop entry,
# AppStream metadata, manual page and shell completion, lintian; then, as root
# and when velt2008 is not installed already, installs it (dpkg -i), runs the
# installed command line and the window started from the installed desktop
# entry under Xvfb, and removes it (dpkg -r), checking that nothing is left.
#
#   scripts/pacote.sh [--captura TELA.png] [--sem-instalar] [BUILD]   (BUILD: build)
#
# --captura keeps a picture of the window (needs xwd and netpbm).
set -euo pipefail
cd "$(dirname "$0")/.."
captura="" instalar=1 build=build
while [ $# -gt 0 ]; do
  case $1 in
    --captura) captura=$(realpath -m "$2"); shift 2 ;;
    --sem-instalar) instalar=0; shift ;;
    *) build=$1; shift ;;
  esac
done
falhas=0
falha() { echo "FALHOU: $*"; falhas=$((falhas + 1)); }
passo() { echo "== $*"; }

passo "pacote"
cmake --build "$build" -j"$(nproc)" --target velt2008 velt2008-cli velt2008-pdf korvex21 velt_pristino velt_instalacao velt_changelog
(cd "$build" && cpack -G DEB >/dev/null)
versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/velt2008_${versao}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "pacote $deb não foi feito"; exit 1; }
echo "$deb"
dpkg-deb -f "$deb" Package Version Section Depends

tmp=$(mktemp -d)
instalado=0
limpa() {
  [ "$instalado" -eq 1 ] && dpkg -r velt2008 >/dev/null 2>&1
  rm -rf "$tmp"
}
trap limpa EXIT
dpkg-deb -x "$deb" "$tmp/raiz"
r="$tmp/raiz/usr"

passo "entrada da área de trabalho e metadados AppStream"
desktop-file-validate "$r/share/applications/velt2008.desktop" || falha "desktop-file-validate"
appstreamcli validate --no-net "$r/share/metainfo/"*.metainfo.xml || falha "appstreamcli validate"
for t in scalable/apps/velt2008.svg 16x16/apps/velt2008.png 48x48/apps/velt2008.png 256x256/apps/velt2008.png; do
  [ -s "$r/share/icons/hicolor/$t" ] || falha "ícone $t ausente"
done

passo "manual e complementação"
manual=$(MANWIDTH=200 man -l "$r/share/man/man1/velt2008-cli.1.gz" 2>/dev/null)
completar="$r/share/bash-completion/completions/velt2008-cli"
# shellcheck disable=SC1090
comandos=$(bash -c 'source "$1"; echo "$_velt2008_comandos"' _ "$completar")
[ -n "$comandos" ] || falha "complementação sem comandos"
for c in $comandos; do
  grep -q "^ *$c\b" <<<"$manual" || falha "comando $c ausente do manual"
done
grep -q -- "--impressora" <<<"$manual" || falha "--impressora ausente do manual"
MANWIDTH=200 man -l "$r/share/man/man1/velt2008.1.gz" 2>/dev/null | grep -q -- "--pasta" || falha "manual velt2008"
# the words offered after some partial command lines
completa() {  # linha...
  bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _velt2008_cli velt2008-cli "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"; echo "${COMPREPLY[*]}"' _ "$completar" "$@"
}
if [ -r /usr/share/bash-completion/bash_completion ]; then
  while IFS='|' read -r linha espera; do
    # shellcheck disable=SC2086
    obtido=$(completa velt2008-cli $linha)
    [[ " $obtido " == *" $espera "* ]] || falha "complementar [$linha]: [$espera] ausente em [$obtido]"
  done <<'CASOS'
imp|imprimir
imprimir --impr|--impressora
recibo --|--pdf
ficha --ficha 04|04A
cadastro --campo No_Nome|No_Nome_Empresarial
linha --ficha 06 --campo c|cpf
--pasta /tmp pend|pendencias
CASOS
fi

passo "lintian"
lintian --display-info --show-overrides --fail-on error "$deb" || falha "lintian com erros"

if [ "$instalar" -eq 1 ] && [ "$(id -u)" -eq 0 ] && ! dpkg-query -W -f='${Status}' velt2008 2>/dev/null | grep -q installed; then
  passo "instalação"
  dpkg -i "$deb"
  instalado=1
  dpkg -L velt2008 > "$tmp/arquivos"
  export HOME="$tmp/casa" XDG_DATA_HOME="$tmp/casa/dados" XDG_CONFIG_HOME="$tmp/casa/config"
  export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
  unset VELT2008_TRANSVIA_INI VELT2008_PASTA
  mkdir -p "$HOME"
  /usr/bin/velt2008-cli --pasta "$tmp/x" inicializar || falha "velt2008-cli inicializar"
  [ -s "$tmp/x/VELT2008.mdb" ] || falha "pasta do programa sem VELT2008.mdb"
  [ "$(/usr/bin/velt2008-cli --version)" = "velt2008-cli $versao" ] || falha "velt2008-cli --version"
  [ -e /usr/share/mime/application/x-velt2008-declaracao.xml ] || falha "tipo MIME .DEC não registrado"
  grep -q "application/x-velt2008-copia=.*velt2008.desktop" /usr/share/applications/mimeinfo.cache ||
    falha "velt2008.desktop não abre .DBK"
  # the installed transmission settings name the installed stand-in library
  ini=$(sed -n 's/^Path=//p' /usr/share/velt2008/transvia.ini)
  [ -e "$ini/libkorvex21.so" ] || falha "transvia.ini instalado não aponta a biblioteca ($ini)"

  passo "janela pela entrada da área de trabalho"
  exec_linha=$(sed -n 's/^Exec=//p' /usr/share/applications/velt2008.desktop)
  exec_linha=${exec_linha//%f/}
  cat > "$tmp/janela.sh" <<JANELA
# shellcheck disable=SC2086
$exec_linha &
pid=\$!
for _ in \$(seq 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"VELT 2008' && break
  sleep 0.2
done
sleep 2
xwininfo -root -tree | grep '"VELT 2008' | head -3
if [ -n "$captura" ] && command -v xwd >/dev/null; then
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$captura"
fi
kill \$pid
wait \$pid 2>/dev/null || true
JANELA
  janelas=$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash "$tmp/janela.sh" 2>&1)
  echo "$janelas"
  grep -q '"VELT 2008' <<<"$janelas" || falha "a janela do programa não apareceu"
  [ -z "$captura" ] || echo "captura: $captura"

  passo "remoção"
  dpkg -r velt2008
  instalado=0
  dpkg-query -W -f='${Status}\n' velt2008 2>/dev/null | grep -q "config-files" && falha "dpkg -r deixou configuração"
  while read -r f; do
    case $f in /usr/share/velt2008* | /usr/lib/*/velt2008* | /usr/share/doc/velt2008* | /usr/bin/velt2008*)
      [ -e "$f" ] && falha "sobrou $f" ;;
    *) [ -f "$f" ] && falha "sobrou $f" ;;
    esac
  done < "$tmp/arquivos"
  [ -e /usr/share/velt2008/transvia.ini ] && falha "sobrou /usr/share/velt2008/transvia.ini"
  [ -e /usr/share/mime/application/x-velt2008-declaracao.xml ] && falha "tipo MIME ficou registrado"
else
  echo "== instalação não conferida (precisa de root e de velt2008 não instalado)"
fi

[ "$falhas" -eq 0 ] && echo "pacote conferido" || { echo "$falhas falhas"; exit 1; }
