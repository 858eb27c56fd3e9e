#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it on the default scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build-game.sh
cd build/release/game
exec ./quorvane "$@"
