#!/usr/bin/env bash
# The headless run's screen watcher: however long the client runs, it leaves one latest.png (the
# newest picture) and no pile of numbered files. `import` is played by a stand-in that numbers its
# pictures, so the newest one can be recognised.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/shots"
cat > "$work/bin/import" <<'STUB'
#!/usr/bin/env bash
n=$(( $(cat "$COUNTER" 2>/dev/null || echo 0) + 1 )); echo "$n" > "$COUNTER"
echo "picture $n" > "${@: -1}"
STUB
chmod +x "$work/bin/import"
export COUNTER="$work/count" PATH="$work/bin:$PATH" DISPLAY=:0

sleep 2 & client=$!
"$script" "$work/shots" "$client" 0.1
files=$(ls -A "$work/shots")
taken=$(cat "$COUNTER")
[ "$taken" -ge 5 ] || { echo "only $taken pictures taken"; exit 1; }
[ "$files" = "latest.png" ] || { echo "expected only latest.png, found: $files"; exit 1; }
[ "$(cat "$work/shots/latest.png")" = "picture $taken" ] || { echo "latest.png is not the newest picture"; exit 1; }
echo "ok: $taken pictures, one file kept"
