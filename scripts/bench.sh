#!/usr/bin/env bash
# Installs what is missing, builds the `bench` preset (Release) and runs the benchmarks: the
# generator's time per output byte against the floor of one copy of the output, then the
# program's start-up and memory against a minimal window of its toolkit. Arguments go to the
# generator benchmark (Google Benchmark flags, e.g. --benchmark_filter=MakePlainCode).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake --preset bench
cmake --build --preset bench
build/bench/bench/generator_bench "$@"

# Start-up and memory, on an X server of their own: ten pairs of the program and Qt's minimal
# window.
tests/qt/with-xvfb.sh build/bench/bench/startup/startup_bench 10 \
  -- build/bench/promptcraft -- build/bench/bench/startup/minimal_qt
