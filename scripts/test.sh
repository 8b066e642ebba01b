#!/usr/bin/env bash
# Builds Vardo and runs every test through ctest (windows are tested off-screen).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
