#!/usr/bin/env bash
# Builds the game as players get it: Debian's default compiler, an optimised build in
# build/release, laid out in build/release/game. The play command and CI both build through
# here, so the program CI checks is the one players run.
#   scripts/build-game.sh            the play command's build
#   scripts/build-game.sh --check    CI's: the same, in build/release-check, with warnings as
#                                    errors and the real-window tests beside it; the test programs
#                                    and the benchmarks are compiled there too, to keep them
#                                    compiling with gcc (the sanitizer build runs the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QUORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}
build=build/release
checks=OFF
if [ "${1:-}" = "--check" ]; then
  build=build/release-check
  checks=ON
fi
# gcc by name, whatever CC and CXX say: the compiler the players' Debian gives them.
CC=gcc CXX=g++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_WERROR="$checks" \
  -DQUORVANE_WINDOW_TESTS="$checks" -DQUORVANE_TESTS="$checks" -DQUORVANE_BENCH="$checks" >/dev/null
cmake --build "$build" --parallel "$jobs"
