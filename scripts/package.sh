#!/usr/bin/env bash
# Builds the Debian package from a release build (no built-in development addresses) with CPack,
# then checks it: desktop entry, AppStream data and lintian. The package lands in build-package/.
#
#   ./scripts/package.sh            build and check
#   SKIP_CHECKS=1 ./scripts/package.sh   build only
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh

BUILD_DIR=${BUILD_DIR:-build-package}
JOBS=${JOBS:-2}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_RELEASE_BUILD=ON \
  -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCH=OFF -DCORVANE_BUILD_NUMBER="${CORVANE_BUILD_NUMBER:-1}" >/dev/null
cmake --build "$BUILD_DIR" --target corvane corvane_package_files -j "$JOBS"
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
deb=$(ls "$BUILD_DIR"/*.deb)
echo "package: $deb"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends Installed-Size

if [ -n "${SKIP_CHECKS:-}" ]; then
  exit 0
fi
# The checkers are a packager's tools, not the build's: installed here, on first use.
need=()
command -v desktop-file-validate >/dev/null || need+=(desktop-file-utils)
command -v appstreamcli >/dev/null || need+=(appstream)
command -v lintian >/dev/null || need+=(lintian)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -q "${need[@]}"
fi
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree"/usr/share/applications/*.desktop
appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml
# Errors fail the script; warnings are shown for the packager to judge.
lintian --fail-on error --display-info "$deb"

# The unpacked program starts and paints with nothing but a configuration beside its executable (a
# release build has no addresses of its own, so without the file it stops). The unpacked tree lies
# in a user's temporary folder, so an etc/xdg folder in it is one any program of the user could have
# planted: the program must refuse it and say so, whatever it holds.
mkdir -p "$tree/etc/xdg/corvane" "$tree/home" "$tree/runtime"
chmod 700 "$tree/runtime"
echo '{"serverPodUrl": "http://127.0.0.1:9/planted/"}' > "$tree/etc/xdg/corvane/corvane-config.json"
cat > "$tree/usr/bin/corvane-config.json" <<'JSON'
{
  "serverPodUrl": "https://app.corvane.example/",
  "apiUrl": "https://app.corvane.example/api/v2/",
  "keycloakUrl": "https://id.corvane.example",
  "autoUpdateFeedUrl": "",
  "googleAuthorizationEndpoint": "https://accounts.google.com/o/oauth2/v2/auth",
  "googleTokenEndpoint": "https://oauth2.googleapis.com/token",
  "googleClientId": "rollout-check.apps.googleusercontent.com",
  "keycloakClientSecret": "rollout-check-secret-value"
}
JSON
out="$tree/run.log"
HOME="$tree/home" XDG_CONFIG_HOME="$tree/home/.config" XDG_STATE_HOME="$tree/home/.local/state" \
  XDG_DATA_HOME="$tree/home/.local/share" XDG_RUNTIME_DIR="$tree/runtime" XDG_CONFIG_DIRS="$tree/etc/xdg" \
  QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="corvane.frames.info=true" DBUS_SESSION_BUS_ADDRESS="unix:path=$tree/runtime/no-bus" \
  "$tree/usr/bin/corvane" > "$out" 2>&1 &
pid=$!
painted=""
for _ in $(seq 1 300); do
  if grep -q "first frame painted" "$out"; then painted=1; break; fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || true
code=0
wait "$pid" || code=$?
if [ -z "$painted" ]; then
  echo "package: the unpacked program painted no frame (exit $code)" >&2
  cat "$out" >&2
  exit 1
fi
log="$tree/home/.local/state/corvane/corvane.log"
if [ ! -s "$log" ]; then
  echo "package: the unpacked program wrote no log file at $log" >&2
  exit 1
fi
if ! grep -q "configuration ignored: $tree/etc/xdg/corvane/corvane-config.json" "$out"; then
  echo "package: the planted machine-wide configuration was not refused in the log" >&2
  exit 1
fi
if grep -q "rollout-check-secret-value" "$out" "$log"; then
  echo "package: the configured secret reached the log" >&2
  exit 1
fi
echo "package: the unpacked program painted its first frame with the configuration beside it (exit $code after SIGTERM, $(wc -l < "$log") log lines)"
echo "package checks passed"
