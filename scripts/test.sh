#!/usr/bin/env bash
# Installs what is missing and runs every test, in two builds:
# - the game as players build it (scripts/build-game.sh: gcc, optimised), with warnings as errors,
#   where the program is started, played for a turn and quit in a real window, and a whole
#   campaign is played in real windows with synthetic keys and clicks; the test programs and the
#   benchmarks are compiled there too;
# - one clang build with AddressSanitizer and UndefinedBehaviorSanitizer (scripts/sanitize-build.sh),
#   with warnings as errors, for the engine and screen tests (the long programs in shares, spread
#   over the cores), the sound tests and the saved-game fuzz target, which then fuzzes the
#   saved-game loader for a minute.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
QUORVANE_JOBS=$jobs bash scripts/build-game.sh --check

# The window tests start virtual X servers of their own (tests/window/run, tests/play/run), so
# nothing plays on the display of the person running them. They play at a person's pace and mostly
# wait, so they run while the sanitizer build compiles; their output comes when they are done.
window_log=build/release-check/window-tests.log
# A session of their own, so that a failed build stops them with their servers.
setsid ctest --test-dir build/release-check -L window --output-on-failure --parallel "$jobs" >"$window_log" 2>&1 &
window_tests=$!
trap 'kill -- -"$window_tests" 2>/dev/null || true' EXIT
QUORVANE_JOBS=$jobs bash scripts/sanitize-build.sh
window_status=0
wait "$window_tests" || window_status=$?
trap - EXIT
cat "$window_log"
[ "$window_status" -eq 0 ] || exit "$window_status"

# The sound tests start an X server and an audio server of their own (tests/sound/run).
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/sanitize --output-on-failure --parallel "$jobs"
# Then the saved-game loader is fuzzed for a minute (tests/fuzz/run SECONDS runs it longer).
QUORVANE_JOBS=$jobs bash tests/fuzz/run 60
