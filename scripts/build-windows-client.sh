#!/usr/bin/env bash
# Cross-builds the whole client for 64-bit Windows (MinGW-w64, posix threads, warnings as errors)
# against the Qt, QCoro and libsodium that scripts/build-qt-windows.sh provides (CORVANE_QT_WINDOWS_SEED
# is passed on to it). Release build without built-in development addresses unless told otherwise.
#
#   scripts/build-windows-client.sh [extra cmake -D options]
#   scripts/build-windows-client.sh --adapter-tests    # the Windows adapter tests instead of the program
#
# Environment: CORVANE_WINDOWS_BUILD_DIR (default build-windows-client), CORVANE_WINDOWS_BUILD_TYPE
# (default Release), CORVANE_JOBS (default 3).
# It writes <build dir>/windows-build.env (shell assignments: CORVANE_EXE, CORVANE_QT_PREFIX,
# CORVANE_MINGW_RUNTIME_DIRS, CORVANE_VERSION) for the packaging, and prints the path of corvane.exe on
# its last line.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
build_dir="${CORVANE_WINDOWS_BUILD_DIR:-$repo/build-windows-client}"
build_type="${CORVANE_WINDOWS_BUILD_TYPE:-Release}"
jobs="${CORVANE_JOBS:-3}"
target=corvane
if [ "${1:-}" = "--adapter-tests" ]; then
  target=windows_adapter_tests
  shift
fi

prefix="$(scripts/build-qt-windows.sh | tail -n1)"
[ -f "$prefix/.complete" ] || { echo "build-windows-client: no Qt for Windows" >&2; exit 1; }

# The pictures and the application icon are drawn by the project's own host tool, built natively here.
host_tool=corvane-render-icon
[ -f "$repo/tools/pictures/CMakeLists.txt" ] && host_tool=corvane-pictures
host_tools="${CORVANE_HOST_TOOLS_BUILD_DIR:-$repo/build-host-tools}"
mkdir -p "$host_tools"
if cmake -S "$repo" -B "$host_tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_TESTS=OFF \
     -DCORVANE_BUILD_BENCH=OFF -DCORVANE_BUILD_DEVSERVER=OFF -DCORVANE_BUILD_TOOLS=ON >"$host_tools/configure.log" 2>&1 &&
   cmake --build "$host_tools" --parallel "$jobs" --target "$host_tool" >"$host_tools/build.log" 2>&1; then
  host_tools_bin="$host_tools/bin"
else
  host_tools_bin=""
  echo "build-windows-client: the host tools did not build (see $host_tools/*.log); the program gets no icon" >&2
fi

# Until the client stops including Qt WebSockets / Qt SVG, compile against the host's headers for them.
stand_ins=OFF
if grep -rqs -e '<QWebSocket' -e '<QSvg' src; then
  stand_ins=ON
  echo "build-windows-client: the client still includes Qt WebSockets or Qt SVG; it will not link yet" >&2
fi

mkdir -p "$build_dir"
cmake -S "$repo" -B "$build_dir" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$repo/scripts/qt-windows/toolchain.cmake" \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_BUILD_TYPE="$build_type" -DCORVANE_WERROR=ON -DCORVANE_RELEASE_BUILD=ON \
  -DCORVANE_WINDOWS_HEADER_STAND_INS=$stand_ins -DCORVANE_HOST_TOOLS="$host_tools_bin" "$@" >"$build_dir/configure.log" 2>&1 ||
  { cat "$build_dir/configure.log"; echo "build-windows-client: configure failed" >&2; exit 1; }
cmake --build "$build_dir" --parallel "$jobs" --target "$target"

exe="$build_dir/bin/corvane.exe"
gcc_dir="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")"
{
  printf 'CORVANE_EXE=%q\n' "$exe"
  printf 'CORVANE_QT_PREFIX=%q\n' "$prefix"
  printf 'CORVANE_MINGW_RUNTIME_DIRS=%q\n' "$gcc_dir:/usr/x86_64-w64-mingw32/lib"
  printf 'CORVANE_VERSION=%q\n' "$version"
} >"$build_dir/windows-build.env"
if [ "$target" != corvane ]; then
  echo "$build_dir/bin"
  exit 0
fi
[ -f "$exe" ] || { echo "build-windows-client: $exe was not made" >&2; exit 1; }
echo "build-windows-client: built (Qt from $prefix; details in $build_dir/windows-build.env)"
echo "$exe"
