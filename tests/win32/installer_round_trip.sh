#!/usr/bin/env bash
# The installer's round trip, as a user of Windows would take it, in the run's Wine session:
# installer_round_trip.sh INSTALLER SESSION. The silent install (/S) puts the program, its
# Start-menu shortcut and its Apps and Features entry in place, with no administrator rights, and
# the program starts from there; the silent uninstall then removes all of it.
set -euo pipefail

installer=$(realpath "$1")
# shellcheck source=/dev/null
source "$2/env"
export DISPLAY WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=wine
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\promptcraft'
# The user's folders, where Windows says they are.
folder() {
  local path
  path=$("$wine" cmd /c echo "%$1%" </dev/null | tr -d '\r')
  realpath -m "$("$wine" winepath -u "$path" </dev/null)"
}
install_dir=$(folder LOCALAPPDATA)/Programs/Promptcraft
shortcut="$(folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Promptcraft.lnk"

fail() { echo "FAILED: $*" >&2; exit 1; }

# The files of the Windows side. The temporary folders are left out: the uninstaller runs from a
# copy of itself there, which Windows removes at the next start.
snapshot() {
  cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -print | sort
}
# Installing for the current user asks for no administrator rights: the installer's manifest
# says so to Windows before it starts.
grep -aq 'requestedExecutionLevel level="asInvoker"' "$installer" ||
  fail "the installer asks for administrator rights"

before=$(snapshot)

"$wine" "$installer" /S </dev/null || fail "the silent install exited with status $?"
[[ -f $install_dir/promptcraft.exe ]] || fail "no program in $install_dir"
[[ -f $install_dir/uninstall.exe ]] || fail "no uninstaller in $install_dir"
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
listing=$("$wine" reg query "$entry" </dev/null | tr -d '\r') || fail "no Apps and Features entry"
for value in 'DisplayName +REG_SZ +Promptcraft$' 'DisplayVersion +REG_SZ +2\.01\.0004$' \
    'Publisher +REG_SZ +Wrenfield$' 'DisplayIcon +REG_SZ +.*\\promptcraft\.exe,0$' \
    'UninstallString +REG_SZ +".*\\uninstall\.exe"$'; do
  grep -Eq "^ +$value" <<<"$listing" || fail "the entry lacks $value:"$'\n'"$listing"
done

# The installed program starts: its composer window appears on the display.
"$wine" "$install_dir/promptcraft.exe" </dev/null >/dev/null 2>&1 &
program=$!
for _ in $(seq 100); do
  xwininfo -root -tree | grep -q '"Promptcraft v2.0"' && break
  kill -0 "$program" 2>/dev/null || fail "the installed program exited at start"
  sleep 0.1
done
xwininfo -root -tree | grep -q '"Promptcraft v2.0"' || fail "the installed program showed no window"
kill "$program"
wait "$program" 2>/dev/null || true

# The uninstaller hands over to its copy in the temporary folder and returns at once, so the
# removal is awaited.
"$wine" "$install_dir/uninstall.exe" /S </dev/null || fail "the silent uninstall exited with status $?"
for _ in $(seq 100); do
  after=$(snapshot)
  [[ $after == "$before" ]] && break
  sleep 0.1
done
diff <(echo "$before") <(echo "$after") || fail "the uninstall left the above behind"
if "$wine" reg query "$entry" </dev/null >/dev/null 2>&1; then
  fail "the uninstall left the Apps and Features entry"
fi
echo "installed, started and uninstalled: nothing left behind"
