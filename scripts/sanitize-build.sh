#!/usr/bin/env bash
# The one sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer, the tests and
# the saved-game fuzz target together in build/sanitize, so the engine is compiled once for both.
# Configures it and builds the targets named, or everything.
#   scripts/sanitize-build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/sanitize
jobs=${QUORVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DQUORVANE_SANITIZE=ON -DQUORVANE_TESTS=ON -DQUORVANE_FUZZ=ON \
  -DQUORVANE_WERROR=ON >/dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build" --parallel "$jobs" --target "$@"
else
  cmake --build "$build" --parallel "$jobs"
fi
