#!/usr/bin/env bash
# The black-box run of the installed Windows client: packages it signed with a throwaway
# certificate (scripts/package-windows.sh) and checks every signature, then in a fresh WINEPREFIX
# under Xvfb, against the development server on loopback:
#   MSI installed silently with configuration properties -> HKLM\SOFTWARE\Policies\Corvane;
#   the client starts, writes its quoted Run value, shows the sign-in page; the Google button opens
#   winebrowser -> scripts/wine/browser.sh, which completes the account chooser; the server sees
#   authorization.login with a Windows device description and the streaming connection upgraded;
#   screenshots of General secure, and insecure with its popup after a pushed status; no token text
#   anywhere in the profile; the close button leaves it running; killed and started again it is
#   signed in without the browser; a second start hands over; self-update (when the server offers
#   a Windows release); silent uninstall; the NSIS setup installed and uninstalled silently.
#
#   scripts/test-windows-client.sh [path/to/corvane.exe]
#
# The executable and Qt are found as scripts/package-windows.sh finds them (CORVANE_WINDOWS_EXE,
# CORVANE_QT_WINDOWS_PREFIX). Output, screenshots and logs: build-windows-client-test/ (or
# CORVANE_WINDOWS_TEST_DIR). The host build folder for the development server: build/ (or
# CORVANE_HOST_BUILD_DIR). CORVANE_WINDOWS_TEST_CONFIG=file puts the configuration into
# %ProgramData%\Corvane\corvane-config.json instead of the MSI's properties.
# The last line states the outcome; on failure the script exits non-zero naming the step.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
T0=$(date +%s)

OUT=${CORVANE_WINDOWS_TEST_DIR:-build-windows-client-test}
rm -rf "$OUT"
mkdir -p "$OUT/screenshots"
OUT=$(cd "$OUT" && pwd)
SHOTS=$OUT/screenshots
HOST_BUILD=${CORVANE_HOST_BUILD_DIR:-build}
CONFIG_SOURCE=${CORVANE_WINDOWS_TEST_CONFIG:-msi}
export WINEPREFIX=$OUT/wineprefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko download prompts in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
[ -x "$WINESERVER" ] || WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
TRIPLE=x86_64-w64-mingw32

STEP="setup"
summary=()
pids=()
note() { echo "test-windows-client: $*"; }
fail() {
  echo "test-windows-client: FAILED at step '$STEP': $*" >&2
  show_context >&2 || true
  echo "windows-client: FAILED at '$STEP' ($*) after $(( $(date +%s) - T0 )) s"
  exit 1
}
show_context() {
  declare -F copy_client_log >/dev/null && copy_client_log
  [ -f "$OUT/client-log.txt" ] && { echo "--- client log (last lines):"; tail -20 "$OUT/client-log.txt"; }
  if [ -n "${PORT:-}" ]; then
    echo "--- last requests the development server saw:"
    curl -sS --max-time 5 "http://127.0.0.1:$PORT/dev/requests" 2>/dev/null | python3 -c '
import json, sys
try:
    for e in [e for e in json.load(sys.stdin) if not e.get("path", "").startswith("/dev/")][-12:]:
        print(" ", e.get("method"), e.get("path"), e.get("status"), e.get("endpoint", ""))
except Exception as error:
    print("  (no answer:", error, ")")' || true
  fi
  [ -n "${DISPLAY:-}" ] && shoot "failed-${STEP// /-}" >/dev/null 2>&1 || true
  echo "--- screenshots so far: $(ls "$SHOTS" 2>/dev/null | tr '\n' ' ')"
}
cleanup() {
  set +e
  [ -d "$WINEPREFIX" ] && "$WINESERVER" -k >/dev/null 2>&1
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM

# wait_for SECONDS WHAT COMMAND...: polls COMMAND every half second until it succeeds.
wait_for() {
  local limit=$1 what=$2 deadline
  shift 2
  deadline=$(( $(date +%s) + limit ))
  until "$@" >/dev/null 2>&1; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "$what: not within ${limit} s"
    sleep 0.5
  done
}
winpath() { local p=${1//\//\\}; echo "Z:$p"; }
wine_run() { timeout "${WINE_TIMEOUT:-180}" "$WINE" "$@"; }
# grep that reads all its input: with pipefail, "producer | grep -q" fails when grep stops reading
# early and the producer is killed by SIGPIPE.
contains() { grep "$@" >/dev/null; }
mb() { python3 -c 'import os, sys; print(f"{os.path.getsize(sys.argv[1]) / 1e6:.1f} MB")' "$1"; }

# --- packages, signed with a throwaway certificate --------------------------------------------------
STEP="package (signed)"
for tool in Xvfb xdotool import openssl osslsigncode curl python3 "$TRIPLE-gcc-posix"; do
  command -v "$tool" >/dev/null || fail "$tool is missing (run scripts/install-deps.sh)"
done
[ -x "$WINE" ] || fail "$WINE is missing (Debian's wine64)"
PKI=$OUT/pki
mkdir -p "$PKI" && chmod 700 "$PKI"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$PKI/ca.key" -out "$PKI/ca.pem" -days 2 \
  -subj "/CN=Corvane throwaway test CA" -addext basicConstraints=critical,CA:TRUE \
  -addext keyUsage=critical,keyCertSign,cRLSign >/dev/null 2>&1 || fail "openssl could not make the CA"
openssl req -newkey rsa:2048 -nodes -keyout "$PKI/sign.key" -out "$PKI/sign.csr" \
  -subj "/CN=Corvane test code signing/O=Corvane" >/dev/null 2>&1 || fail "openssl could not make the key"
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' > "$PKI/ext.cnf"
openssl x509 -req -in "$PKI/sign.csr" -CA "$PKI/ca.pem" -CAkey "$PKI/ca.key" -CAcreateserial -days 2 \
  -extfile "$PKI/ext.cnf" -out "$PKI/sign.pem" >/dev/null 2>&1 || fail "openssl could not issue the certificate"
SIGN_PASSWORD=$(openssl rand -hex 16)
printf '%s' "$SIGN_PASSWORD" | openssl pkcs12 -export -inkey "$PKI/sign.key" -in "$PKI/sign.pem" \
  -certfile "$PKI/ca.pem" -out "$PKI/sign.pfx" -passout stdin >/dev/null 2>&1 || fail "openssl could not write the PKCS#12 file"
PACKAGE_DIR=$OUT/package
t=$(date +%s)
CORVANE_PACKAGE_DIR=$PACKAGE_DIR CORVANE_SIGN_PFX=$PKI/sign.pfx CORVANE_SIGN_PASSWORD=$SIGN_PASSWORD \
  ./scripts/package-windows.sh "$@" > "$OUT/package.log" 2>&1 || { tail -30 "$OUT/package.log"; fail "scripts/package-windows.sh failed"; }
grep -qF "$SIGN_PASSWORD" "$OUT/package.log" && fail "the packaging output shows the certificate's password"
unset SIGN_PASSWORD
grep '^package-windows:' "$OUT/package.log"
note "packaged in $(( $(date +%s) - t )) s"
MSI=$(ls "$PACKAGE_DIR"/corvane-*-x64.msi)
SETUP=$(ls "$PACKAGE_DIR"/corvane-*-setup.exe)
DEPLOY=$PACKAGE_DIR/deploy

STEP="signatures"
checked=0
while IFS= read -r -d '' file; do
  if ! osslsigncode verify -CAfile "$PKI/ca.pem" -in "$file" > "$OUT/verify.log" 2>&1 \
     || ! grep -q 'Signature verification: ok' "$OUT/verify.log"; then
    cat "$OUT/verify.log"
    fail "the signature of ${file#$PACKAGE_DIR/} does not verify"
  fi
  checked=$((checked + 1))
done < <(find "$DEPLOY" "$MSI" "$SETUP" -type f \( -iname '*.exe' -o -iname '*.dll' -o -iname '*.msi' \) -print0)
# A file changed after signing must fail.
cp "$DEPLOY/corvane.exe" "$OUT/tampered.exe"
printf '\x00' | dd of="$OUT/tampered.exe" bs=1 seek=$(( $(stat -c %s "$OUT/tampered.exe") / 2 )) conv=notrunc 2>/dev/null
printf '\x01' | dd of="$OUT/tampered.exe" bs=1 seek=$(( $(stat -c %s "$OUT/tampered.exe") / 2 + 1 )) conv=notrunc 2>/dev/null
osslsigncode verify -CAfile "$PKI/ca.pem" -in "$OUT/tampered.exe" > "$OUT/verify.log" 2>&1 \
  && grep -q 'Signature verification: ok' "$OUT/verify.log" && fail "a changed corvane.exe still verifies"
rm -f "$OUT/tampered.exe"
note "$checked signatures verify with the throwaway CA; a changed executable does not"
MSI_SIZE=$(mb "$MSI")
NSIS_SIZE=$(mb "$SETUP")
# The same files as the next patch version: the MSI of the major upgrade and of the self-update.
STEP="package (next version)"
NEXT_VERSION=$(echo "$MSI" | sed -n 's/.*corvane-\([0-9]*\)\.\([0-9]*\)\.\([0-9]*\)-x64\.msi$/\1.\2.\3/p' \
  | awk -F. '{print $1 "." $2 "." $3 + 1}')
CORVANE_PACKAGE_ONLY=msi CORVANE_WINDOWS_VERSION=$NEXT_VERSION CORVANE_PACKAGE_DIR=$OUT/package-next \
  ./scripts/package-windows.sh "$@" > "$OUT/package-next.log" 2>&1 || { tail -20 "$OUT/package-next.log"; fail "the next MSI does not build"; }
NEXT_MSI=$OUT/package-next/corvane-$NEXT_VERSION-x64.msi

# --- development server -----------------------------------------------------------------------------
STEP="development server"
if [ ! -x "$HOST_BUILD/bin/corvane-devserver" ] || [ -f "$HOST_BUILD/build.ninja" ]; then
  [ -f "$HOST_BUILD/build.ninja" ] || cmake -S . -B "$HOST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug > "$OUT/devserver-build.log" 2>&1
  cmake --build "$HOST_BUILD" --target corvane-devserver >> "$OUT/devserver-build.log" 2>&1 \
    || { tail -20 "$OUT/devserver-build.log"; fail "the development server does not build"; }
fi
DEVSERVER=$(cd "$HOST_BUILD/bin" && pwd)/corvane-devserver
DATA=$OUT/devserver-data
mkdir -p "$DATA"
start_devserver() { # [extra options]
  : > "$OUT/devserver.log"
  "$DEVSERVER" --port "${PORT:-0}" --data "$DATA" --seed demo "$@" >> "$OUT/devserver.log" 2>&1 &
  DEVSERVER_PID=$!
  pids+=("$DEVSERVER_PID")
  wait_for 30 "the development server's 'listening on' line" grep -q '^listening on ' "$OUT/devserver.log"
  PORT=$(sed -n 's|^listening on http://127.0.0.1:\([0-9]*\).*|\1|p' "$OUT/devserver.log" | head -1)
}
start_devserver
"$DEVSERVER" --print-client-config --port "$PORT" --data "$DATA" > "$OUT/corvane-config.json" 2>/dev/null
SERVER=http://127.0.0.1:$PORT
requests() { curl -sS --max-time 5 "$SERVER/dev/requests"; }
clear_requests() { curl -sS --max-time 5 -X DELETE -H "Content-Type: application/json" "$SERVER/dev/requests" >/dev/null; }
# has_request PYTHON-CONDITION-ON-e: one entry of the request log satisfies it.
has_request() {
  requests | python3 -c "
import json, sys
entries = json.load(sys.stdin)
sys.exit(0 if any($1 for e in entries) else 1)"
}
control() { # route json
  curl -sS --max-time 5 -X POST -H 'Content-Type: application/json' -d "$2" "$SERVER/dev/$1"
}
note "development server on $SERVER"

# --- display and Wine prefix ------------------------------------------------------------------------
STEP="Xvfb and Wine prefix"
exec 9> "$OUT/xvfb.display"
Xvfb -displayfd 9 -screen 0 1600x1000x24 -nolisten tcp > "$OUT/xvfb.log" 2>&1 &
pids+=($!)
exec 9>&-
wait_for 20 "Xvfb's display number" test -s "$OUT/xvfb.display"
export DISPLAY=":$(head -1 "$OUT/xvfb.display")"
wait_for 20 "Xvfb answering" xdpyinfo
t=$(date +%s)
WINE_TIMEOUT=240 wine_run wineboot --init > "$OUT/wineboot.log" 2>&1 || fail "wineboot could not make the prefix"
timeout 120 "$WINESERVER" -w || true
note "fresh prefix $WINEPREFIX in $(( $(date +%s) - t )) s"
# The "system browser": winebrowser starts the stand-in for every address the client opens.
export CORVANE_WINE_BROWSER_LOG=$OUT/browser.log CORVANE_DEV_BROWSER_DELAY=2
: > "$CORVANE_WINE_BROWSER_LOG"
wine_run reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /t REG_SZ /d "$ROOT/scripts/wine/browser.sh" /f >/dev/null 2>&1 \
  || fail "could not point winebrowser at scripts/wine/browser.sh"
"$TRIPLE-gcc-posix" -O2 -municode -static -o "$OUT/window_control.exe" scripts/wine/window_control.c \
  || fail "window_control.exe does not build"
WINDOW_CONTROL=$(winpath "$OUT/window_control.exe")
"$TRIPLE-gcc-posix" -O2 -static -o "$OUT/http_get.exe" scripts/wine/http_get.c -lws2_32 \
  || fail "http_get.exe does not build"
# The browser stand-in delivers the sign-in answer through a Windows process of the prefix.
export CORVANE_WINE=$WINE CORVANE_WINE_HTTP_GET
CORVANE_WINE_HTTP_GET=$(winpath "$OUT/http_get.exe")
window_count() { wine_run "$WINDOW_CONTROL" count Corvane 2>/dev/null | tr -d '\r' || true; }
window_shown() { [ "$(window_count)" -ge 1 ] 2>/dev/null; }
no_window() { [ "$(window_count)" = 0 ]; }

DRIVE_C=$WINEPREFIX/drive_c
INSTALL_DIR="$DRIVE_C/Program Files/Corvane"
EXE_WIN='C:\Program Files\Corvane\corvane.exe'
reg_query() { wine_run reg query "$@" 2>/dev/null | tr -d '\r'; }
policy_value() { # name -> value or nothing
  reg_query 'HKLM\SOFTWARE\Policies\Corvane' /v "$1" | sed -n "s/^ *$1 *REG_SZ *//p"
}
uninstall_entries() { # display names under Uninstall, both registry views
  { reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s
    reg_query 'HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall' /s; } \
    | sed -n 's/^ *DisplayName *REG_SZ *//p' | grep -c '^Corvane' || true
}
installed_version_is() {
  reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | contains "DisplayVersion *REG_SZ *$1"
}

uninstall_entries_are() { [ "$(uninstall_entries)" = "$1" ]; }

# --- MSI: silent install with the configuration as properties -------------------------------------
STEP="msi install"
props=()
property_of() { # JSON field -> MSI property
  echo "$1" | tr '[:lower:]' '[:upper:]'
}
mapfile -t fields < <(python3 -c 'import json, sys; [print(k) for k in json.load(open(sys.argv[1]))]' "$OUT/corvane-config.json")
if [ "$CONFIG_SOURCE" = msi ]; then
  for field in "${fields[@]}"; do
    value=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$OUT/corvane-config.json" "$field")
    props+=("$(property_of "$field")=$value")
  done
fi
t=$(date +%s)
WINE_TIMEOUT=300 wine_run msiexec /i "$(winpath "$MSI")" /qn /l*v "$(winpath "$OUT/msi-install.log")" "${props[@]}" \
  > "$OUT/msiexec.log" 2>&1 || { tail -20 "$OUT/msiexec.log"; fail "msiexec /i /qn exited with $?"; }
[ -f "$INSTALL_DIR/corvane.exe" ] || fail "no corvane.exe in Program Files\\Corvane after the install"
for f in platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll libstdc++-6.dll \
         libgcc_s_seh-1.dll libwinpthread-1.dll Qt6Core.dll; do
  [ -f "$INSTALL_DIR/$f" ] || fail "the install lacks $f"
done
cmp -s "$INSTALL_DIR/corvane.exe" "$DEPLOY/corvane.exe" || fail "the installed corvane.exe differs from the deployment folder's"
start_menu_link() { # -> where Corvane.lnk is: all users, or the user (Wine's msi resolves
  # ProgramMenuFolder to the user's Start menu even with ALLUSERS=1; Windows to the common one)
  if find "$DRIVE_C/ProgramData/Microsoft/Windows/Start Menu" -iname 'Corvane.lnk' 2>/dev/null | contains .; then
    echo "all users"
  elif find "$DRIVE_C/users" -path '*Start Menu*' -iname 'Corvane.lnk' 2>/dev/null | contains .; then
    echo "the user's (Wine)"
  fi
}
link=$(start_menu_link)
[ -n "$link" ] || fail "no Start-menu shortcut Corvane.lnk"
note "Start-menu shortcut in $link Start menu"
[ "$(uninstall_entries)" = 1 ] || fail "expected one Corvane entry under Uninstall, found $(uninstall_entries)"
note "MSI installed in $(( $(date +%s) - t )) s"
if [ "$CONFIG_SOURCE" = msi ]; then
  STEP="policy values"
  for field in "${fields[@]}"; do
    want=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$OUT/corvane-config.json" "$field")
    got=$(policy_value "$field")
    [ "$got" = "$want" ] || fail "HKLM\\SOFTWARE\\Policies\\Corvane $field is '${got:0:60}', not the given value"
  done
  # A property left out writes nothing.
  if [[ " ${fields[*]} " != *" googleClientSecret "* ]]; then
    reg_query 'HKLM\SOFTWARE\Policies\Corvane' /v googleClientSecret | contains REG_SZ \
      && fail "googleClientSecret was written though its property was not given"
  fi
  # The MSI lists the secrets in MsiHiddenProperties, which Windows masks in its log; Wine's msi
  # does not, so under Wine the (throwaway) secret of the development server is in msi-install.log.
  secret=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("keycloakClientSecret", ""))' "$OUT/corvane-config.json")
  if [ -n "$secret" ] && grep -aqF "$secret" "$OUT/msi-install.log" 2>/dev/null; then
    note "Wine's msi logs hidden properties (msi-install.log shows keycloakClientSecret; Windows masks it)"
  fi
  note "${#fields[@]} values under HKLM\\SOFTWARE\\Policies\\Corvane"
else
  mkdir -p "$DRIVE_C/ProgramData/Corvane"
  cp "$OUT/corvane-config.json" "$DRIVE_C/ProgramData/Corvane/corvane-config.json"
  note "configuration in %ProgramData%\\Corvane\\corvane-config.json"
fi

# --- the installed program ------------------------------------------------------------------------
shoot() { # name -> $SHOTS/windows-NN-name.png
  shot_number=$(( ${shot_number:-0} + 1 ))
  local file
  file=$SHOTS/$(printf 'windows-%02d-%s.png' "$shot_number" "$1")
  import -display "$DISPLAY" -window root "$file" 2>/dev/null || { note "no screenshot $1"; return 0; }
  note "screenshot $file"
}
start_client() { # -> CLIENT_PID, CLIENT_START (epoch seconds, fractional)
  CLIENT_START=$(date +%s.%N)
  (cd "$OUT" && exec "$WINE" "$EXE_WIN" >> "$OUT/client-stdout.log" 2>&1) &
  CLIENT_PID=$!
  disown "$CLIENT_PID" 2>/dev/null || true
  pids+=("$CLIENT_PID")
}
client_alive() { kill -0 "$CLIENT_PID" 2>/dev/null; }
copy_client_log() {
  local log
  log=$(find "$DRIVE_C/users" -path '*Corvane/logs/*' -name '*.log' 2>/dev/null | head -1 || true)
  [ -n "$log" ] && cp "$log" "$OUT/client-log.txt" || true
}
websocket_upgraded() { has_request 'e.get("path") == "/websocket" and e.get("status") == 101'; }

# The client's own steps; CORVANE_WINDOWS_TEST_INSTALLERS_ONLY=1 leaves them out (for work on the
# installers with a stand-in executable; the last line then says so).
client_steps() {
STEP="start"
clear_requests
start_client
wait_for 90 "the Corvane window" window_shown
run_value_written() {
  reg_query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' > "$OUT/run-key.txt"
  grep -q '^ *Corvane *REG_SZ' "$OUT/run-key.txt"
}
wait_for 30 "the Run value" run_value_written
run_value=$(sed -n 's/^ *Corvane *REG_SZ *//p' "$OUT/run-key.txt")
case "$run_value" in
  "\"$EXE_WIN\""*) ;;
  *) fail "the Run value is '$run_value', not the quoted installed path \"$EXE_WIN\"" ;;
esac
note "Run value $run_value"
sleep 2
shoot sign-in
has_request 'e.get("endpoint") == "authorization.login"' && fail "signed in before the Google button was pressed"

STEP="sign-in through the browser"
window=$(xdotool search --onlyvisible --name '^Corvane$' 2>/dev/null | head -1 || true)
[ -n "$window" ] || fail "xdotool sees no window named Corvane"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window" >/dev/null 2>&1 || true
# The Google button is the sign-in page's first focusable control.
xdotool key --window "$window" Tab Return
wait_for 30 "winebrowser opening the sign-in address" test -s "$CORVANE_WINE_BROWSER_LOG"
sleep 1
shoot browser-wait
wait_for 90 "authorization.login at the server" has_request 'e.get("endpoint") == "authorization.login" and e.get("status") == 200'
requests > "$OUT/requests-sign-in.json"
device=$(python3 - "$OUT/requests-sign-in.json" <<'PY'
import json, sys
for e in json.load(open(sys.argv[1])):
    if e.get("endpoint") == "authorization.login":
        info = (e.get("input") or {}).get("deviceInfo") or {}
        system = info.get("system")
        text = json.dumps(system).lower()
        windows = system == 1 or "windows" in text
        print("ok" if windows and str(info.get("serialNumber", "")).strip() else "bad",
              info.get("serialNumber", ""), "|", info.get("model", ""), "|", info.get("name", ""), "|", text)
        break
PY
)
note "device description: ${device#* }"
[ "${device%% *}" = ok ] || fail "the login's device description is not system Windows with a serial number: ${device#* }"
SERIAL=$(echo "${device#ok }" | cut -d'|' -f1 | xargs)
wait_for 60 "the streaming connection upgraded" websocket_upgraded
sleep 3
shoot general-secure

STEP="insecure status"
device_id=$(curl -sS --max-time 5 "$SERVER/dev/accounts" | python3 -c '
import json, sys
serial = sys.argv[1]
data = json.load(sys.stdin)
for a in data if isinstance(data, list) else data.get("accounts", []):
    for d in a.get("devices", []):
        if d.get("serialNumber") == serial:
            print(d.get("id"))
            sys.exit(0)' "$SERIAL")
[ -n "$device_id" ] || fail "the server lists no device with serial $SERIAL"
pushed=$(control status "{\"deviceId\": $device_id, \"ip\": \"78.46.12.200\", \"isSecure\": false}")
echo "$pushed" | contains '"pushed": *[1-9]' || fail "the insecure status reached no connection ($pushed)"
sleep 3
shoot general-insecure-popup
control status "{\"deviceId\": $device_id, \"ip\": \"185.23.104.17\", \"isSecure\": true}" >/dev/null

STEP="sealed session"
wine_run reg export 'HKCU\Software' "$(winpath "$OUT/hkcu-software.reg")" /y >/dev/null 2>&1 || true
# JWTs (the access and refresh tokens) start with the base64 of '{"'.
if grep -raIl 'eyJ[A-Za-z0-9_-]\{10,\}\.' "$DRIVE_C/users" "$DRIVE_C/ProgramData/Corvane" "$OUT/hkcu-software.reg" 2>/dev/null \
     > "$OUT/token-text.txt"; then
  fail "token text in the profile: $(tr '\n' ' ' < "$OUT/token-text.txt")"
fi
if iconv -f utf-16le -t utf-8 "$OUT/hkcu-software.reg" 2>/dev/null | contains 'eyJ[A-Za-z0-9_-]\{10,\}\.'; then
  fail "token text in HKCU\\Software"
fi
note "no token text in the profile or under HKCU\\Software"

STEP="close button"
wine_run "$WINDOW_CONTROL" close Corvane >/dev/null 2>&1 || fail "window_control found no Corvane window to close"
# The program keeps running; whether its window stays or hides is its own choice.
sleep 3
client_alive || fail "the program ended on the close button"
if no_window; then close_effect="window hidden"; else close_effect="window kept"; fi
shoot after-close-button
note "close button (WM_CLOSE): program running, $close_effect"

STEP="restore after restart"
kill -KILL "$CLIENT_PID" 2>/dev/null || true
wait_for 20 "the killed client gone" bash -c "! kill -0 $CLIENT_PID"
browser_count=$(wc -l < "$CORVANE_WINE_BROWSER_LOG")
clear_requests
start_client
t_live=""
deadline=$(( $(date +%s) + 90 ))
while [ "$(date +%s)" -lt "$deadline" ]; do
  if websocket_upgraded; then t_live=$(python3 -c "import time; print(f'{time.time() - $CLIENT_START:.1f}')"); break; fi
  sleep 0.2
done
[ -n "$t_live" ] || fail "no streaming connection within 90 s of the restart"
wait_for 60 "the window after the restart" window_shown
sleep 2
shoot restored-general
[ "$(wc -l < "$CORVANE_WINE_BROWSER_LOG")" = "$browser_count" ] || fail "the restarted client opened the browser again"
has_request 'e.get("endpoint") == "authorization.login"' && note "(the restored client called authorization.login again)"
note "restored: streaming connection ${t_live} s after the start, no browser"

STEP="single instance"
t=$(date +%s)
WINE_TIMEOUT=60 wine_run "$EXE_WIN" > "$OUT/second-start.log" 2>&1 || note "(the second start exited with $?)"
client_alive || fail "the first instance ended when the second started"
[ "$(window_count)" = 1 ] || fail "$(window_count) Corvane windows after the second start, not one"
note "second start handed over and ended after $(( $(date +%s) - t )) s"

STEP="self-update"
update_result="self-update skipped"
devserver_help=$("$DEVSERVER" --help 2>&1 || true)
if [[ "$devserver_help" != *--test-release-msi* ]]; then
  note "self-update skipped: the development server has no --test-release-msi"
  return 0
fi
# The server offers the next version's MSI under windows/appcast.xml, first with one byte changed
# after signing (the client must refuse it), then intact (the client installs it and exits).
# Restarted on the same port and data, so the stored session stays valid.
update_round() { # tampered|intact
  local extra=() log
  [ "$1" = tampered ] && extra=(--tamper-test-release)
  kill "$DEVSERVER_PID" 2>/dev/null; wait "$DEVSERVER_PID" 2>/dev/null || true
  start_devserver --publish-test-release --test-release-msi "$NEXT_MSI" "${extra[@]}"
  curl -sS --max-time 5 "$SERVER/updates/windows/appcast.xml" > "$OUT/appcast-$1.xml" || true
  grep -qi '\.msi' "$OUT/appcast-$1.xml" || fail "windows/appcast.xml offers no MSI: $(head -c 300 "$OUT/appcast-$1.xml")"
  if [ -n "$CLIENT_PID" ]; then
    kill -KILL "$CLIENT_PID" 2>/dev/null || true
    wait_for 30 "the client gone" bash -c "! kill -0 $CLIENT_PID"
  fi
  clear_requests
  start_client
  wait_for 120 "the update prompt (a window '$UPDATE_TITLE')" update_dialog_shown
  sleep 1
  shoot "update-offered-$1"
  press_return_on "$UPDATE_TITLE"
  wait_for 120 "the MSI downloaded" has_request 'e.get("path", "").endswith(".msi") and e.get("status") == 200'
}
# Qt adds the program's name to a dialog's title on Windows.
UPDATE_TITLE='Update available - Corvane'
update_dialog_shown() { [ "$(wine_run "$WINDOW_CONTROL" count "$UPDATE_TITLE" 2>/dev/null | tr -d '\r')" -ge 1 ] 2>/dev/null; }
press_return_on() { # window title
  local w
  w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1 || true)
  [ -n "$w" ] || fail "no visible window '$1' to press Return in"
  xdotool windowactivate --sync "$w" >/dev/null 2>&1 || xdotool windowfocus "$w" >/dev/null 2>&1 || true
  xdotool key --window "$w" Return
}
log_says() { copy_client_log; grep -qiF "$1" "$OUT/client-log.txt" 2>/dev/null; }

STEP="self-update (one byte changed)"
update_round tampered
wait_for 60 "the client's refusal in its log ('does not verify')" log_says 'does not verify'
wait_for 30 "the refusal shown (a window '$UPDATE_TITLE')" update_dialog_shown
sleep 1
shoot update-refused
client_alive || fail "the client ended after refusing the update"
reg_query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | contains "DisplayVersion *REG_SZ *$NEXT_VERSION" \
  && fail "the changed download was installed"
grep -i 'does not verify' "$OUT/client-log.txt" | tail -1 | sed 's/^/test-windows-client: client log: /'

STEP="self-update (intact)"
update_round intact
wait_for 60 "the downloaded and checked update offered for installing" update_dialog_shown
sleep 1
shoot update-verified
log_says 'does not verify' && [ "$(grep -ci 'does not verify' "$OUT/client-log.txt")" -gt 1 ] \
  && fail "the intact download was refused"
press_return_on "$UPDATE_TITLE"
wait_for 60 "the client exiting for the installer" bash -c "! kill -0 $CLIENT_PID"
wait_for 240 "version $NEXT_VERSION installed by the update" installed_version_is "$NEXT_VERSION"
CLIENT_PID=""
kill "$DEVSERVER_PID" 2>/dev/null; wait "$DEVSERVER_PID" 2>/dev/null || true
start_devserver
update_result="self-update refused a changed download, installed $NEXT_VERSION"
# Files still in use while msiexec replaced them are left to the next restart (msi*.tmp beside
# them, PendingFileRenameOperations): the client had not exited yet.
pending=$(find "$INSTALL_DIR" -iname 'msi*.tmp' 2>/dev/null | wc -l)
if [ "$pending" -gt 0 ]; then
  update_result="$update_result (but $pending files only at the next restart: in use while msiexec ran)"
  echo "test-windows-client: WARNING: the update's msiexec ran before the client had exited; $pending files are replaced only at the next restart"
fi
note "$update_result"
}
t_live="" update_result="" CLIENT_PID=""
if [ -n "${CORVANE_WINDOWS_TEST_INSTALLERS_ONLY:-}" ]; then
  note "CORVANE_WINDOWS_TEST_INSTALLERS_ONLY: the client's steps are left out"
else
  client_steps
fi

STEP="msi major upgrade"
# The client is ended first, as its updater does before it starts msiexec (a file in use would
# leave the replacement to a restart: exit code 3010).
if [ -n "$CLIENT_PID" ]; then
  kill -KILL "$CLIENT_PID" 2>/dev/null || true
  wait_for 30 "the client gone" bash -c "! kill -0 $CLIENT_PID"
  copy_client_log
  CLIENT_PID=""
fi
# A newer MSI (same files, the next patch version), started without properties as the client's
# own update starts it, replaces the installed one: one entry left, the new version's, and every
# configured value kept.
# (The self-update, when it ran, has installed it already, with msiexec /passive.)
if ! installed_version_is "$NEXT_VERSION"; then
  WINE_TIMEOUT=300 wine_run msiexec /i "$(winpath "$NEXT_MSI")" /qn > "$OUT/msiexec-upgrade.log" 2>&1 \
    || fail "msiexec /i of $NEXT_VERSION exited with $?"
fi
[ "$(uninstall_entries)" = 1 ] || fail "$(uninstall_entries) Corvane entries under Uninstall after the upgrade, not one"
installed_version_is "$NEXT_VERSION" || fail "the Uninstall entry is not version $NEXT_VERSION after the upgrade"
[ -f "$INSTALL_DIR/corvane.exe" ] || fail "no corvane.exe after the upgrade"
if [ "$CONFIG_SOURCE" = msi ]; then
  for field in "${fields[@]}"; do
    want=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$OUT/corvane-config.json" "$field")
    [ "$(policy_value "$field")" = "$want" ] || fail "$field under HKLM\\SOFTWARE\\Policies\\Corvane was not kept by the upgrade"
  done
fi
note "MSI $NEXT_VERSION replaced the installed one (one Uninstall entry)"
MSI=$NEXT_MSI

STEP="msi uninstall"
if [ -n "$CLIENT_PID" ]; then
  kill -KILL "$CLIENT_PID" 2>/dev/null || true
  wait_for 30 "the client gone" bash -c "! kill -0 $CLIENT_PID"
  copy_client_log
fi
t=$(date +%s)
WINE_TIMEOUT=300 wine_run msiexec /x "$(winpath "$MSI")" /qn > "$OUT/msiexec-uninstall.log" 2>&1 \
  || fail "msiexec /x /qn exited with $?"
[ -e "$INSTALL_DIR/corvane.exe" ] && fail "corvane.exe is still in Program Files\\Corvane"
# Files an earlier replacement left to the next restart (msi*.tmp) go then; nothing else may stay.
left=$(find "$INSTALL_DIR" -type f ! -iname 'msi*.tmp' 2>/dev/null | head -5 || true)
[ -z "$left" ] || fail "files left in Program Files\\Corvane: $left"
pending_left=$( (find "$INSTALL_DIR" -type f -iname 'msi*.tmp' 2>/dev/null || true) | wc -l)
[ "$pending_left" = 0 ] || note "$pending_left msi*.tmp files wait for the next restart to be deleted"
reg_query 'HKLM\SOFTWARE\Policies\Corvane' | contains REG_SZ && fail "policy values left after the uninstall"
[ "$(uninstall_entries)" = 0 ] || fail "a Corvane entry is left under Uninstall"
[ -z "$(start_menu_link)" ] || fail "the Start-menu shortcut is left after the uninstall"
note "MSI uninstalled in $(( $(date +%s) - t )) s"

STEP="nsis install"
t=$(date +%s)
WINE_TIMEOUT=300 wine_run "$(winpath "$SETUP")" /S > "$OUT/nsis-install.log" 2>&1 || fail "the setup program /S exited with $?"
wait_for 120 "corvane.exe installed by the setup program" test -f "$INSTALL_DIR/corvane.exe"
wait_for 60 "the uninstaller installed" test -f "$INSTALL_DIR/Uninstall.exe"
for f in platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll libstdc++-6.dll Qt6Core.dll; do
  wait_for 30 "$f installed" test -f "$INSTALL_DIR/$f"
done
cmp -s "$INSTALL_DIR/corvane.exe" "$DEPLOY/corvane.exe" || fail "the installed corvane.exe differs from the deployment folder's"
link=$(start_menu_link)
[ -n "$link" ] || fail "no Start-menu entry Corvane.lnk"
note "Start-menu entry in $link Start menu"
wait_for 30 "one Corvane entry under Uninstall" uninstall_entries_are 1
note "NSIS installed in $(( $(date +%s) - t )) s"

STEP="nsis uninstall"
t=$(date +%s)
WINE_TIMEOUT=300 wine_run 'C:\Program Files\Corvane\Uninstall.exe' /S > "$OUT/nsis-uninstall.log" 2>&1 || fail "Uninstall.exe /S exited with $?"
# The uninstaller runs a copy of itself from the temporary folder: wait for what it removes.
wait_for 120 "corvane.exe removed" test ! -e "$INSTALL_DIR/corvane.exe"
wait_for 60 "the install folder emptied" bash -c "[ -z \"\$(find '$INSTALL_DIR' -type f ! -iname 'msi*.tmp' 2>/dev/null)\" ]"
wait_for 60 "the Uninstall entry removed" uninstall_entries_are 0
note "NSIS uninstalled in $(( $(date +%s) - t )) s"

note "screenshots: $(ls "$SHOTS" | tr '\n' ' ')"
if [ -n "${CORVANE_WINDOWS_TEST_INSTALLERS_ONLY:-}" ]; then
  echo "windows-client: msi $MSI_SIZE signed, installed, client steps NOT RUN, uninstalled; nsis $NSIS_SIZE signed, installed, uninstalled ($(( $(date +%s) - T0 )) s)"
  exit 0
fi
echo "windows-client: msi $MSI_SIZE signed, installed, signed in, live status ${t_live} s after start, restored, single instance, $update_result, uninstalled; nsis $NSIS_SIZE signed, installed, uninstalled ($(( $(date +%s) - T0 )) s)"
