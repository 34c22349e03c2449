#!/bin/sh
# Takes the screenshots the README and the user guide show (docs/screenshots/*.png): builds the
# small program that opens VELK's windows on a sample tournament and grabs them, and runs it
# under a virtual X display, so that it works on a machine without a screen.
#
# VELK_BUILD_DIR picks the build folder (build/screenshots at first, an optimised build of its
# own). A folder already configured, such as build/dev, is used as it is: only the screenshot
# program is built there.
set -eu
cd "$(dirname "$0")/.."
build=${VELK_BUILD_DIR:-build/screenshots}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELK_GUI=ON -DVELK_TESTS=ON \
    -DVELK_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target velk_screenshots
# A build with AddressSanitizer (build/dev) would report the toolkit's own leaks at exit.
xvfb-run -a -s "-screen 0 1400x1000x24" env ASAN_OPTIONS=detect_leaks=0 \
  "$build/tests/qt/velk_screenshots" docs/screenshots
