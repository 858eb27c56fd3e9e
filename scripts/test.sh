#!/usr/bin/env bash
# Installs what is missing, builds every test and the saved-game fuzz target in one build with
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the tests through CTest (the long programs
# in shares, spread over the cores), then fuzzes the saved-game loader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
QUORVANE_JOBS=$jobs bash scripts/sanitize-build.sh
export QT_QPA_PLATFORM=offscreen
# The window and sound tests start virtual X servers of their own (tests/window/run,
# tests/sound/run); nothing here plays on the display of the person running the tests.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
# Then the saved-game loader is fuzzed for a minute (tests/fuzz/run SECONDS runs it longer).
QUORVANE_JOBS=$jobs bash tests/fuzz/run 60
