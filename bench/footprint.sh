#!/usr/bin/env bash
# Measures, in one run, the peak RSS and the time to the first painted frame of the client and of a
# bare Qt Widgets window of the same size built in the same tree. Prints both and ends with
#   footprint rss_ratio=R first_frame_ratio=F
# Runs on the offscreen platform so the numbers do not depend on a display server.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${FOOTPRINT_RUNS:-5}

if [ ! -x "$BUILD_DIR/bin/corvane" ] || [ ! -x "$BUILD_DIR/bin/bench_bare_window" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
fi
cmake --build "$BUILD_DIR" --target corvane bench_bare_window bench_live_status >/dev/null

export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="corvane.frames.info=true"
# A private home keeps the client from touching the user's settings or autostart entries.
SANDBOX=$(mktemp -d)
trap 'rm -rf "$SANDBOX"' EXIT
export HOME="$SANDBOX" XDG_CONFIG_HOME="$SANDBOX/config" XDG_DATA_HOME="$SANDBOX/data" XDG_CACHE_HOME="$SANDBOX/cache"
# No session bus: the stored session is sealed with the owner-only key file, as on a machine
# without a keyring, so the signed-in runs never wait for a keyring prompt.
unset DBUS_SESSION_BUS_ADDRESS
# Its own runtime folder too: a client the user has running must not take the start over.
export XDG_RUNTIME_DIR="$SANDBOX/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One measurement: prints "<first_frame_ms> <peak_rss_kb>".
measure() {
  local exe=$1 log="$SANDBOX/out.log"
  : > "$log"
  local start end pid
  start=$(date +%s%N)
  "$exe" > "$log" 2>&1 &
  pid=$!
  end=""
  for _ in $(seq 1 2000); do
    if grep -q "first frame painted" "$log"; then end=$(date +%s%N); break; fi
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.005
  done
  # Let start-up settle (async registrations, first layouts) before reading the peak.
  sleep 1.5
  local rss
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -z "$end" ]; then
    echo "footprint: $exe painted no frame" >&2
    cat "$log" >&2
    exit 1
  fi
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

run_many() {
  local exe=$1 frames=() rsss=()
  for _ in $(seq 1 "$RUNS"); do
    read -r f r < <(measure "$exe")
    frames+=("$f"); rsss+=("$r")
  done
  echo "$(printf '%s\n' "${frames[@]}" | median) $(printf '%s\n' "${rsss[@]}" | median)"
}

read -r bare_frame bare_rss < <(run_many "$BUILD_DIR/bin/bench_bare_window")
read -r app_frame app_rss < <(run_many "$BUILD_DIR/bin/corvane")

echo "bare window: first frame ${bare_frame} ms, peak RSS ${bare_rss} kB (median of $RUNS)"
echo "corvane:     first frame ${app_frame} ms, peak RSS ${app_rss} kB (median of $RUNS)"

# Signed in: a session stored against the development server, up to the first pushed status
# painted on the General screen.
signed_line=$("$BUILD_DIR/bin/bench_live_status" "$RUNS" | tail -1)
live_ms=$(echo "$signed_line" | sed -n 's/.*live_status_ms=\([0-9]*\).*/\1/p')
signed_rss=$(echo "$signed_line" | sed -n 's/.*rss_kb=\([0-9]*\).*/\1/p')
if [ -z "$live_ms" ] || [ -z "$signed_rss" ]; then
  echo "footprint: the signed-in measurement failed" >&2
  exit 1
fi
echo "signed in:   first live status ${live_ms} ms, peak RSS ${signed_rss} kB (median of $RUNS)"

awk -v ar="$app_rss" -v br="$bare_rss" -v af="$app_frame" -v bf="$bare_frame" -v sr="$signed_rss" -v lm="$live_ms" 'BEGIN {
  if (bf < 1) bf = 1;
  printf "footprint rss_ratio=%.2f first_frame_ratio=%.2f signed_in_rss_ratio=%.2f live_status_ms=%d\n", ar / br, af / bf, sr / br, lm
}'
