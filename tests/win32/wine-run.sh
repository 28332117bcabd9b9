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
exec "$loader" "$@"
