#!/usr/bin/env bash
# Packages the cross-built Windows client: a deployment folder (corvane.exe, the Qt DLLs and the
# plug-ins it loads, the MinGW runtime DLLs, the Group Policy templates) and from it two installers,
# neither carrying an address:
#   corvane-<version>-x64.msi        per-machine MSI (wixl) for IT rollouts; configuration through
#                                    public properties written under HKLM\SOFTWARE\Policies\Corvane
#   corvane-<version>-setup.exe      NSIS setup program (CPack) for a person installing by hand
#
#   scripts/package-windows.sh [path/to/corvane.exe]
#
# Environment:
#   CORVANE_WINDOWS_EXE        the executable (default: what build-windows-client/windows-build.env,
#                              written by scripts/build-windows-client.sh, names; the folder is
#                              CORVANE_WINDOWS_BUILD_DIR when set)
#   CORVANE_QT_WINDOWS_PREFIX  the MinGW Qt it was built against (default: from that file, else the
#                              newest finished one under ~/.cache/corvane)
#   CORVANE_PACKAGE_DIR        output folder (default: build-windows-package)
#   CORVANE_WINDOWS_VERSION    a.b.c (default: the CMake project version)
#   CORVANE_SIGN_PFX, CORVANE_SIGN_PASSWORD
#                              a PKCS#12 code-signing certificate and its password: every PE file of
#                              the folder and both installers are Authenticode-signed with osslsigncode
#                              (SHA-256). Without them everything stays unsigned, and the script says so.
#   CORVANE_SIGN_TIMESTAMP_URL an RFC 3161 time-stamping server (optional; needs the network)
#   CORVANE_PACKAGE_ONLY=msi   only the folder and the MSI (the test's upgrade check)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
say() { echo "package-windows: $*"; }
die() { echo "package-windows: FAILED: $*" >&2; exit 1; }

TRIPLE=x86_64-w64-mingw32
for tool in wixl msibuild msiinfo makensis cpack osslsigncode "$TRIPLE-objdump" python3; do
  command -v "$tool" >/dev/null || die "$tool is missing (run scripts/install-deps.sh)"
done

# --- inputs -----------------------------------------------------------------------------------
# scripts/build-windows-client.sh leaves what it built in <its build folder>/windows-build.env
# (CORVANE_EXE, CORVANE_QT_PREFIX, CORVANE_MINGW_RUNTIME_DIRS, CORVANE_VERSION).
BUILD_ENV=${CORVANE_WINDOWS_BUILD_DIR:-build-windows-client}/windows-build.env
CORVANE_EXE="" CORVANE_QT_PREFIX="" CORVANE_MINGW_RUNTIME_DIRS="" CORVANE_VERSION=""
if [ -f "$BUILD_ENV" ]; then
  # shellcheck disable=SC1090
  . "$BUILD_ENV"
fi
EXE=${1:-${CORVANE_WINDOWS_EXE:-$CORVANE_EXE}}
[ -n "$EXE" ] && [ -f "$EXE" ] || die "no corvane.exe (give its path or CORVANE_WINDOWS_EXE; scripts/build-windows-client.sh builds it)"
EXE=$(cd "$(dirname "$EXE")" && pwd)/$(basename "$EXE")

QT=${CORVANE_QT_WINDOWS_PREFIX:-$CORVANE_QT_PREFIX}
if [ -z "$QT" ]; then
  # The newest finished Qt that scripts/build-qt-windows.sh left in its cache.
  complete=$(ls -td "$HOME"/.cache/corvane/qt-*/.complete 2>/dev/null | head -1 || true)
  [ -n "$complete" ] && QT=$(dirname "$complete")
fi
[ -n "$QT" ] && [ -f "$QT/bin/Qt6Core.dll" ] || die "no MinGW Qt (set CORVANE_QT_WINDOWS_PREFIX to the folder with bin/Qt6Core.dll)"

VERSION=${CORVANE_WINDOWS_VERSION:-${CORVANE_VERSION:-}}
[ -n "$VERSION" ] || VERSION=$(sed -n 's/^project(corvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ "$VERSION" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "version '$VERSION' is not a.b.c"

OUT=${CORVANE_PACKAGE_DIR:-build-windows-package}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
DEPLOY=$OUT/deploy
MSI=$OUT/corvane-$VERSION-x64.msi
NSIS_EXE=$OUT/corvane-$VERSION-setup.exe
rm -rf "$DEPLOY" "$OUT/wix" "$OUT/nsis" "$MSI" "$NSIS_EXE"
mkdir -p "$DEPLOY"
say "corvane.exe from $EXE, Qt from $QT, version $VERSION, into $OUT"

# --- deployment folder ------------------------------------------------------------------------
# The plug-ins Qt loads at run time (nothing links them), then every DLL the executable and those
# plug-ins import, found in Qt's bin folder, beside the executable or in the MinGW runtime;
# what is found nowhere is Windows' own (listed).
cp "$EXE" "$DEPLOY/corvane.exe"
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll tls/qschannelbackend.dll; do
  [ -f "$QT/plugins/$plugin" ] || die "the Qt plug-in $plugin is missing in $QT/plugins"
  mkdir -p "$DEPLOY/$(dirname "$plugin")"
  cp "$QT/plugins/$plugin" "$DEPLOY/$plugin"
done
SEARCH=("$QT/bin" "$(dirname "$EXE")")
IFS=: read -r -a runtime_dirs <<< "$CORVANE_MINGW_RUNTIME_DIRS"
for dir in "${runtime_dirs[@]}"; do [ -d "$dir" ] && SEARCH+=("$dir"); done
SEARCH+=(/usr/lib/gcc/$TRIPLE/12-posix /usr/$TRIPLE/lib)
for dir in /usr/lib/gcc/$TRIPLE/*-posix; do [ -d "$dir" ] && SEARCH+=("$dir"); done
declare -A seen=()
system_dlls=()
queue=("$DEPLOY/corvane.exe" "$DEPLOY/platforms/qwindows.dll" "$DEPLOY/styles/qwindowsvistastyle.dll"
       "$DEPLOY/tls/qschannelbackend.dll")
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    found=""
    for dir in "${SEARCH[@]}"; do
      match=$(find "$dir" -maxdepth 1 -iname "$dll" 2>/dev/null | head -1)
      [ -n "$match" ] && { found=$match; break; }
    done
    if [ -n "$found" ]; then
      cp "$found" "$DEPLOY/$dll"
      queue+=("$DEPLOY/$dll")
    else
      system_dlls+=("$dll")
    fi
  done < <("$TRIPLE-objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
for needed in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll; do
  [ -f "$DEPLOY/$needed" ] || die "$needed was not deployed (does corvane.exe link it?)"
done
say "left to Windows: $(printf '%s\n' "${system_dlls[@]}" | sort -f | tr '\n' ' ')"

# Group Policy templates (ADMX/ADML) for the same values the MSI's properties set: for the
# administrators' central store, copied from the install folder's policy\ subfolder.
if [ -f packaging/windows/corvane.admx ]; then
  mkdir -p "$DEPLOY/policy"
  cp packaging/windows/corvane.admx "$DEPLOY/policy/"
  for adml in packaging/windows/*/corvane.adml; do
    [ -f "$adml" ] || continue
    lang=$(basename "$(dirname "$adml")")
    mkdir -p "$DEPLOY/policy/$lang"
    cp "$adml" "$DEPLOY/policy/$lang/"
  done
else
  say "no packaging/windows/corvane.admx yet: the folder has no Group Policy templates"
fi
# Licence texts of what the folder carries (Qt and the MinGW runtime are LGPL/GPL with exceptions).
mkdir -p "$DEPLOY/licenses"
[ -d assets/LICENSES ] && cp assets/LICENSES/* "$DEPLOY/licenses/"
for lic in LGPL-3 GPL-3; do
  [ -f /usr/share/common-licenses/$lic ] && cp /usr/share/common-licenses/$lic "$DEPLOY/licenses/$lic.txt"
done

# --- signing ----------------------------------------------------------------------------------
SIGNED=no
if [ -n "${CORVANE_SIGN_PFX:-}" ] || [ -n "${CORVANE_SIGN_PASSWORD:-}" ]; then
  [ -f "${CORVANE_SIGN_PFX:-}" ] || die "CORVANE_SIGN_PFX does not name a readable PKCS#12 file"
  [ -n "${CORVANE_SIGN_PASSWORD+set}" ] || die "CORVANE_SIGN_PASSWORD is not set"
  SIGNED=yes
fi
# The password goes to osslsigncode through a pipe (printf is a shell builtin), never on a command
# line that another process could read, and is never printed.
sign() { # file
  local file=$1 tmp=$1.signing ts=()
  [ -n "${CORVANE_SIGN_TIMESTAMP_URL:-}" ] && ts=(-ts "$CORVANE_SIGN_TIMESTAMP_URL")
  rm -f "$tmp"
  if ! printf '%s' "$CORVANE_SIGN_PASSWORD" | osslsigncode sign -pkcs12 "$CORVANE_SIGN_PFX" -readpass /dev/stdin \
        -h sha256 -n "Corvane" -i "https://corvane.dev/" "${ts[@]}" -in "$file" -out "$tmp" >"$OUT/sign.log" 2>&1; then
    cat "$OUT/sign.log" >&2
    die "signing $(basename "$file") failed"
  fi
  mv "$tmp" "$file"
}
if [ $SIGNED = yes ]; then
  # Every program file of the folder: ours, and the Qt and MinGW DLLs we built and ship (nobody else
  # signs them), so a publisher rule (AppLocker, WDAC) covers the whole install folder.
  count=0
  while IFS= read -r -d '' pe; do sign "$pe"; count=$((count + 1)); done \
    < <(find "$DEPLOY" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
  say "signed corvane.exe and $((count - 1)) DLLs"
else
  say "no code-signing certificate given (CORVANE_SIGN_PFX, CORVANE_SIGN_PASSWORD): the program and installers are UNSIGNED"
fi

# --- MSI (wixl) -------------------------------------------------------------------------------
# The file components are generated from the folder: one component per file, stable ids from the
# path, Guid="*" (derived from the path by wixl), the Start-menu shortcut and the per-value policy
# components live in packaging/windows/corvane.wxs.
mkdir -p "$OUT/wix"
python3 - "$DEPLOY" "$OUT/wix/files.wxs" <<'PY'
import hashlib, os, sys
root, out = sys.argv[1], sys.argv[2]
def ident(prefix, rel):
    return prefix + hashlib.sha1(rel.encode()).hexdigest()[:24].upper()
lines = ['<?xml version="1.0" encoding="utf-8"?>',
         '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">', '  <Fragment>']
components = []
def walk(rel, depth):
    path = os.path.join(root, rel)
    pad = '  ' * depth
    for name in sorted(os.listdir(path)):
        sub = os.path.join(rel, name) if rel else name
        if os.path.isdir(os.path.join(root, sub)):
            lines.append(f'{pad}<Directory Id="{ident("d", sub)}" Name="{name}">')
            walk(sub, depth + 1)
            lines.append(f'{pad}</Directory>')
        else:
            cid = 'MainExecutable' if sub == 'corvane.exe' else ident('c', sub)
            components.append(cid)
            lines.append(f'{pad}<Component Id="{cid}" Guid="*" Win64="yes">')
            lines.append(f'{pad}  <File Id="{ident("f", sub)}" Name="{name}" KeyPath="yes" '
                         f'Source="$(var.SourceDir)/{sub}"/>')
            lines.append(f'{pad}</Component>')
lines.append('    <DirectoryRef Id="INSTALLDIR">')
walk('', 3)
lines.append('    </DirectoryRef>')
lines.append('    <ComponentGroup Id="ProgramFiles">')
lines += [f'      <ComponentRef Id="{c}"/>' for c in components]
lines += ['    </ComponentGroup>', '  </Fragment>', '</Wix>']
open(out, 'w').write('\n'.join(lines) + '\n')
PY
# wixl takes the sources relative to its working folder.
if ! (cd "$OUT" && wixl -a x64 -D Version="$VERSION" -D SourceDir=deploy -o "$MSI" \
      "$ROOT/packaging/windows/corvane.wxs" "$OUT/wix/files.wxs") >"$OUT/wix/wixl.log" 2>&1; then
  cat "$OUT/wix/wixl.log" >&2
  die "wixl could not build the MSI"
fi
# One condition per policy value: a value is written only when its property was given (an MSI
# writes an empty text for a property left out). "OR REMOVE" keeps the condition true while the
# product is removed (uninstall, or the old version in a major upgrade), which the properties of
# the install are no longer there for: a component whose condition is false is left in place.
# wixl has no Component/Condition, so the conditions go into the Component table here.
policy_components=$(sed -n 's/.*<Component Id="\(Policy[A-Za-z]*\)".*/\1/p' packaging/windows/corvane.wxs)
for component in $policy_components; do
  property=$(sed -n "/<Component Id=\"$component\"/,/<\/Component>/s/.*Value=\"\[\([A-Z]*\)\]\".*/\1/p" \
             packaging/windows/corvane.wxs)
  [ -n "$property" ] || die "no property found for $component in corvane.wxs"
  msibuild "$MSI" -q "UPDATE \`Component\` SET \`Condition\` = '$property OR REMOVE~=\"ALL\"' WHERE \`Component\` = '$component'" \
    || die "could not set the condition of $component"
done
conditions=$(msiinfo export "$MSI" Component | awk -F'\t' '$1 ~ /^Policy/ && $5 != "" {n++} END {print n+0}')
[ "$conditions" -eq "$(echo "$policy_components" | wc -w)" ] && [ "$conditions" -eq 10 ] \
  || die "the MSI has $conditions conditional policy components, not 10"
[ $SIGNED = yes ] && sign "$MSI"

# --- NSIS (CPack) -----------------------------------------------------------------------------
if [ "${CORVANE_PACKAGE_ONLY:-}" != msi ]; then
if ! { cmake -S packaging/windows -B "$OUT/nsis" -DCORVANE_DEPLOY_DIR="$DEPLOY" \
         -DCORVANE_WINDOWS_VERSION="$VERSION" \
       && (cd "$OUT/nsis" && cpack -G NSIS64 -B "$OUT/nsis/out"); } >"$OUT/nsis.log" 2>&1; then
  tail -40 "$OUT/nsis.log" >&2
  find "$OUT/nsis" -name NSISOutput.log -exec tail -30 {} \; >&2 2>/dev/null || true
  die "CPack could not build the NSIS setup program"
fi
mv "$OUT/nsis/out/corvane-$VERSION-setup.exe" "$NSIS_EXE"
[ $SIGNED = yes ] && sign "$NSIS_EXE"
fi
rm -f "$OUT/sign.log"

mb() { python3 -c 'import os, sys; print(f"{os.path.getsize(sys.argv[1]) / 1e6:.1f} MB")' "$1"; }
deploy_mb=$(du -sb "$DEPLOY" | python3 -c 'import sys; print(f"{int(sys.stdin.read().split()[0]) / 1e6:.1f} MB")')
state=unsigned; [ $SIGNED = yes ] && state=signed
say "deployment folder $DEPLOY ($(find "$DEPLOY" -type f | wc -l) files, $deploy_mb)"
say "msi  $MSI $(mb "$MSI") $state"
[ -f "$NSIS_EXE" ] && say "nsis $NSIS_EXE $(mb "$NSIS_EXE") $state"
exit 0
