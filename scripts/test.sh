#!/usr/bin/env bash
# Builds everything and runs every test through ctest with the offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
WERROR=OFF
if [ "${CI:-}" = "true" ]; then WERROR=ON; fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCORVANE_WERROR=$WERROR >/dev/null
cmake --build "$BUILD_DIR"

export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2 || status=$?
WINDOWS_BUILD_DIR="$BUILD_DIR-windows" ./scripts/test-windows.sh || status=1
exit $status
