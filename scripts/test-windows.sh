#!/usr/bin/env bash
# Cross-builds the Windows platform layer with MinGW and runs its doctest suite under Wine, through
# ctest. Every run starts from a fresh Wine prefix inside the build folder (the first test creates it).
# The build's output goes to a log that is shown only when the build fails, so ctest's summary is the
# last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${WINDOWS_BUILD_DIR:-build-windows}

# Wine must never try to open a window: no display, whatever the caller's session has.
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$BUILD_DIR"
log="$BUILD_DIR/build.log"
if ! { cmake -S tests/windows -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
         -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-toolchain.cmake" -DCORVANE_WERROR=ON &&
       cmake --build "$BUILD_DIR" -j2; } >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "test-windows: the MinGW build failed (full log: $log)" >&2
  exit 1
fi

# The Qt-facing adapters (src/platform/windows/*.cpp) are built by MSVC on Windows only. Compiling them
# against the host's Qt headers still catches an adapter that drifted from its platform interface.
adapter_flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror -fPIC -Isrc
  $(pkg-config --cflags Qt6Widgets Qt6Network) -I/usr/include/qcoro6 -I/usr/include/qcoro6/qcoro
  -I/usr/include/qcoro6/QCoro)
if ! printf '%s\0' src/platform/windows/*.cpp |
     xargs -0 -P2 -I{} sh -c 'g++ "$@" {} || exit 255' sh "${adapter_flags[@]}" >"$BUILD_DIR/adapters.log" 2>&1; then
  cat "$BUILD_DIR/adapters.log"
  echo "test-windows: a Windows adapter no longer compiles against its interface" >&2
  exit 1
fi

# Creating the prefix takes a while the first time; the timeout is generous on purpose.
ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error --timeout 900 -j2
