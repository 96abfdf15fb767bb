#!/bin/bash
# A copy of the core with a layer broken on purpose must not build: an include of
# a later layer, spelled any of the usual ways and added after configuring, does
# not compile, and a link to a later layer does not configure. The untouched copy
# builds the same object, so each failure is the broken line's.
#   VELT_FONTE=<source tree> VELT_CXX=<compiler> bash copia_quebrada.sh
set -euo pipefail
: "${VELT_FONTE:?}" "${VELT_CXX:?}"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src"
cp -r "$VELT_FONTE/src/core" "$tmp/src/"
cp -r "$VELT_FONTE/cmake" "$tmp/"
mkdir -p "$tmp/dados/tabelas"
cp "$VELT_FONTE/dados/tabelas/CB_MENSAGENS.csv" "$tmp/dados/tabelas/"
cat > "$tmp/CMakeLists.txt" <<'FIM'
cmake_minimum_required(VERSION 3.25)
project(copia_camadas LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
include(cmake/dependencias_core.cmake)
add_subdirectory(src/core)
velt_confere_ligacoes()
FIM

configura() {
    cmake -S "$tmp" -B "$tmp/b" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
          -DCMAKE_CXX_COMPILER="$VELT_CXX" -DCMAKE_CXX_COMPILER_LAUNCHER= > "$tmp/log" 2>&1
}
falha=0
erro() { echo "FALHOU: $*"; falha=1; }

configura || { cat "$tmp/log"; echo "FALHOU: a cópia intacta não configura"; exit 1; }
vitima=$tmp/src/core/calc/percentual.cpp
original=$(cat "$vitima")
objeto=$(ninja -C "$tmp/b" -t targets all | grep -o '^[^:]*velt_calc\.dir/[^:]*/percentual\.cpp\.o' | head -1)
[[ -n $objeto ]] || { echo "FALHOU: objeto de calc/percentual.cpp não encontrado"; exit 1; }
ninja -C "$tmp/b" "$objeto" > "$tmp/log" 2>&1 || { cat "$tmp/log"; echo "FALHOU: a cópia intacta não compila"; exit 1; }

# Each spelling of an include of shell/ (above calc/), added after configuring.
while IFS= read -r linha; do
    printf '%s\n%s\n' "$linha" "$original" > "$vitima"
    if ninja -C "$tmp/b" "$objeto" > "$tmp/log" 2>&1; then
        erro "compilou com: $linha"
    elif ! grep -q "comandos.hpp" "$tmp/log"; then
        cat "$tmp/log"; erro "falhou por outro motivo com: $linha"
    else
        echo "ok, não compila: $linha"
    fi
done <<'FIM'
#include "shell/comandos.hpp"
#include "../shell/comandos.hpp"
#include <shell/comandos.hpp>
   #include "shell/comandos.hpp"
# include "shell/comandos.hpp"
#include "calc/../shell/comandos.hpp"
FIM
printf '%s\n' "$original" > "$vitima"

# Links only downward: a core library linking the whole core or a later layer.
cp "$tmp/src/core/CMakeLists.txt" "$tmp/CMakeLists.core"
for alvo in velt_core velt_shell; do
    cp "$tmp/CMakeLists.core" "$tmp/src/core/CMakeLists.txt"
    echo "target_link_libraries(velt_calc PUBLIC $alvo)" >> "$tmp/src/core/CMakeLists.txt"
    if configura; then
        erro "configurou com velt_calc ligando $alvo"
    elif ! grep -q "velt_calc" "$tmp/log"; then
        cat "$tmp/log"; erro "falhou por outro motivo ligando $alvo"
    else
        echo "ok, não configura: velt_calc ligando $alvo"
    fi
done
exit $falha
