#!/bin/sh
# Takes the screenshots the README shows (docs/screenshots/*.png): builds the small program
# that opens VELK's windows on a sample tournament and grabs them, and runs it under a
# virtual X display, so that it works on a machine without a screen.
set -eu
cd "$(dirname "$0")/.."
build=${VELK_BUILD_DIR:-build/screenshots}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_GUI=ON -DVELK_TESTS=ON \
  -DVELK_BENCH=OFF >/dev/null
cmake --build "$build" --target velk_screenshots
xvfb-run -a -s "-screen 0 1400x1000x24" "$build/tests/qt/velk_screenshots" docs/screenshots
