#!/usr/bin/env bash
# Builds the client and the development server, starts the server on loopback, points the client
# at it and runs the client. Without a display the client runs under Xvfb: a short tour saves named
# screenshots to build/screenshots/, and latest.png there is renewed every few seconds until
# interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build}
PORT=${CORVANE_DEV_PORT:-8088}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$BUILD_DIR" --target corvane corvane-devserver

BIN="$BUILD_DIR/bin"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

if [ -x "$BIN/corvane-devserver" ]; then
  DATA_DIR="$BUILD_DIR/devserver-data"
  mkdir -p "$DATA_DIR"
  # The demo company is seeded afresh at each start: its sessions are dated relative to the seeding.
  # The settings (secret, signing key) stay, so the client's stored session stays valid.
  rm -f "$DATA_DIR/devserver.sqlite"
  "$BIN/corvane-devserver" --port "$PORT" --data "$DATA_DIR" --seed demo > "$BUILD_DIR/devserver.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    grep -q '^listening on ' "$BUILD_DIR/devserver.log" 2>/dev/null && break
    sleep 0.1
  done
  grep '^listening on ' "$BUILD_DIR/devserver.log" || { cat "$BUILD_DIR/devserver.log"; exit 1; }
  # The client reads its deployment configuration from the file beside the executable.
  "$BIN/corvane-devserver" --print-client-config --port "$PORT" --data "$DATA_DIR" > "$BIN/corvane-config.json"
else
  echo "run: the development server is not built yet; the client starts with its built-in defaults"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$BIN/corvane"
  exit $?
fi

# Headless: a virtual screen, a session bus for notifications, and periodic screenshots.
SHOTS="$BUILD_DIR/screenshots"
mkdir -p "$SHOTS"
# Numbered screen pictures of runs before the watcher kept only the latest one.
rm -f "$SHOTS"/screen-[0-9]*.png
DISPLAY_NUM=${CORVANE_XVFB_DISPLAY:-99}
Xvfb ":$DISPLAY_NUM" -screen 0 1920x1080x24 -nolisten tcp > "$BUILD_DIR/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$DISPLAY_NUM"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done 2>/dev/null || sleep 1

# The sign-in page opens in a "browser" that picks the demo administrator (scripts/dev-browser.sh).
export BROWSER="$PWD/scripts/dev-browser.sh"
# The tour shoots the browser-wait page two seconds after the press: the "person" takes four.
export CORVANE_DEV_BROWSER_DELAY=4
# Each headless run starts signed out from an empty profile of its own (settings, stored session,
# log, start-at-log-on entry), whatever an earlier run left behind, and touches nothing of the user's.
PROFILE="$(cd "$BUILD_DIR" && pwd)/headless-profile"
rm -rf "$PROFILE"
mkdir -p "$PROFILE"/{config,data,state,cache}
chmod 700 "$PROFILE"
export XDG_CONFIG_HOME="$PROFILE/config" XDG_DATA_HOME="$PROFILE/data" XDG_STATE_HOME="$PROFILE/state" \
  XDG_CACHE_HOME="$PROFILE/cache"
dbus-run-session --config-file="$PWD/scripts/dev-session-bus.conf" -- "$BIN/corvane" &
pids+=($!)
client=$!
echo "run: client running headless on $DISPLAY; screenshots go to $SHOTS (Ctrl+C to stop)"

# A short tour of the signed-in window, one screenshot a stop, before the periodic screenshots.
shoot() { # name
  local w
  w=$(xdotool search --name '^Corvane$' 2>/dev/null | head -1 || true)
  if [ -n "$w" ]; then import -display "$DISPLAY" -window "$w" "$SHOTS/$1.png" 2>/dev/null || true
  else import -display "$DISPLAY" -window root "$SHOTS/$1.png" 2>/dev/null || true; fi
  echo "run: screenshot $SHOTS/$1.png"
}
click() { # x y (window coordinates)
  local w
  w=$(xdotool search --name '^Corvane$' 2>/dev/null | head -1 || true)
  [ -n "$w" ] && xdotool mousemove --window "$w" "$1" "$2" click 1 2>/dev/null || true
}
control() { # route [json]
  curl -sS --max-time 5 -X POST -H 'Content-Type: application/json' -d "${2:-{\}}" \
    "http://127.0.0.1:$PORT/dev/$1" >/dev/null 2>&1 || true
}
tour() {
  sleep 5; shoot 01-sign-in
  local w
  w=$(xdotool search --name '^Corvane$' 2>/dev/null | head -1 || true)
  [ -n "$w" ] || return 0
  xdotool windowfocus "$w" 2>/dev/null || true
  xdotool key --window "$w" Tab Return 2>/dev/null || true
  sleep 2; shoot 02-browser-wait
  sleep 6; shoot 03-general-secure
  local device
  device=$(curl -sS --max-time 5 "http://127.0.0.1:$PORT/dev/accounts" 2>/dev/null | python3 -c '
import json, socket, sys
try:
    accounts = json.load(sys.stdin)
except ValueError:
    sys.exit(0)
for a in accounts if isinstance(accounts, list) else accounts.get("accounts", []):
    if a.get("email") == "anna.kowalska@corvane.dev":
        devices = a.get("devices", [])
        mine = [d for d in devices if d.get("name") == socket.gethostname()] or devices[-1:]
        if mine:
            print(mine[0].get("id", ""))
' 2>/dev/null || true)
  if [ -n "$device" ]; then
    control status "{\"deviceId\": $device, \"ip\": \"198.51.100.23\", \"isSecure\": false}"
    sleep 2; shoot 04-general-insecure-popup
  fi
  control sockets/close
  sleep 1; shoot 05-general-connecting
  sleep 8
  click 246 105
  sleep 1; shoot 06-side-bar-collapsed
  click 246 105
  sleep 1
  click 1180 38
  sleep 1; shoot 07-header-menu
  xdotool key Escape 2>/dev/null || true
  sleep 1
  click 33 175
  sleep 3; shoot 08-my-devices
  # The first device's history, its second page, then the picker.
  click 300 155
  sleep 3; shoot 09-device-history
  # A three-week range of last month (rows two to five of any month's grid), then its second page.
  click 130 197
  sleep 2; click 749 233
  sleep 1; click 517 343
  sleep 1; click 517 475
  sleep 1; shoot 10-date-picker
  click 777 565
  sleep 3; click 635 699
  sleep 3; shoot 11-device-history-page-2
  # Three months back, before the device's first session: a period without sessions.
  click 130 197
  sleep 2; click 749 233; sleep 0.5; click 749 233; sleep 0.5; click 749 233
  sleep 1; click 517 343
  sleep 1; click 777 565
  sleep 3; shoot 12-device-history-empty
  click 1222 100
  click 33 233
  sleep 4; shoot 13-employees
  # Three statuses ticked in their dropdown, which stays where it opened, then applied.
  click 382 197
  sleep 1; shoot 14-employees-dropdown-open
  sleep 1; click 300 237
  sleep 1; click 300 271
  sleep 1; click 300 305
  sleep 1; shoot 14-employees-dropdown
  xdotool key Escape 2>/dev/null || true
  sleep 0.5; click 1237 197
  sleep 3; shoot 15-employees-filtered
  # A failed load: the error page (and its popup), then its retry.
  control fail-next '{"endpoint": "employee.employeeStatuses", "status": 500}'
  click 1237 197
  sleep 3; shoot 16-employees-error
  click 1222 100
  click 682 520
  sleep 3
  # One employee's history, with the dates of the Employees screen.
  click 400 345
  sleep 3; shoot 17-user-devices-history
}
tour &
pids+=($!)

# The tour's named screenshots stay; beside them one latest.png shows the screen as it is now.
# In the background and waited for, so that a signal to this script is handled at once.
./scripts/latest-screenshot.sh "$SHOTS" "$client" 3 &
pids+=($!)
wait $!
