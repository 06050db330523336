#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the tests, the benchmarks and the run command need.
# (python3-websockets, tinyproxy and openssl are the WebSocket client's independent test peers.)
# Idempotent: when everything is present it makes no apt call at all.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-svg-dev qt6-httpserver-dev
  libqt6sql6-sqlite libqt6svg6 qt6-qpa-plugins libgl-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libssl-dev
  libbenchmark-dev clang libclang-rt-14-dev clang-format
  fonts-manrope fonts-roboto-unhinted
  xvfb xauth x11-utils xdotool curl imagemagick dbus dbus-x11 xdg-utils iproute2 procps nftables
  desktop-file-utils appstream icoutils libxml2-utils
  python3-websockets tinyproxy openssl
)
# The Windows build is cross-built with MinGW (qtbase, QCoro and libsodium from Debian's source
# packages: dpkg-dev, the archive keyring, xz; libsodium needs autotools),
# packaged as an MSI (wixl; msitools edits its tables) and with NSIS, signed with osslsigncode and run
# under Wine; recommends would pull in a desktop.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 doctest-dev nsis dpkg-dev debian-archive-keyring xz-utils
  autoconf automake libtool make wixl msitools osslsigncode)

missing=()
for p in "${PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
base_missing=()
win_missing=()
for p in "${missing[@]}"; do
  if [[ " ${WINDOWS_PACKAGES[*]} " == *" $p "* ]]; then win_missing+=("$p"); else base_missing+=("$p"); fi
done
if [ ${#base_missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -q "${base_missing[@]}"
fi
if [ ${#win_missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -q --no-install-recommends "${win_missing[@]}"
fi
