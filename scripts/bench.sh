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

# The message box, from the call to its window on the screen, for prompts up to a mebibyte.
tests/qt/with-xvfb.sh build/bench/bench/message_box/message_box_bench 10

# Start-up and memory, on an X server of their own: ten pairs of the program and Qt's minimal
# window.
tests/qt/with-xvfb.sh build/bench/bench/startup/startup_bench 10 \
  -- build/bench/promptcraft -- build/bench/bench/startup/minimal_qt

# The same for the Windows build under Wine, twenty pairs since Wine's timings swing more, in a
# Wine session of its own whose wineserver stays up, so that both pay the same for Wine: against a
# minimal Win32 window, then against the
# fairer floor of the same window with the common controls of version 6 and a tab control; then
# the size of the executable, which must stay self-contained.
cmake --preset windows -DPROMPTCRAFT_BENCH=ON
cmake --build --preset windows --target promptcraft minimal_win32 minimal_win32_controls
session=build/windows/bench-session
bash tests/win32/wine-session.sh start "$session"
(
  set -a
  # shellcheck source=/dev/null
  source "$session/env"
  set +a
  for minimal in minimal_win32 minimal_win32_controls; do
    echo "against $minimal:"
    build/bench/bench/startup/startup_bench 20 -- wine build/windows/promptcraft.exe \
      -- wine "build/windows/bench/startup/$minimal.exe"
  done
) || status=$?
bash tests/win32/wine-session.sh stop "$session"
echo "promptcraft.exe: $(stat -c %s build/windows/promptcraft.exe) bytes (goal: at most 524288)"
x86_64-w64-mingw32-objdump -p build/windows/promptcraft.exe | grep 'DLL Name'

# The web page's start-up in headless Chromium against a page holding an empty module, built by
# the same toolchain with the same flags, and the size of the page.
cmake --preset web -DPROMPTCRAFT_BENCH=ON
cmake --build --preset web --target promptcraft empty_page
/usr/bin/python3 bench/web/startup_bench.py "$PWD/build/web/promptcraft.html" \
  "$PWD/build/web/bench/web/empty_page.html" 20 || status=$?
echo "promptcraft.html: $(stat -c %s build/web/promptcraft.html) bytes (goal: at most 524288)"
exit "${status:-0}"
