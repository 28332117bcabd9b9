#!/usr/bin/env bash
# Runs a command on an X server of its own, on a free display, at 96 dots per inch (XVFB_DPI
# asks for another), and stops the server when the command ends, or when this script is
# stopped itself (a test's timeout).
set -u

dir=$(mktemp -d)
xvfb=""
command=""
stop() {
  [[ -n "$command" ]] && kill "$command" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi "${XVFB_DPI:-96}" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
if ! read -r -t 20 number <"$dir/display"; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi

# The command runs in the background, so that a signal to this script is taken at once.
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$dir"
# A desktop at another resolution tells Qt its logical resolution too, as its settings would.
if [ -n "${XVFB_DPI:-}" ]; then export QT_FONT_DPI="$XVFB_DPI"; fi
"$@" &
command=$!
wait "$command"
status=$?
command=""
exit "$status"
