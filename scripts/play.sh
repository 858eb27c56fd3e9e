#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the default scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF >/dev/null
cmake --build build/release --parallel "$jobs"
cd build/release/game
exec ./quorvane "$@"
