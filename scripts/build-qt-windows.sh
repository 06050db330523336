#!/usr/bin/env bash
# Builds what the Windows client links, for 64-bit Windows with MinGW-w64 (posix threads), from Debian's
# own source packages:
#   - qtbase 6.4.2 (Core, Gui, Widgets, Network, Concurrent, Test; shared) from Debian 12's qt6-base,
#     with Debian's Qt 6.4.2 as the host Qt;
#   - QCoro 0.12.0 (static) from Debian 13's qcoro;
#   - libsodium 1.0.18 (static, the Windows updater's Ed25519) from Debian 12's libsodium.
# Everything is installed into one cache folder outside the checkout, keyed by the source versions, the
# configure flags and the toolchain, and reused when present; its path is printed on the last line.
#
# When CORVANE_QT_WINDOWS_SEED names a qtbase archive whose BUILD-INFO (beside it) states the same
# source package, toolchain package and configure flags as this script, and the archive's checksum is
# the one BUILD-INFO gives, the archive is unpacked instead of building qtbase (QCoro and libsodium are
# built either way; about two minutes on three cores).
#
#   scripts/build-qt-windows.sh            # build (or reuse) and print the prefix
#   scripts/build-qt-windows.sh --print    # print the prefix the current inputs would use; exit 1 if absent
#
# Without a seed, qtbase alone takes about an hour and a half on two cores; a second run is a no-op.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
print_only=0
[ "${1:-}" = "--print" ] && print_only=1
jobs="${CORVANE_JOBS:-3}"

QT_VERSION=6.4.2
QTBASE_SOURCE="qt6-base 6.4.2+dfsg-10"
QCORO_SOURCE="qcoro 0.12.0-1+deb13u1"
SODIUM_SOURCE="libsodium 1.0.18-1+deb12u1"
TOOLCHAIN_PACKAGE=g++-mingw-w64-x86-64-posix
MINGW=x86_64-w64-mingw32

# qtbase's configure flags, in the order they are given to cmake (and listed in a seed's BUILD-INFO).
# tabletevent and directwrite3 are off because Debian's source cannot build them for Windows: the +dfsg
# tarball has no wintab, and without direct2d the platform plug-in refers to a font database QtGui
# leaves out.
QT_FLAGS=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_schannel=ON -DFEATURE_openssl=OFF -DINPUT_openssl=no
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
  -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_sql_sqlite=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_brotli=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF)
# QCoro static: as MinGW DLLs its awaiters' internals are not exported.
QCORO_FLAGS=(-DCMAKE_BUILD_TYPE=Release -DUSE_QT_VERSION=6 -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF
  -DQCORO_BUILD_EXAMPLES=OFF -DQCORO_WITH_QTDBUS=OFF -DQCORO_WITH_QML=OFF -DQCORO_WITH_QTQUICK=OFF
  -DQCORO_WITH_QTWEBSOCKETS=OFF -DQCORO_WITH_QTNETWORK=ON -DQCORO_WITH_QTTEST=ON)
SODIUM_FLAGS=(--host=$MINGW --disable-shared --enable-static --with-pic)

toolchain_version="$(dpkg-query -W -f='${Version}' "$TOOLCHAIN_PACKAGE" 2>/dev/null || true)"
if [ -z "$toolchain_version" ] || ! command -v "$MINGW-g++-posix" >/dev/null; then
  echo "build-qt-windows: $TOOLCHAIN_PACKAGE is not installed; run scripts/install-deps.sh first" >&2
  exit 1
fi
if ! dpkg-query -W -f='${Status}' libqt6core6 2>/dev/null | grep -q "install ok installed" ||
   [ "$(dpkg-query -W -f='${source:Version}' libqt6core6)" != "${QTBASE_SOURCE#* }" ]; then
  echo "build-qt-windows: the host Qt must be Debian's $QTBASE_SOURCE; run scripts/install-deps.sh first" >&2
  exit 1
fi
toolchain_fact="$TOOLCHAIN_PACKAGE $toolchain_version"
qt_flags_fact="${QT_FLAGS[*]}"

cache_root="${CORVANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/corvane}"
# The cmake toolchain file is an input too; the rest of this script only decides how, not what.
toolchain="$repo/scripts/qt-windows/toolchain.cmake"
key="$( { printf '%s\n' "$QTBASE_SOURCE" "$toolchain_fact" "$qt_flags_fact" \
            "$QCORO_SOURCE" "${QCORO_FLAGS[*]}" "$SODIUM_SOURCE" "${SODIUM_FLAGS[*]}"; cat "$toolchain"; } \
        | sha256sum | cut -c1-12)"
prefix="$cache_root/qt-${QT_VERSION}-mingw-w64-${key}"

if [ -f "$prefix/.complete" ]; then
  echo "build-qt-windows: Qt, QCoro and libsodium for Windows are cached"
  echo "$prefix"
  exit 0
fi
if [ "$print_only" = 1 ]; then
  echo "$prefix"
  exit 1
fi

start=$(date +%s)
work="$cache_root/qt-windows-work"
apt_dir="$cache_root/apt-src"
mkdir -p "$work" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

# A private deb-src list beside the machine's own (the system's apt state is left as it is): Debian 12
# for qtbase and libsodium, Debian 13 for QCoro 0.12.
sources_list="$(
  for suite in bookworm bookworm-updates trixie trixie-updates; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main"
  done
  for suite in bookworm-security trixie-security; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $suite main"
  done)"
if [ ! -f "$apt_dir/sources.list" ] || [ "$(cat "$apt_dir/sources.list")" != "$sources_list" ] ||
   [ -z "$(ls "$apt_dir/lists" | grep -v -e partial -e lock)" ]; then
  printf '%s\n' "$sources_list" >"$apt_dir/sources.list"
  apt-get "${apt_opts[@]}" update -q >&2
fi

# apt-get checks every file it downloads against the signed Sources index. Only the files are fetched
# (some of the .dsc files answer 404 through dpkg-source); the orig tarball is unpacked here and
# Debian's own patches (debian/patches/series) applied on top when its debian tarball came too.
fetch() { # "package version" -> prints the unpacked source folder
  local pkg="${1% *}" ver="${1#* }" dir="$work/src-${1% *}" try tarball debian_tar src
  if [ ! -f "$dir/.fetched" ]; then
    for try in 1 2 3; do
      rm -rf "$dir"; mkdir -p "$dir"
      if (cd "$dir" && apt-get "${apt_opts[@]}" source --download-only -q "$pkg=$ver" >&2); then
        break
      fi
      [ "$try" = 3 ] || sleep 20
    done
    tarball="$(ls "$dir"/*.orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n1 || true)"
    if [ -z "$tarball" ]; then
      echo "build-qt-windows: the registry did not serve the source package $pkg $ver" >&2
      return 1
    fi
    mkdir -p "$dir/src"
    tar -xf "$tarball" -C "$dir/src" --strip-components=1
    debian_tar="$(ls "$dir"/*.debian.tar.* 2>/dev/null | head -n1 || true)"
    if [ -n "$debian_tar" ]; then
      tar -xf "$debian_tar" -C "$dir/src"
      if [ -f "$dir/src/debian/patches/series" ]; then
        while read -r p _; do
          case "$p" in ''|'#'*) continue ;; esac
          patch -d "$dir/src" -p1 -s --no-backup-if-mismatch <"$dir/src/debian/patches/$p" >&2
        done <"$dir/src/debian/patches/series"
      fi
    fi
    touch "$dir/.fetched"
  fi
  echo "$dir/src"
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
rm -rf "$prefix"
mkdir -p "$prefix"

# --- qtbase: from the seed when it states the same inputs, else from source --------------------------
seed="${CORVANE_QT_WINDOWS_SEED:-}"
seed_ok=0
if [ -n "$seed" ]; then
  info="$(dirname "$seed")/BUILD-INFO"
  fact() { sed -n "s/^$1: //p" "$info" | tail -n1; }
  if [ ! -f "$seed" ] || [ ! -f "$info" ]; then
    echo "build-qt-windows: seed $seed or its BUILD-INFO is missing; building qtbase from source" >&2
  elif [ "$(fact source-package)" != "$QTBASE_SOURCE" ]; then
    echo "build-qt-windows: the seed is of $(fact source-package), not $QTBASE_SOURCE; building from source" >&2
  elif [ "$(fact toolchain-package)" != "$toolchain_fact" ]; then
    echo "build-qt-windows: the seed was built with $(fact toolchain-package), not $toolchain_fact; building from source" >&2
  elif [ "$(fact configure-flags)" != "$qt_flags_fact" ]; then
    echo "build-qt-windows: the seed's configure flags differ from this script's; building from source" >&2
  elif [ "$(sha256sum "$seed" | cut -d' ' -f1)" != "$(fact archive-sha256)" ]; then
    echo "build-qt-windows: the seed's checksum is not the one its BUILD-INFO states; building from source" >&2
  else
    seed_ok=1
  fi
fi
if [ "$seed_ok" = 1 ]; then
  echo "build-qt-windows: qtbase from the seed $seed"
  tar -xJf "$seed" -C "$prefix" --strip-components=1
else
  qtbase_src="$(fetch "$QTBASE_SOURCE")"
  echo "build-qt-windows: qtbase $QTBASE_SOURCE from source into $prefix"
  t=$(date +%s)
  cmake -S "$qtbase_src" -B "$work/build-qtbase" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/build-qtbase=/qt-build" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work/build-qtbase=/qt-build" \
    "${QT_FLAGS[@]}"
  cmake --build "$work/build-qtbase" --parallel "$jobs"
  cmake --install "$work/build-qtbase"
  echo "build-qt-windows: qtbase built in $(( $(date +%s) - t )) s on $jobs jobs"
fi
for m in Core Gui Widgets Network Concurrent Test; do
  if [ ! -f "$prefix/lib/cmake/Qt6$m/Qt6${m}Config.cmake" ]; then
    echo "build-qt-windows: Qt6$m is missing from $prefix" >&2
    exit 1
  fi
done

# --- QCoro 0.12.0, static ----------------------------------------------------------------------------
qcoro_src="$(fetch "$QCORO_SOURCE")"
echo "build-qt-windows: $QCORO_SOURCE"
t=$(date +%s)
cmake -S "$qcoro_src" -B "$work/build-qcoro" -G Ninja -Wno-dev \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  "${QCORO_FLAGS[@]}" >"$work/qcoro-configure.log" 2>&1 || { cat "$work/qcoro-configure.log"; exit 1; }
cmake --build "$work/build-qcoro" --parallel "$jobs"
cmake --install "$work/build-qcoro" >/dev/null
qcoro_s=$(( $(date +%s) - t ))
echo "build-qt-windows: QCoro built in $qcoro_s s on $jobs jobs"

# --- libsodium 1.0.18, static --------------------------------------------------------------------------
sodium_src="$(fetch "$SODIUM_SOURCE")"
echo "build-qt-windows: $SODIUM_SOURCE"
t=$(date +%s)
rm -rf "$work/build-sodium"
cp -a "$sodium_src" "$work/build-sodium"
# The tarball has no generated configure, and its autogen.sh downloads config.guess: Debian's
# autotools make it here.
(cd "$work/build-sodium" && autoreconf -fi >"$work/sodium-autoreconf.log" 2>&1) ||
  { cat "$work/sodium-autoreconf.log"; exit 1; }
(cd "$work/build-sodium" &&
  ./configure "${SODIUM_FLAGS[@]}" --prefix="$prefix" CC="$MINGW-gcc-posix" \
    CFLAGS="-O2 -ffile-prefix-map=$work/build-sodium=/sodium-build" >"$work/sodium-configure.log" 2>&1 &&
  make -j"$jobs" >"$work/sodium-make.log" 2>&1 && make install >/dev/null 2>&1) ||
  { tail -n 40 "$work"/sodium-*.log; exit 1; }
sodium_s=$(( $(date +%s) - t ))
echo "build-qt-windows: libsodium built in $sodium_s s on $jobs jobs"

{
  echo "source-package: $QTBASE_SOURCE"
  echo "toolchain-package: $toolchain_fact"
  echo "configure-flags: $qt_flags_fact"
  echo "qtbase-from: $([ "$seed_ok" = 1 ] && echo "seed $(basename "$seed")" || echo source)"
  echo "qcoro: $QCORO_SOURCE ${QCORO_FLAGS[*]}"
  echo "libsodium: $SODIUM_SOURCE ${SODIUM_FLAGS[*]}"
} >"$prefix/.complete"
rm -rf "$work"/build-*
elapsed=$(( $(date +%s) - start ))
echo "build-qt-windows: ready in $((elapsed / 60)) min $((elapsed % 60)) s (QCoro $qcoro_s s, libsodium $sodium_s s)"
echo "$prefix"
