#!/usr/bin/env bash
# Cross-builds the Qt-facing Windows adapter tests (tests/windows/adapters) with the client's Windows
# build and runs them under Wine: a fresh WINEPREFIX every run, WINEDEBUG=-all, no display. When this
# machine allows it (root, `unshare -n`), the tests run in a network namespace of their own, so the
# connectivity test can add an interface without touching the machine's network; otherwise that part
# is skipped and says so.
#
#   scripts/test-windows-adapters.sh          # build (scripts/build-windows-client.sh) and run
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${CORVANE_WINDOWS_BUILD_DIR:-$repo/build-windows-client}"
wine="${CORVANE_WINE:-/usr/lib/wine/wine64}"
tests=(test_adapter_data_protection test_adapter_auto_start test_adapter_update test_adapter_connectivity)

if [ "${1:-}" != "--inside" ]; then
  CORVANE_WINDOWS_BUILD_DIR="$build_dir" "$repo/scripts/build-windows-client.sh" --adapter-tests >/dev/null
  if [ "$(id -u)" = 0 ] && unshare -n true 2>/dev/null; then
    exec unshare -n "$0" --inside netns
  fi
  echo "test-windows-adapters: no network namespace here; the connectivity change is not tried" >&2
  exec "$0" --inside plain
fi

# --- from here on: inside the namespace (or not) ---------------------------------------------------
mode="$2"
. "$build_dir/windows-build.env"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
unset DISPLAY WAYLAND_DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="$build_dir/adapter-tests/wineprefix"
rm -rf "$build_dir/adapter-tests"
mkdir -p "$WINEPREFIX"
IFS=: read -r -a runtime_dirs <<<"$CORVANE_MINGW_RUNTIME_DIRS"
WINEPATH="$(winpath "$CORVANE_QT_PREFIX/bin")"
for d in "${runtime_dirs[@]}"; do WINEPATH="$WINEPATH;$(winpath "$d")"; done
export WINEPATH

start=$(date +%s)
"$wine" wineboot -i >/dev/null 2>&1 || true
echo "test-windows-adapters: Wine prefix ready in $(( $(date +%s) - start )) s"

change_dir="$build_dir/adapter-tests/network-change"
mkdir -p "$change_dir"
if [ "$mode" = netns ]; then
  # Only a loopback interface, down: no connection until the test asks for one.
  export CORVANE_EXPECTED_ADAPTERS=lo CORVANE_NETWORK_CHANGE_DIR="$(winpath "$change_dir")" CORVANE_NEW_ADAPTER=corvane0
  (
    for _ in $(seq 1 600); do
      if [ -f "$change_dir/change-requested" ]; then
        ip link add corvane0 type veth peer name corvane1
        ip addr add 10.77.0.2/24 dev corvane0
        ip link set corvane1 up
        ip link set corvane0 up
        touch "$change_dir/changed"
        exit 0
      fi
      sleep 0.2
    done
  ) &
  changer=$!
fi

failed=()
summary=()
for t in "${tests[@]}"; do
  exe="$build_dir/bin/$t.exe"
  log="$build_dir/adapter-tests/$t.log"
  status=0
  timeout 300 "$wine" "$exe" -o "$log,txt" >/dev/null 2>&1 || status=$?
  totals="$(grep -E '^Totals:' "$log" 2>/dev/null || true)"
  if [ "$status" != 0 ] || [ -z "$totals" ]; then
    failed+=("$t")
    cat "$log" 2>/dev/null || echo "$t: no output (exit $status)"
  else
    grep -E '^(SKIP|QWARN|QINFO)' "$log" | sed "s/^/$t: /" || true
  fi
  summary+=("$t: ${totals:-exit $status}")
done
[ -n "${changer:-}" ] && kill "$changer" 2>/dev/null || true
"${wine%64}server" -k 2>/dev/null || /usr/lib/wine/wineserver -k 2>/dev/null || true
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "test-windows-adapters: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "test-windows-adapters: ${#tests[@]} adapter test programs passed under Wine ($mode)"
