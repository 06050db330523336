#!/usr/bin/env bash
# The Windows icon the picture tool draws, read by an independent reader (icoutils' icotool): every
# size Windows asks for, once, 32-bit. Skips (77) without icotool.
set -euo pipefail
ico=$1
command -v icotool >/dev/null || { echo "icotool not installed"; exit 77; }
listing=$(icotool -l "$ico")
echo "$listing"
for size in 16 24 32 48 64 128 256; do
  count=$(grep -c -- "--width=$size --height=$size --bit-depth=32" <<<"$listing" || true)
  if [ "$count" != 1 ]; then
    echo "check_app_icon_ico: $size px found $count times in $ico" >&2
    exit 1
  fi
done
[ "$(wc -l <<<"$listing")" = 7 ] || { echo "check_app_icon_ico: not exactly 7 images" >&2; exit 1; }
# Each image must decode: extract them all.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
icotool -x -o "$out" "$ico"
[ "$(ls "$out" | wc -l)" = 7 ]
