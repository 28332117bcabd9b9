#!/usr/bin/env bash
# Makes the Debian package of a build and checks it as Debian and the Linux desktops do:
#   make BUILD DIR        cpack the build into DIR/promptcraft.deb, unpacked in DIR/root
#   lintian DIR           lintian reports no error and no warning
#   appstream ROOT ID     the AppStream file and the tree around it are valid
#   desktop ROOT ID       the menu entry is valid, with not even a hint
#   icons ROOT            an icon at every size of the hicolor theme, each of its size
set -euo pipefail

# Prints a check's report and fails when the check failed or reported anything.
quiet_or_fail() {
  local out status=0
  out=$("$@" 2>&1) || status=$?
  [[ -n $out ]] && printf '%s\n' "$out"
  [[ $status -eq 0 && -z $out ]]
}

case $1 in
  make)
    build=$2 dir=$3
    rm -rf "$dir"
    cpack --config "$build/CPackConfig.cmake" -B "$dir" -G DEB >"$dir.log" 2>&1 || {
      cat "$dir.log"; exit 1; }
    deb=$(find "$dir" -maxdepth 1 -name '*.deb' -print -quit)
    [[ -n $deb ]] || { echo "cpack made no .deb" >&2; exit 1; }
    ln -sf "$(basename "$deb")" "$dir/promptcraft.deb"
    dpkg-deb --info "$deb"
    dpkg-deb -x "$deb" "$dir/root"
    ;;
  lintian)
    lintian --fail-on error,warning --display-level '>=warning' "$2/promptcraft.deb"
    ;;
  appstream)
    root=$2 id=$3
    appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
    appstreamcli validate-tree --no-net "$root"
    ;;
  desktop)
    quiet_or_fail desktop-file-validate "$2/usr/share/applications/$3.desktop"
    ;;
  icons)
    for size in 16 32 48 64 128 256; do
      icon=$2/usr/share/icons/hicolor/${size}x$size/apps/promptcraft.png
      file "$icon" | grep -q "PNG image data, $size x $size," || {
        echo "not a $size-pixel PNG: $(file "$icon")" >&2; exit 1; }
    done
    ;;
  *) echo "usage: $0 make|lintian|appstream|desktop|icons ..." >&2; exit 2 ;;
esac
