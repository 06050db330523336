#!/usr/bin/env bash
# Keeps one picture of the headless screen, latest.png in DIR, renewed every INTERVAL seconds while
# the process PID runs. A long run leaves one file, not one per interval; the picture is written
# beside it first, so latest.png is never seen half written.
set -uo pipefail
dir=$1 pid=$2 interval=${3:-3}
while kill -0 "$pid" 2>/dev/null; do
  sleep "$interval"
  if import -display "$DISPLAY" -window root "$dir/.latest.png" 2>/dev/null; then
    mv -f "$dir/.latest.png" "$dir/latest.png"
  fi
done
rm -f "$dir/.latest.png"
