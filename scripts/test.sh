#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and runs every test: once plainly, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows build under Wine, after 30
# seconds of fuzzing the generator.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/fuzz.sh
for preset in linux linux-asan windows; do
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
