#!/usr/bin/env bash
# Sets up, builds and starts the program (Brazilian regional settings).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
exec ./build/bin/velt2008 "$@"
