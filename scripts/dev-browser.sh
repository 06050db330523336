#!/usr/bin/env bash
# The "browser" of headless runs: follows the sign-in address the client opens, choosing the demo
# account named by CORVANE_DEV_ACCOUNT on the development server's account page, and delivers the
# answer to the client's loopback address as a browser would. Only for the local development server.
# CORVANE_DEV_BROWSER_DELAY (seconds) stands for the person choosing the account, so the client's
# waiting page can be seen.
set -euo pipefail
url=$1
account=${CORVANE_DEV_ACCOUNT:-anna.kowalska@corvane.dev}
case "$url" in
  http://127.0.0.1:*|http://localhost:*) ;;
  *) echo "dev-browser: refusing $url (not the local development server)" >&2; exit 1 ;;
esac
sleep "${CORVANE_DEV_BROWSER_DELAY:-0}"
sep='&'; [[ "$url" == *\?* ]] || sep='?'
encoded=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$account")
curl -sS -L --max-time 30 -o /dev/null "${url}${sep}account=${encoded}" || true
