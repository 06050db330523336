#!/usr/bin/env bash
# Runs the integration tests with every client category at debug level and each test program
# writing the program's log file (tests/support/dev_server_process.cpp), then scans those log
# files for anything secret: the client secrets the development servers were started with, and
# anything shaped like a token (JWTs, Google access and refresh tokens, a streaming key in an
# address, a Bearer header). Exits non-zero on a find.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build}
LOG_DIR=${LOG_DIR:-$BUILD_DIR/log-secrets}
rm -rf "$LOG_DIR"
mkdir -p "$LOG_DIR"
export CORVANE_TEST_LOG_DIR
CORVANE_TEST_LOG_DIR=$(realpath "$LOG_DIR")

status=0
ctest --test-dir "$BUILD_DIR" -L integration --output-on-failure -j 1 "$@" || status=$?

mapfile -t logs < <(find "$LOG_DIR" -name 'corvane.log*' -type f | sort)
if [ ${#logs[@]} -eq 0 ]; then
  echo "check-log-secrets: no log files were written" >&2
  exit 1
fi
found=0
patterns=(
  'eyJ[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]{8,}'
  'ya29\.[A-Za-z0-9._-]+'
  '(^|[^A-Za-z0-9])1//[A-Za-z0-9._-]{8,}'
  'auth=[^<&[:space:]]'
  '(access|refresh|id|subject)_token[="]+[^<]'
  'client_secret[="]+[^<]'
  'Bearer [^<]'
)
for p in "${patterns[@]}"; do
  if grep -E -n -H -e "$p" "${logs[@]}" | head -5 | grep .; then
    echo "check-log-secrets: found /$p/" >&2
    found=1
  fi
done
if [ -f "$LOG_DIR/known-secrets.txt" ]; then
  while IFS= read -r secret; do
    [ -n "$secret" ] || continue
    if grep -F -l -e "$secret" "${logs[@]}"; then
      echo "check-log-secrets: a configured client secret is in the files above" >&2
      found=1
    fi
  done < "$LOG_DIR/known-secrets.txt"
fi
lines=$(cat "${logs[@]}" | wc -l)
debug=$(cat "${logs[@]}" | grep -c ' debug corvane\.' || true)
masked=$(cat "${logs[@]}" | grep -c '<redacted>' || true)
secrets=$( [ -f "$LOG_DIR/known-secrets.txt" ] && wc -l < "$LOG_DIR/known-secrets.txt" || echo 0)
echo "check-log-secrets: ${#logs[@]} log files, $lines lines ($debug at debug level, $masked with a masked value), $secrets client secrets checked"
if [ $found -ne 0 ]; then
  exit 1
fi
echo "check-log-secrets: no token, key or secret found"
exit $status
