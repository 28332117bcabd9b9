#!/usr/bin/env bash
# The cross build's emulator: runs a Windows program under Wine. Tests run on the display and in
# the prefix of the session that the CTest fixture started (wine-session.sh); the listing of the
# test programs, which CTest does before any fixture runs, needs no display and runs in a prefix
# of its own that the build makes.
set -euo pipefail

program=$1
build=$(cd "$(dirname "$program")" && pwd)
while [[ ! -f $build/CMakeCache.txt ]]; do
  [[ $build == / ]] && { echo "wine-run.sh: $program is not in a build tree" >&2; exit 2; }
  build=$(dirname "$build")
done

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
session=$build/wine-session
if [[ -f $session/env ]]; then
  # shellcheck source=/dev/null
  source "$session/env"
  export DISPLAY WINEPREFIX
else
  unset DISPLAY
  export WINEPREFIX=$build/wine-listing
fi

# Debian's wine launcher warns about a missing 32-bit Wine; the 64-bit loader itself does not.
loader=/usr/lib/wine/wine64
[[ -x $loader ]] || loader=wine
# Now and then, on a busy machine, Wine fails to start a program at all: it ends at once, having
# printed nothing. A test program always prints before it tests, so such a run is started once
# more; a run that printed anything stands as it is.
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2; do
  status=0
  "$loader" "$@" >"$out" 2>"$err" || status=$?
  cat "$out"
  cat "$err" >&2
  [[ $status -ne 0 && ! -s $out && ! -s $err && $attempt -eq 1 ]] || exit "$status"
  echo "wine-run.sh: $program did not start (status $status, no output); starting it again" >&2
done
