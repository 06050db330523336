#!/usr/bin/env bash
# The desktop entry and the AppStream data as the distribution's validators judge them. Skipped
# (exit 77) when the validators are not installed; scripts/package.sh installs them.
set -u
dir=$1
missing=()
command -v desktop-file-validate >/dev/null || missing+=(desktop-file-validate)
command -v appstreamcli >/dev/null || missing+=(appstreamcli)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: ${missing[*]} not installed"
  exit 77
fi
desktop-file-validate "$dir"/*.desktop || exit 1
appstreamcli validate --no-net "$dir"/*.metainfo.xml || exit 1
echo "desktop entry and AppStream data are valid"
