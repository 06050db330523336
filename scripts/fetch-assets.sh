#!/usr/bin/env bash
# Rebuilds the third-party pictures and fonts under assets/ from pinned upstream releases.
# The results are committed; run this only to reproduce or to move to a new pinned version.
#
# Needs: npm (only `npm pack`, which talks to the public npm registry), python3, tar, and the Debian
# packages fonts-manrope and fonts-roboto-unhinted (scripts/install-deps.sh installs them).
#
# Writes: assets/visual/icons/, assets/visual/flags/, assets/visual/images/world_map.svg,
# assets/fonts/*.ttf and assets/LICENSES/. The company logo and app icon (assets/visual/images/logo.svg,
# app_icon.svg) are drawn for this project and are left alone.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ASSETS="$ROOT/assets"

# name version sha512-integrity (as the registry publishes it)
PACKAGES=(
  "@tabler/icons 3.57.0 sha512-hopwQR9//iYIT/f6eyoDuXRkE2T9HuaX7EnAWytzEXlzCDll4OC676pPLiUsnNwg0WuLO1YHPvkUlDZ3wwE3Ow=="
  "devicon 2.17.0 sha512-2nKUdjobJlmRSaCHa50PGsVq0VDURnq9gVzQoJggsM/NKN0tLhC/Uq2zmy2pH36Q/1q3gvYwp/GjTgv/R0Ysbg=="
  "@svg-maps/world 2.0.0 sha512-VmYYnyygJ5Zhr48xPqukFBoq4aCBgVNIjBzqBnWKXSdHhrRK3pntdvbCa8lMsxwVCFzEw9a+smIMEGI2sC1xcQ=="
  "flag-icons 7.6.0 sha512-hir/PsXwr0EESyizKrXJzmkzpLIMf+1vlNKLqAfvdh+bsU94a7LYWTiubkHKqptGoCPzOUGcm6c4PfC9/BaGSQ=="
  "@expo-google-fonts/montserrat 0.4.2 sha512-Xyq7rKJhhZOE1Xk4wKSSVoUeOkFmQEMhtZ3pdFrgYckGZMs115Apmld1AI8Ju+yrl5GzDdfRCCqRr33dvEDYUA=="
)

MANROPE_DIR=/usr/share/fonts/truetype/manrope
ROBOTO_MEDIUM=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf

# Application name -> Tabler outline icon. The left-hand names are the ones the code refers to.
TABLER_ICONS=(
  "calender calendar"
  "check_circle circle-check"
  "check_mark check"
  "chevron_down chevron-down"
  "chevron_left chevron-left"
  "chevron_right chevron-right"
  "computer device-desktop"
  "computer_error device-desktop-exclamation"
  "connection_icon plug-connected"
  "cross_icon x"
  "error_icon alert-circle"
  "exclamation_circle exclamation-circle"
  "exit logout"
  "menu menu-2"
  "minus_circle circle-minus"
  "person user"
  "retry refresh"
  "shield_check shield-check"
  "world world"
  "devices devices"
  "users users"
  "bell bell"
)

# Application name -> devicon file (coloured "original" variants).
DEVICON_ICONS=(
  "google_logo google/google-original.svg"
  "linux_icon linux/linux-original.svg"
  "macos_icon apple/apple-original.svg"
  "windows_icon windows11/windows11-original.svg"
)

for tool in npm python3 tar; do
  command -v "$tool" >/dev/null || { echo "fetch-assets: $tool is required" >&2; exit 1; }
done
for f in "$MANROPE_DIR/Manrope-Regular.ttf" "$ROBOTO_MEDIUM"; do
  [ -f "$f" ] || { echo "fetch-assets: $f is missing (run scripts/install-deps.sh)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Downloads one package tarball, checks it against the pinned integrity and unpacks it into $WORK/<dir>.
fetch() {
  local name="$1" version="$2" integrity="$3" dir="$4"
  local tgz
  tgz="$(cd "$WORK" && npm pack --silent "$name@$version" | tail -n 1)"
  local actual
  actual="sha512-$(python3 -c '
import base64, hashlib, sys
print(base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$WORK/$tgz")"
  if [ "$actual" != "$integrity" ]; then
    echo "fetch-assets: $name@$version does not match its pinned integrity" >&2
    exit 1
  fi
  mkdir -p "$WORK/$dir"
  tar -xzf "$WORK/$tgz" -C "$WORK/$dir" --strip-components=1
}

dirs=(tabler devicon world flags montserrat)
for i in "${!PACKAGES[@]}"; do
  read -r name version integrity <<<"${PACKAGES[$i]}"
  echo "fetch-assets: $name@$version"
  fetch "$name" "$version" "$integrity" "${dirs[$i]}"
done

ICONS="$ASSETS/visual/icons"
FLAGS="$ASSETS/visual/flags"
IMAGES="$ASSETS/visual/images"
FONTS="$ASSETS/fonts"
LICENSES="$ASSETS/LICENSES"
rm -rf "$ICONS" "$FLAGS" "$LICENSES"
rm -f "$FONTS"/*.ttf "$IMAGES/world_map.svg"
mkdir -p "$ICONS" "$FLAGS" "$IMAGES" "$FONTS" "$LICENSES"

# Icons. Tabler outlines stroke with currentColor, which QtSvg draws black; the app tints them.
for entry in "${TABLER_ICONS[@]}"; do
  read -r ours theirs <<<"$entry"
  cp "$WORK/tabler/icons/outline/$theirs.svg" "$ICONS/$ours.svg"
done
for entry in "${DEVICON_ICONS[@]}"; do
  read -r ours theirs <<<"$entry"
  cp "$WORK/devicon/icons/$theirs" "$ICONS/$ours.svg"
done

# Flags, with the few constructs QtSvg 6.4 cannot draw rewritten (see the Python step below).
cp "$WORK/flags/flags/4x3/"*.svg "$FLAGS/"

# The map paints in the app's border grey with white country borders; colours sit on the root element
# so that every country inherits them. Its outlines are simplified (Douglas-Peucker, 0.25 units of the
# 1010-unit-wide view box, coordinates to 0.01): a quarter of the points look the same at twice the
# map's on-screen size, and parsing and stroking the full-detail outlines cost the signed-in window
# several megabytes.
python3 - "$WORK/world/world.svg" "$IMAGES/world_map.svg" <<'PY'
import re, sys
src, dst = sys.argv[1:3]
text = open(src, encoding="utf-8").read()
colours = 'fill="#E1E1E1" stroke="#FFFFFF" stroke-width="0.5" stroke-linejoin="round"'
text, n = re.subn(r'<svg\b', '<svg ' + colours, text, count=1)
if n != 1:
    sys.exit("fetch-assets: no root element in world.svg")

NUM = r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?'
TOLERANCE = 0.25

def rings(d):
    # The map's outlines use only relative moveto (implicit relative linetos follow) and closepath.
    out, tokens, i = [], re.findall(r'[mMzZ]|' + NUM, d), 0
    cur = start = (0.0, 0.0)
    while i < len(tokens):
        t = tokens[i]
        if t == 'm':
            ring, i = [], i + 1
            while i + 1 < len(tokens) and tokens[i] not in 'mMzZ':
                cur = (cur[0] + float(tokens[i]), cur[1] + float(tokens[i + 1]))
                if not ring:
                    start = cur
                ring.append(cur)
                i += 2
            out.append(ring)
        elif t in 'zZ':
            cur, i = start, i + 1
        else:
            sys.exit("fetch-assets: world.svg uses path command " + t)
    return out

def douglas_peucker(points):
    if len(points) < 3:
        return points
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        a, b = stack.pop()
        (ax, ay), (bx, by) = points[a], points[b]
        dx, dy = bx - ax, by - ay
        norm = (dx * dx + dy * dy) ** 0.5
        best, index = -1.0, -1
        for k in range(a + 1, b):
            px, py = points[k]
            dist = (abs(dy * px - dx * py + bx * ay - by * ax) / norm if norm
                    else ((px - ax) ** 2 + (py - ay) ** 2) ** 0.5)
            if dist > best:
                best, index = dist, k
        if best > TOLERANCE:
            keep[index] = True
            stack += [(a, index), (index, b)]
    return [p for p, k in zip(points, keep) if k]

def number(v):
    text = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if text in ('', '-0') else text

def simplify(d):
    parts, previous, start = [], (0, 0), (0, 0)
    for ring in rings(d):
        points = ring
        if len(ring) > 3:
            # A closed ring is split at its point farthest from the first, so both halves keep ends.
            far = max(range(len(ring)),
                      key=lambda k: (ring[k][0] - ring[0][0]) ** 2 + (ring[k][1] - ring[0][1]) ** 2)
            points = douglas_peucker(ring[:far + 1])[:-1] + douglas_peucker(ring[far:] + [ring[0]])[:-1]
            if len(points) < 3:
                points = ring[:3]
        # Hundredths as integers: the relative steps carry no rounding drift.
        grid = [(round(x * 100), round(y * 100)) for x, y in points]
        grid = [grid[0]] + [p for q, p in zip(grid, grid[1:]) if p != q]
        steps = []
        for p in grid:
            steps.append(number((p[0] - previous[0]) / 100) + ',' + number((p[1] - previous[1]) / 100))
            if len(steps) == 1:
                start = p
            previous = p
        parts.append('m ' + ' '.join(steps) + ' z')
        previous = start
    return ' '.join(parts)

text = re.sub(r'\bd="([^"]*)"', lambda m: 'd="' + simplify(m.group(1)) + '"', text)
open(dst, "w", encoding="utf-8").write(text)
PY

# QtSvg 6.4 ignores <marker> (the stars of us/um vanish) and clipPath, and rejects a <radialGradient> that
# relies on the default radius (bz/gt lose their gradients). Markers placed on straight-line paths are
# expanded into plain paths; gradients get their default centre and radius written out; the one flag
# whose drawing depends on a clipPath (ai) gets its canton redrawn. Masks, filters, patterns and
# external references stop the script instead of shipping a flag that draws wrong. The other clipPaths
# only trim a drawing to the flag's edge or change it by a pixel or two at icon size.
python3 - "$FLAGS" <<'PY'
import os, re, sys

NUM = r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?'

def polyline_subpaths(d):
    """Absolute vertices of a path made of straight segments only, per subpath."""
    tokens = re.findall(r'[MmLlHhVvZz]|' + NUM, d)
    if re.search(r'[A-DF-Za-df-z]', re.sub(r'[MmLlHhVvZz]|' + NUM + r'|[\s,]', '', d)):
        raise ValueError("curved or unknown path command in marker host: " + d[:60])
    subpaths, cur, x, y, start, cmd, i = [], None, 0.0, 0.0, (0.0, 0.0), None, 0
    while i < len(tokens):
        t = tokens[i]
        if re.fullmatch(r'[MmLlHhVvZz]', t):
            cmd = t
            i += 1
            if cmd in 'Zz':
                x, y = start
                cur.append((x, y, True))
                continue
        elif cmd is None:
            raise ValueError("path data starts with a number")
        if cmd in 'Mm':
            dx, dy = float(tokens[i]), float(tokens[i + 1]); i += 2
            x, y = (x + dx, y + dy) if cmd == 'm' else (dx, dy)
            start = (x, y)
            cur = [(x, y, False)]
            subpaths.append(cur)
            cmd = 'l' if cmd == 'm' else 'L'  # further pairs are implicit line-tos
        elif cmd in 'Ll':
            dx, dy = float(tokens[i]), float(tokens[i + 1]); i += 2
            x, y = (x + dx, y + dy) if cmd == 'l' else (dx, dy)
            cur.append((x, y, False))
        elif cmd in 'Hh':
            v = float(tokens[i]); i += 1
            x = x + v if cmd == 'h' else v
            cur.append((x, y, False))
        elif cmd in 'Vv':
            v = float(tokens[i]); i += 1
            y = y + v if cmd == 'v' else v
            cur.append((x, y, False))
    return subpaths

def fmt(v):
    s = ('%.3f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s

def expand_markers(text, name):
    markers = {}
    for m in re.finditer(r'<marker\b([^>]*)>(.*?)</marker>\s*', text, re.S):
        attrs, body = m.group(1), m.group(2)
        mid = re.search(r'\bid="([^"]+)"', attrs).group(1)
        for unsupported in ('viewBox', 'refX', 'refY', 'orient', 'markerUnits'):
            if unsupported in attrs:
                raise ValueError(f"{name}: marker {mid} uses {unsupported}")
        shapes = re.findall(r'<path\b([^>]*?)/>', body)
        if not shapes or len(re.findall(r'<', body)) != len(shapes):
            raise ValueError(f"{name}: marker {mid} holds more than plain paths")
        markers[mid] = shapes
        text = text.replace(m.group(0), '')
    if not markers:
        return text

    def host(m):
        attrs = m.group(1)
        refs = re.findall(r'marker-(start|mid|end)="url\(#([^)]+)\)"', attrs)
        d = re.search(r'\bd="([^"]+)"', attrs).group(1)
        out = []
        for kind, ref in refs:
            if ref not in markers:
                raise ValueError(f"{name}: unknown marker {ref}")
            vertices = [v for sp in polyline_subpaths(d) for v in sp]
            # A closing segment ends at the subpath start; that endpoint is the path's last vertex.
            if kind == 'start':
                picked = vertices[:1]
            elif kind == 'end':
                picked = vertices[-1:]
            else:
                picked = vertices[1:-1]
            for shape in markers[ref]:
                sd = re.search(r'\bd="([^"]+)"', shape).group(1)
                rest = re.sub(r'\s*\bd="[^"]+"', '', shape).strip()
                pieces = []
                for vx, vy, _ in picked:
                    for sp in polyline_subpaths(sd):
                        pts = [(px + vx, py + vy) for px, py, closing in sp if not closing]
                        closed = any(c for _, _, c in sp)
                        coords = ' '.join(f'{fmt(px)} {fmt(py)}' for px, py in pts)
                        pieces.append('M' + coords + ('z' if closed else ''))
                out.append(f'<path {rest} d="{"".join(pieces)}"/>')
        # The host path itself draws nothing in these flags (fill="none", no stroke); keep it only if it does.
        if 'fill="none"' in attrs and 'stroke=' not in attrs:
            return '\n  '.join(out)
        stripped = re.sub(r'\s*marker-(?:start|mid|end)="[^"]*"', '', m.group(0))
        return '\n  '.join([stripped] + out)

    text = re.sub(r'<path\b([^>]*\bmarker-(?:start|mid|end)="[^"]*"[^>]*)/>', host, text)
    if 'marker' in text:
        raise ValueError(f"{name}: marker left after expansion")
    return text

def radial_defaults(text):
    def fix(m):
        tag = m.group(0)
        if 'href=' in tag:
            return tag  # inherits its geometry from the referenced gradient
        for attr, default in (('cx', '0.5'), ('cy', '0.5'), ('r', '0.5')):
            if not re.search(r'\s' + attr + r'="', tag):
                end = 2 if tag.endswith('/>') else 1
                tag = tag[:-end] + f' {attr}="{default}"' + tag[-end:]
        return tag
    return re.sub(r'<radialGradient\b[^>]*>', fix, text)

# ai.svg alone counterchanges the red saltire of its Union Jack with a clipPath, which QtSvg 6.4 ignores
# (the red diagonals then run straight through). Its canton is redrawn from gb.svg's clip-free
# geometry at half size, which is what the canton measures.
AI_CANTON = """  <clipPath id="ai-a">
    <path d="M0 0v120h373.3v120H320zm320 0H160v280H0v-40z"/>
  </clipPath>
  <path fill="#012169" d="M0 0h640v480H0z"/>
  <path stroke="#fff" stroke-width="50" d="m0 0 320 240m0-240L0 240"/>
  <path stroke="#c8102e" stroke-width="30" d="m0 0 320 240m0-240L0 240" clip-path="url(#ai-a)"/>
  <path stroke="#fff" stroke-width="75" d="M160 0v280M0 120h373.3"/>
  <path stroke="#c8102e" stroke-width="50" d="M160 0v280M0 120h373.3"/>
"""

def fix_ai(text, gb_text):
    if AI_CANTON not in text:
        raise ValueError("ai.svg: the Union Jack canton is not the expected drawing any more")
    gb_paths = re.findall(r'<path\b[^>]*/>', gb_text)[1:]  # without gb's blue field
    canton = '  <path fill="#012169" d="M0 0h640v480H0z"/>\n  <g transform="scale(.5)">\n'
    canton += ''.join(f'    {p}\n' for p in gb_paths) + '  </g>\n'
    return text.replace(AI_CANTON, canton)

folder = sys.argv[1]
changed = []
for fname in sorted(os.listdir(folder)):
    path = os.path.join(folder, fname)
    text = open(path, encoding='utf-8').read()
    new = radial_defaults(expand_markers(text, fname))
    if fname == 'ai.svg':
        new = fix_ai(new, open(os.path.join(folder, 'gb.svg'), encoding='utf-8').read())
    for construct in ('<mask', '<filter', '<pattern', '<image', '<foreignObject', 'href="http'):
        if construct in new:
            sys.exit(f"fetch-assets: {fname} uses {construct}, which QtSvg 6.4 cannot draw")
    if new != text:
        open(path, 'w', encoding='utf-8').write(new)
        changed.append(fname)
print("fetch-assets: rewrote for QtSvg 6.4:", ' '.join(changed))
PY

# Fonts.
for weight in Regular Medium SemiBold Bold ExtraBold; do
  cp "$MANROPE_DIR/Manrope-$weight.ttf" "$FONTS/"
done
cp "$ROBOTO_MEDIUM" "$FONTS/Roboto-Medium.ttf"
cp "$WORK/montserrat/700Bold/Montserrat_700Bold.ttf" "$FONTS/Montserrat-Bold.ttf"

# Licence texts.
cp "$WORK/tabler/LICENSE" "$LICENSES/tabler-icons-MIT.txt"
cp "$WORK/devicon/LICENSE" "$LICENSES/devicon-MIT.txt"
cp "$WORK/world/LICENSE.md" "$LICENSES/svg-maps-world-CC-BY-4.0.md"
cp "$WORK/flags/LICENSE" "$LICENSES/flag-icons-MIT.txt"
cp "$WORK/montserrat/LICENSE_FONT" "$LICENSES/Montserrat-OFL-1.1.txt"
cp "$WORK/montserrat/LICENSE" "$LICENSES/expo-google-fonts-MIT.txt"
cp /usr/share/doc/fonts-manrope/copyright "$LICENSES/Manrope-OFL-1.1.txt"
cp /usr/share/doc/fonts-roboto-unhinted/copyright "$LICENSES/Roboto-Apache-2.0.txt"
if [ -f /usr/share/common-licenses/Apache-2.0 ]; then
  { echo; echo "-----"; echo; cat /usr/share/common-licenses/Apache-2.0; } >>"$LICENSES/Roboto-Apache-2.0.txt"
fi

pkgver() { local _n v _i; read -r _n v _i <<<"${PACKAGES[$1]}"; echo "$v"; }
manrope_version="$(dpkg-query -W -f='${Version}' fonts-manrope 2>/dev/null || echo unknown)"
roboto_version="$(dpkg-query -W -f='${Version}' fonts-roboto-unhinted 2>/dev/null || echo unknown)"
{
  cat <<EOF
Third-party pictures and fonts of the Corvane desktop client
=============================================================

Generated by scripts/fetch-assets.sh; run it again to reproduce every file listed here.

| Files | Source (version) | Licence | Text |
|---|---|---|---|
| visual/icons/* except the four below | npm @tabler/icons $(pkgver 0) (icons/outline) | MIT | tabler-icons-MIT.txt |
| visual/icons/google_logo.svg, linux_icon.svg, macos_icon.svg, windows_icon.svg | npm devicon $(pkgver 1) (icons/*/*-original.svg) | MIT | devicon-MIT.txt |
| visual/images/world_map.svg | npm @svg-maps/world $(pkgver 2) (world.svg) | CC-BY-4.0 | svg-maps-world-CC-BY-4.0.md |
| visual/flags/*.svg | npm flag-icons $(pkgver 3) (flags/4x3) | MIT | flag-icons-MIT.txt |
| fonts/Montserrat-Bold.ttf | npm @expo-google-fonts/montserrat $(pkgver 4) (700Bold/Montserrat_700Bold.ttf) | OFL-1.1 | Montserrat-OFL-1.1.txt (package code: expo-google-fonts-MIT.txt) |
| fonts/Manrope-{Regular,Medium,SemiBold,Bold,ExtraBold}.ttf | Debian fonts-manrope $manrope_version | OFL-1.1 | Manrope-OFL-1.1.txt |
| fonts/Roboto-Medium.ttf | Debian fonts-roboto-unhinted $roboto_version | Apache-2.0 | Roboto-Apache-2.0.txt |
| visual/images/logo.svg, visual/images/app_icon.svg | drawn for this project | the project's own | - |

npm tarballs are checked against these integrity values:
EOF
  for entry in "${PACKAGES[@]}"; do read -r name version integrity <<<"$entry"; echo "- $name@$version $integrity"; done
  cat <<'EOF'

Icon names
----------
EOF
  for entry in "${TABLER_ICONS[@]}"; do read -r ours theirs <<<"$entry"; echo "- $ours.svg: Tabler $theirs"; done
  for entry in "${DEVICON_ICONS[@]}"; do read -r ours theirs <<<"$entry"; echo "- $ours.svg: devicon $theirs"; done
  cat <<'EOF'

Changes made to the upstream files
----------------------------------
- world_map.svg: fill #E1E1E1, stroke #FFFFFF, stroke-width 0.5 and round joins set on the root element;
  outlines simplified (Douglas-Peucker, tolerance 0.25 view-box units, coordinates rounded to 0.01).
- flags: the <marker> stars of us.svg and um.svg are expanded into plain paths, and radial gradients
  that relied on the default centre and radius (bz.svg, gt.svg) state them, and the Union Jack canton
  of ai.svg (counterchanged with a clipPath) is redrawn from gb.svg's clip-free geometry, because
  QtSvg 6.4 draws none of these constructs. The drawings are otherwise unchanged.
- Everything else is copied unchanged.

Map credit (show this in the app's About / licences text)
---------------------------------------------------------
World map based on the work of MapSVG (https://mapsvg.com), from @svg-maps/world by Victor Cazanave,
licensed under CC BY 4.0 (https://creativecommons.org/licenses/by/4.0/). Colours changed.

Trademarks
----------
The Google, Linux (Tux), Apple and Windows marks are trademarks of their respective owners. The devicon
MIT licence covers the drawings, not the marks; they are shown only to name the sign-in provider and
the operating system of a device, which implies no endorsement.
EOF
} >"$LICENSES/README"

count() { find "$1" -maxdepth 1 -name "$2" | wc -l; }
echo "fetch-assets: $(count "$ICONS" '*.svg') icons, $(count "$FLAGS" '*.svg') flags," \
  "$(count "$FONTS" '*.ttf') fonts written under $ASSETS"
