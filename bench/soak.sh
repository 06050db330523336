#!/usr/bin/env bash
# Soak of the signed-in connection stack against the development server: 1,000 server-side drops
# with reconnection (retry period shortened to 25 ms), 10,000 pushed statuses, then 60 s idle while
# connected with the product's timing, and 60 s more with the General screen visible. Ends with
#   soak rss_growth_kb=G idle_cpu_ms=C ui_idle_cpu_ms=U
# (targets: G < 1024, C < 600, U < 600). Before it, the Employees screen pages through every page of
# the demo company and back ten times:
#   employees_paging rss_growth_kb=G pages=P passes=10 images_cached_kb=K   (target G < 2048)
# and a local server pushes 100,000 times to an endpoint nobody listens to:
#   unlistened_pushes rss_growth_kb=G pushes=N   (target G < 1024)
# SOAK_CYCLES, SOAK_PUSHES, SOAK_UNLISTENED_PUSHES and SOAK_IDLE_SECONDS shorten a trial run.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD_DIR" --target bench_soak bench_employees_paging bench_unlistened_pushes corvane-devserver >/dev/null

export QT_QPA_PLATFORM=offscreen
SANDBOX=$(mktemp -d)
trap 'rm -rf "$SANDBOX"' EXIT
export HOME="$SANDBOX" XDG_CONFIG_HOME="$SANDBOX/config" XDG_DATA_HOME="$SANDBOX/data" XDG_CACHE_HOME="$SANDBOX/cache"
"$BUILD_DIR/bin/bench_employees_paging" 2>/dev/null
"$BUILD_DIR/bin/bench_unlistened_pushes" 2>/dev/null
exec "$BUILD_DIR/bin/bench_soak"
