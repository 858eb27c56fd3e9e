# Sourced by the test runners that need an X display of their own (tests/window/run,
# tests/sound/run): start_private_display FOLDER starts an Xvfb server, with its files in the
# folder given, and sets display (":N") and xvfb (the server's process id); the caller stops it.
start_private_display() {
  local work="$1"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  display=":$(head -n 1 "$work/display")"
}
