#!/usr/bin/env bash
# Installs from Debian's packages what building and testing need and the machine lacks.
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev)
# The Linux desktop, and the X server and clipboard reader its tests run with.
packages+=(qt6-base-dev fonts-dejavu-core xvfb xauth xclip)
# The benchmarks (Google Benchmark, and X's test extension to press keys in the program) and the
# fuzz target (clang's libFuzzer).
packages+=(libbenchmark-dev libxtst-dev clang libclang-rt-14-dev)
# The Windows program, cross-built with mingw-w64 and tested under Wine on an X server; GoogleTest
# for it compiles from the googletest package's sources.
packages+=(g++-mingw-w64-x86-64 wine wine64 xvfb xauth googletest)
# The web page, built with Emscripten (GoogleTest for its tests from the googletest sources), and
# headless Chromium driven through WebDriver to test it; Liberation Sans gives it the metrics of
# the dialog font; zip packs the page for a static host.
packages+=(emscripten googletest chromium chromium-driver python3-selenium fonts-liberation2 zip)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
