#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: after 30 seconds of fuzzing the
# generator, the Debian package's checks on the optimised build, the tests once plainly and once
# under AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build and its installer
# under Wine, and the web page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/fuzz.sh
for preset in release linux linux-asan windows web; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
