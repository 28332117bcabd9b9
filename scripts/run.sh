#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts the program on the user's display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset linux
cmake --build --preset linux
exec build/linux/promptcraft
