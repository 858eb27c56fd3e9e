#!/usr/bin/env bash
# Installs what is missing and runs every test, in two builds:
# - the game as players build it (scripts/build-game.sh: gcc, optimised), with warnings as errors,
#   where the program is started, played for a turn and quit in a real window, and a whole
#   campaign is played in real windows with synthetic keys and clicks;
# - one clang build with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize-build.sh),
#   with warnings as errors, for the engine and screen tests (the long programs in shares, spread
#   over the cores), the sound tests and the saved-game fuzz target, which then fuzzes the
#   saved-game loader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
QUORVANE_JOBS=$jobs bash scripts/build-game.sh --check
QUORVANE_JOBS=$jobs bash scripts/sanitize-build.sh
# The window and sound tests start virtual X servers of their own (tests/window/run,
# tests/play/run, tests/sound/run); nothing here plays on the display of the person running them.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/release-check --output-on-failure --parallel "$jobs"
ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
# Then the saved-game loader is fuzzed for a minute (tests/fuzz/run SECONDS runs it longer).
QUORVANE_JOBS=$jobs bash tests/fuzz/run 60
