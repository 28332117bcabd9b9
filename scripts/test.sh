#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows build under Wine, and the web page
# in headless Chromium, after 30 seconds of fuzzing the generator.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/fuzz.sh
for preset in linux linux-asan windows web; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
