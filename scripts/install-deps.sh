#!/usr/bin/env bash
# Installs from Debian's packages what building and testing need and the machine lacks;
# `install-deps.sh run` installs only what building and running the program need.
set -euo pipefail

# The program: the compiler, and the Linux desktop with what the program loads at run time (its
# dialog font and Qt's Wayland platform plugin), and the X client library it keeps the clipboard
# and asks for frame extents with.
packages=(cmake g++ make qt6-base-dev libxcb1-dev fonts-liberation2 qt6-wayland)
if [ "${1:-}" != run ]; then
  packages+=(libgtest-dev libgmock-dev)
  # The X server and clipboard reader the Qt tests run with.
  packages+=(fonts-dejavu-core xvfb xauth xclip)
  # A Wayland compositor for the scenario suite's run as a Wayland client, and a window manager.
  packages+=(weston openbox)
  # The screen-reader tests: the accessibility bus on a private D-Bus session, and its reader.
  packages+=(at-spi2-core dbus python3-pyatspi gir1.2-atspi-2.0)
  # The benchmarks (Google Benchmark, and X's test extension to press keys in the program) and
  # the fuzz target (the release's default clang and its libFuzzer).
  packages+=(libbenchmark-dev libxtst-dev libxdamage-dev clang libclang-rt-dev)
  # The Windows program, cross-built with mingw-w64 and tested under Wine on an X server;
  # GoogleTest for it compiles from the googletest package's sources.
  packages+=(g++-mingw-w64-x86-64 wine wine64 xvfb xauth googletest)
  # The faces Windows' dialog fonts map to, with the metrics of Windows' own, for Wine.
  packages+=(fonts-wine)
  # The packages and their checks: the Debian package's dependencies (dpkg-shlibdeps), Debian's,
  # AppStream's and the desktop entry's validators, and the Windows installer with what its round
  # trip under Wine looks at.
  packages+=(dpkg-dev lintian appstream desktop-file-utils file nsis x11-utils)
  # The web page, built with Emscripten (GoogleTest for its tests from the googletest sources),
  # and headless Chromium driven through WebDriver to test it; zip packs the page for a static
  # host.
  packages+=(emscripten chromium chromium-driver python3-selenium zip)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
