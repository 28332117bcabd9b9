#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own (Weston), on its own runtime
# directory and socket, with no X display for the command, and stops the compositor when the
# command ends. Weston draws into the X server that with-xvfb.sh started (DISPLAY): its headless
# backend has no seat, and without a seat a Wayland client has no keyboard focus and no clipboard.
set -u

dir=$(mktemp -d)
chmod 700 "$dir"
trap 'rm -rf "$dir"' EXIT
socket=promptcraft-wayland
XDG_RUNTIME_DIR="$dir" weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 \
  --socket="$socket" --idle-time=0 --no-config >"$dir/weston.log" 2>&1 &
weston=$!
for _ in $(seq 200); do
  [ -S "$dir/$socket" ] && break
  sleep 0.05
done
if [ ! -S "$dir/$socket" ]; then
  echo "Weston did not start:" >&2
  cat "$dir/weston.log" >&2
  kill "$weston" 2>/dev/null
  exit 1
fi

env -u DISPLAY XDG_RUNTIME_DIR="$dir" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
status=$?
kill "$weston"
wait "$weston" 2>/dev/null
exit "$status"
