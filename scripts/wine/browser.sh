#!/usr/bin/env bash
# The "system browser" of the Windows client under Wine: winebrowser starts it (it is named in
# HKCU\Software\Wine\WineBrowser "Browsers" of the test prefix) with the address the client opens.
# It notes each address in CORVANE_WINE_BROWSER_LOG, so a test can tell whether the browser was
# needed, and completes the development server's account chooser as scripts/dev-browser.sh does:
# the demo account CORVANE_DEV_ACCOUNT chosen after CORVANE_DEV_BROWSER_DELAY seconds, the answer
# delivered to the client's loopback address. That last request is made by a Windows process of
# the prefix (CORVANE_WINE_HTTP_GET, run by CORVANE_WINE): the client takes the redirect only from a
# process of its own user, and to Wine a Unix process has none.
set -euo pipefail
url=${1:-}
if [ -n "${CORVANE_WINE_BROWSER_LOG:-}" ]; then
  printf '%s %s\n' "$(date -u +%H:%M:%S)" "${url%%\?*}" >> "$CORVANE_WINE_BROWSER_LOG"
fi
if [ -z "${CORVANE_WINE_HTTP_GET:-}" ] || [ -z "${CORVANE_WINE:-}" ]; then
  exec "$(dirname "$0")/../dev-browser.sh" "$url"
fi
account=${CORVANE_DEV_ACCOUNT:-anna.kowalska@corvane.dev}
case "$url" in
  http://127.0.0.1:*|http://localhost:*) ;;
  *) echo "wine-browser: refusing $url (not the local development server)" >&2; exit 1 ;;
esac
sleep "${CORVANE_DEV_BROWSER_DELAY:-0}"
sep='&'; [[ "$url" == *\?* ]] || sep='?'
encoded=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$account")
redirect=$(curl -sS --max-time 30 -o /dev/null -w '%{redirect_url}' "${url}${sep}account=${encoded}" || true)
case "$redirect" in
  http://127.0.0.1:*) ;;
  *) echo "wine-browser: the account chooser did not redirect to a loopback address ($redirect)" >&2; exit 1 ;;
esac
answer=$(timeout 60 "$CORVANE_WINE" "$CORVANE_WINE_HTTP_GET" "$redirect" 2>&1 | tr -d '\r' || true)
if [ -n "${CORVANE_WINE_BROWSER_LOG:-}" ]; then
  printf '%s delivered the sign-in answer: %s\n' "$(date -u +%H:%M:%S)" "$answer" >> "$CORVANE_WINE_BROWSER_LOG"
fi
