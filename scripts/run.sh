#!/usr/bin/env bash
# Sets up a fresh Debian machine with what the program needs, builds the program alone,
# optimised, and starts it on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh run
cmake --preset release
cmake --build --preset run
exec build/release/promptcraft
