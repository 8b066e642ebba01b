#!/bin/sh
# Renews the pictures of the help books (data/Help/Vardo_*/img/) and of the docs (docs/images/):
# builds the screenshot tool and runs it off screen on the example project.
#   scripts/screenshots.sh [build folder]      (default: build)
set -e
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target vardo_screenshots -j"${JOBS:-4}"
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/vardo_screenshots" \
  "$PWD/data" "$PWD/examples/fredlund_krahn_1.sta" "$PWD/docs/images"
