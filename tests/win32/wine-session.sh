#!/usr/bin/env bash
# The test run's desktop: `start DIR` starts an Xvfb display and makes a fresh Wine prefix in
# DIR, with a wineserver that stays up for the run; `stop DIR` ends both and removes DIR.
# wine-run.sh finds the session through DIR/env.
set -euo pipefail

command=$1
session=$(realpath -m "$2")

wineserver_for() { WINEPREFIX=$1 wineserver "${@:2}"; }

stop() {
  [[ -f $session/env ]] || { rm -rf "$session"; return 0; }
  # shellcheck source=/dev/null
  source "$session/env"
  wineserver_for "$WINEPREFIX" -k 2>/dev/null || true
  if kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID"
    for _ in $(seq 100); do kill -0 "$XVFB_PID" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -rf "$session"
}

start() {
  stop
  mkdir -p "$session"
  local log=$session/session.log
  # Xvfb picks a free display and writes its number once it accepts connections. Its output goes
  # to the log, so that CTest, which waits for a test's output to close, does not wait for it.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$session/display" </dev/null >>"$log" 2>&1 &
  local xvfb=$!
  for _ in $(seq 200); do
    [[ -s $session/display ]] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.05
  done
  [[ -s $session/display ]] || { echo "Xvfb did not start" >&2; kill "$xvfb"; exit 1; }

  export DISPLAY=:$(head -n1 "$session/display") WINEPREFIX=$session/prefix
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  printf 'DISPLAY=%s\nWINEPREFIX=%s\nXVFB_PID=%s\n' "$DISPLAY" "$WINEPREFIX" "$xvfb" >"$session/env"

  # The first start in a new prefix makes it. A persistent wineserver then keeps Wine's own
  # processes (desktop, services) alive for the whole run, started here with their output in the
  # log rather than in some test's.
  wineboot -i </dev/null >>"$log" 2>&1
  # With no window manager on the display, Wine manages the windows itself; otherwise it waits
  # for one to acknowledge every window it hides, two seconds each time.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >>"$log" 2>&1
  # The program, and the scenarios played on it, run as on the oldest Windows it supports.
  for program in promptcraft.exe scenario_tests_win32.exe; do
    wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program" /v Version /d win7 /f \
      </dev/null >>"$log" 2>&1
  done
  wineserver_for "$WINEPREFIX" -w
  setsid wineserver -p </dev/null >>"$log" 2>&1
  wineboot </dev/null >>"$log" 2>&1
}

case $command in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
