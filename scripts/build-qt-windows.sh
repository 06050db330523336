#!/usr/bin/env bash
# Builds Qt 6.4.2 (Core, Gui, Widgets, Network, Svg, WebSockets, Test) and QCoro 0.8.0 for 64-bit
# Windows with MinGW-w64 (posix threads), from Debian 12's own source packages, with Debian's Qt 6.4.2
# as the host Qt. The result is installed into a cache folder outside the checkout, keyed by the source
# versions and this script, and reused when present; its path is printed on the last line.
#
#   scripts/build-qt-windows.sh            # build (or reuse) and print the prefix
#   scripts/build-qt-windows.sh --print    # print the prefix the current sources would use; exit 1 if absent
#
# The first build takes about an hour and a half on two cores; a second run is a no-op.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
print_only=0
[ "${1:-}" = "--print" ] && print_only=1

# Source packages and the versions the host Qt was built from (Debian 12).
QT_PACKAGES=(qt6-base qt6-svg qt6-websockets)
QCORO_PACKAGE=qcoro
QT_VERSION=6.4.2

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/corvane"
script_hash="$( (cat "$0"; cat "$repo"/scripts/qt-windows/*.patch 2>/dev/null; cat "$repo/scripts/qt-windows/toolchain.cmake") \
  | sha256sum | cut -c1-12)"

apt_dir="$cache_root/apt-src"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

# The source versions come from the binary packages installed as the host Qt, so the cross-built Qt
# matches its host tools exactly.
src_version() { dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null; }
qtbase_version="$(src_version libqt6core6)"
svg_version="$(src_version libqt6svg6)"
ws_version="$(src_version libqt6websockets6)"
qcoro_version="$(src_version qcoro-qt6-dev)"
for v in "$qtbase_version" "$svg_version" "$ws_version" "$qcoro_version"; do
  if [ -z "$v" ]; then
    echo "build-qt-windows: the host Qt and QCoro are not installed; run scripts/install-deps.sh first" >&2
    exit 1
  fi
done
key="$(printf '%s\n' "$qtbase_version" "$svg_version" "$ws_version" "$qcoro_version" "$script_hash" \
  | sha256sum | cut -c1-12)"
prefix="$cache_root/qt-${QT_VERSION}-mingw-w64-${key}"

if [ -f "$prefix/.complete" ]; then
  echo "build-qt-windows: Qt for Windows is cached"
  echo "$prefix"
  exit 0
fi
if [ "$print_only" = 1 ]; then
  echo "$prefix"
  exit 1
fi

start=$(date +%s)
# One work folder whatever the key, so a changed script reuses the objects already built (ccache
# hashes the absolute paths of sources outside the checkout).
work="$cache_root/qt-windows-work"
mkdir -p "$work" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# A private deb-src list beside the machine's own: the system's apt state is left as it is.
if [ ! -f "$apt_dir/sources.list" ] || [ ! -d "$apt_dir/lists" ] || [ -z "$(ls "$apt_dir/lists" | grep -v partial)" ]; then
  {
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main"
  } >"$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update -q
fi

# apt-get source checks each file against the signed Sources index before unpacking it. A source
# the registry cannot serve stops the build with its name; what was built before it is kept.
fetch() { # package version -> prints the unpacked source folder
  local dir="$work/src-$1" try
  if [ ! -f "$dir/.fetched" ]; then
    for try in 1 2 3; do
      rm -rf "$dir"; mkdir -p "$dir"
      if (cd "$dir" && apt-get "${apt_opts[@]}" source -q "$1=$2" >&2); then
        touch "$dir/.fetched"
        break
      fi
      [ "$try" = 3 ] || sleep 20
    done
    if [ ! -f "$dir/.fetched" ]; then
      echo "build-qt-windows: the registry did not serve the source package $1 $2" >&2
      return 1
    fi
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}
qtbase_src="$(fetch qt6-base "$qtbase_version")"

for p in "$repo"/scripts/qt-windows/*.patch; do
  [ -f "$p" ] || continue
  stamp="$qtbase_src/.applied-$(basename "$p")"
  if [ ! -f "$stamp" ]; then
    patch -d "$qtbase_src" -p1 <"$p"
    touch "$stamp"
  fi
done

toolchain="$repo/scripts/qt-windows/toolchain.cmake"
jobs="$(nproc)"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

echo "build-qt-windows: qtbase $qtbase_version into $prefix"
cmake -S "$qtbase_src" -B "$work/build-qtbase" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DFEATURE_schannel=ON -DFEATURE_openssl=OFF -DINPUT_openssl=no \
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no \
  -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
  -DFEATURE_sql_sqlite=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF
cmake --build "$work/build-qtbase" --parallel "$jobs"
cmake --install "$work/build-qtbase"

module() { # name source
  echo "build-qt-windows: $1"
  "$prefix/bin/qt-cmake" -S "$2" -B "$work/build-$1" -G Ninja -Wno-dev "${launcher[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  cmake --build "$work/build-$1" --parallel "$jobs"
  cmake --install "$work/build-$1"
}
svg_src="$(fetch qt6-svg "$svg_version")"
module qtsvg "$svg_src"
ws_src="$(fetch qt6-websockets "$ws_version")"
module qtwebsockets "$ws_src"

qcoro_src="$(fetch "$QCORO_PACKAGE" "$qcoro_version")"
echo "build-qt-windows: qcoro"
cmake -S "$qcoro_src" -B "$work/build-qcoro" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DUSE_QT_VERSION=6 -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF -DQCORO_BUILD_EXAMPLES=OFF \
  -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QML=OFF -DQCORO_WITH_QUICK=OFF -DQCORO_WITH_QTWEBSOCKETS=ON \
  -DQCORO_WITH_QTNETWORK=ON
cmake --build "$work/build-qcoro" --parallel "$jobs"
cmake --install "$work/build-qcoro"

printf '%s\n' "qtbase $qtbase_version" "qtsvg $svg_version" "qtwebsockets $ws_version" \
  "qcoro $qcoro_version" "script $script_hash" >"$prefix/.complete"
rm -rf "$work"
elapsed=$(( $(date +%s) - start ))
echo "build-qt-windows: built in $((elapsed / 60)) min $((elapsed % 60)) s"
echo "$prefix"
