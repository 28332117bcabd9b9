#!/usr/bin/env bash
# Builds the generator's libFuzzer target with the `fuzz` preset (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it: about 30 seconds by default, as CI does, or with
# `--long [SECONDS]` for a longer search (an hour unless given) with longer texts. Exits non-zero
# when an input crashes or breaks a property; the input is kept in build/fuzz/artifacts/.
# Further arguments go to libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
max_len=4096
if [ "${1:-}" = --long ]; then
  shift
  seconds=3600
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then seconds=$1; shift; fi
  max_len=65536
fi

scripts/install-deps.sh

cmake --preset fuzz
cmake --build --preset fuzz

# The corpus grows from run to run in the build directory; nothing of it is committed.
corpus=build/fuzz/corpus
artifacts=build/fuzz/artifacts
mkdir -p "$corpus" "$artifacts"
UBSAN_OPTIONS=print_stacktrace=1 build/fuzz/fuzz/generator_fuzz \
  -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" "$corpus"
