#!/usr/bin/env bash
# The "system browser" of the Windows client under Wine: winebrowser starts it (it is named in
# HKCU\Software\Wine\WineBrowser "Browsers" of the test prefix) with the address the client opens.
# It notes each address in CORVANE_WINE_BROWSER_LOG, so a test can tell whether the browser was
# needed, and completes the development server's account chooser as the Linux scripted browser does.
set -euo pipefail
url=${1:-}
if [ -n "${CORVANE_WINE_BROWSER_LOG:-}" ]; then
  printf '%s %s\n' "$(date -u +%H:%M:%S)" "${url%%\?*}" >> "$CORVANE_WINE_BROWSER_LOG"
fi
exec "$(dirname "$0")/../dev-browser.sh" "$url"
