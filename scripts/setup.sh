#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Idempotent and non-interactive; also makes the pt_BR.UTF-8 locale available.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build pkg-config mold python3
  libsqlitecpp-dev libsqlite3-dev sqlite3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n qt6-charts-dev libqt6charts6 libqt6opengl6-dev
  zlib1g-dev libsodium-dev libfmt-dev libcli11-dev nlohmann-json3-dev
  libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fontconfig locales
  xvfb xauth
  poppler-utils
  cups printer-driver-cups-pdf
  help2man librsvg2-bin desktop-file-utils appstream lintian dpkg-dev bash-completion man-db x11-utils
  clang libclang-rt-14-dev
)

faltando=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if [ ${#faltando[@]} -gt 0 ]; then
  echo "Instalando: ${faltando[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${faltando[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(pt_BR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen
  else
    $SUDO localedef -i pt_BR -f UTF-8 pt_BR.UTF-8
  fi
fi

# Independent CNPJ/CPF validator for the cross-check test (skipped when npm is unavailable).
raiz=$(cd "$(dirname "$0")/.." && pwd)
if command -v npm >/dev/null 2>&1 && [ ! -d "$raiz/tests/externo/node_modules/cpf-cnpj-validator" ]; then
  npm ci --prefix "$raiz/tests/externo" --no-audit --no-fund --loglevel=error ||
    echo "Aviso: validador externo não instalado; o teste cruzado será ignorado."
fi

# The settings file of the transmission program for the user who runs this
# script: the stand-in library libkorvex21.so is built beside the program in
# build/bin. An existing file (a real installation, or earlier set-up) is kept.
config=${XDG_CONFIG_HOME:-${HOME:+$HOME/.config}}
transvia_ini=${VELT2008_TRANSVIA_INI:-${config:+$config/transvia.ini}}
if [ -n "$transvia_ini" ] && [ ! -e "$transvia_ini" ]; then
  mkdir -p "$(dirname "$transvia_ini")"
  printf '[Transvia]\nPath=%s\nVersao=200712\n' "$raiz/build/bin" > "$transvia_ini.tmp.$$"
  mv "$transvia_ini.tmp.$$" "$transvia_ini"
  echo "Configuração do programa de transmissão gravada em $transvia_ini"
fi
