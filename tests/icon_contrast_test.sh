#!/usr/bin/env bash
# Every icon the build draws reads on a light desktop and on a dark one: laid over white and
# over black, its letters stand out from the ground they lie on by a contrast of at least 3:1
# (WCAG's measure for graphics). The hicolor PNGs (the page's tiles among them), each image of
# olt.ico, the scalable SVG, the page's maskable icon and the table of small icons the X
# windows hand to the window manager.
#   bash tests/icon_contrast_test.sh PATH_TO_OLT   (the icons are beside it, in the build)
set -uo pipefail
olt=${1:?usage: icon_contrast_test.sh PATH_TO_OLT}
build=$(cd "$(dirname "$olt")" && pwd)
icons=$build/packaging/icons
table=$build/generated/window_icon.cpp
[ -f "$icons/olt.ico" ] && [ -f "$table" ] || { echo "FAIL: no icons in $icons (the build draws them)"; exit 1; }
command -v convert >/dev/null || { echo "FAIL: convert is missing: install the Debian package imagemagick"; exit 1; }
/usr/bin/python3 - "$icons" "$table" <<'PY'
import glob, os, re, struct, subprocess, sys, tempfile
import xml.etree.ElementTree as ET

icons, table = sys.argv[1], sys.argv[2]
LETTERS = (0xFF, 0xFF, 0x55)  # the title's yellow
failures = []

def luminance(rgb):
    def linear(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b

def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)

def over(pixel, ground):
    *rgb, a = pixel
    return tuple(round((c * a + g * (255 - a)) / 255) for c, g in zip(rgb, ground))

def check(name, size, pixels):
    """pixels: size*size RGBA tuples. The letters are the opaque yellow pixels; their ground is
    the commonest other pixel inside the box they take, one pixel wider on each side."""
    letters = [i for i, p in enumerate(pixels) if p == LETTERS + (255,)]
    if not letters:
        failures.append(f"{name}: no opaque yellow letters")
        return
    xs = [i % size for i in letters]
    ys = [i // size for i in letters]
    box = [pixels[y * size + x] for y in range(max(min(ys) - 1, 0), min(max(ys) + 2, size))
           for x in range(max(min(xs) - 1, 0), min(max(xs) + 2, size))
           if pixels[y * size + x] != LETTERS + (255,)]
    ground = max(set(box), key=box.count)
    for name_of, background in (("white", (255, 255, 255)), ("black", (0, 0, 0))):
        ratio = contrast(LETTERS, over(ground, background))
        if ratio < 3:
            failures.append(f"{name} over {name_of}: the letters stand out {ratio:.2f}:1, under 3:1")

def rgba_of_png(path):
    out = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    side = round((len(out) // 4) ** 0.5)
    return side, [tuple(out[i:i + 4]) for i in range(0, len(out), 4)]

pngs = sorted(glob.glob(icons + "/*x*/apps/*.png"))
if len(pngs) < 9:
    failures.append(f"only {len(pngs)} PNG icons in {icons}")
for path in pngs:
    side, pixels = rgba_of_png(path)
    check(os.path.relpath(path, icons), side, pixels)

# olt.ico: its directory, then each image (PNG) at its offset.
data = open(icons + "/olt.ico", "rb").read()
count = struct.unpack_from("<H", data, 4)[0]
with tempfile.TemporaryDirectory() as tmp:
    for n in range(count):
        length, offset = struct.unpack_from("<II", data, 6 + 16 * n + 8)
        image = os.path.join(tmp, f"{n}.png")
        open(image, "wb").write(data[offset:offset + length])
        side, pixels = rgba_of_png(image)
        check(f"olt.ico image {n} ({side} px)", side, pixels)

# The SVG: the letters' fill against the fill of the backing that lies under all of them.
svg = ET.parse(icons + "/scalable/apps/olt.svg").getroot()
ns = "{http://www.w3.org/2000/svg}"
side = int(svg.get("width"))
group = svg.find(ns + "g")
letters = [r for r in group.iter(ns + "rect")]
fill = tuple(int(group.get("fill")[i:i + 2], 16) for i in (1, 3, 5))
backings = [r for r in svg.findall(ns + "rect")]
def covers(backing, rect):
    bx, by = float(backing.get("x", 0)), float(backing.get("y", 0))
    x, y = float(rect.get("x")), float(rect.get("y"))
    return (bx <= x and by <= y and x + float(rect.get("width")) <= bx + float(backing.get("width"))
            and y + float(rect.get("height")) <= by + float(backing.get("height")))
under = [b for b in backings if all(covers(b, r) for r in letters)]
if fill != LETTERS or not letters:
    failures.append(f"olt.svg: letters of fill {fill}, {len(letters)} rectangles")
for name_of, background in (("white", (255, 255, 255)), ("black", (0, 0, 0))):
    ground = tuple(int(under[0].get("fill")[i:i + 2], 16) for i in (1, 3, 5)) if under else background
    ratio = contrast(fill, ground)
    if ratio < 3:
        failures.append(f"olt.svg over {name_of}: the letters stand out {ratio:.2f}:1, under 3:1")

# The X windows' table: width, height, then ARGB words, icon after icon.
words = [int(w, 0) for w in re.findall(r"\b(0x[0-9A-Fa-f]{8}|\d+)\b(?=,)", open(table).read())]
at = 0
sizes = []
while at < len(words):
    w, h = words[at], words[at + 1]
    argb = words[at + 2:at + 2 + w * h]
    sizes.append(w)
    check(f"window icon {w} px", w, [((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24) for v in argb])
    at += 2 + w * h
if sizes != [16, 24, 32, 48, 64]:
    failures.append(f"the window icon table holds the sizes {sizes}")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print("icon contrast test: all checks passed")
sys.exit(1 if failures else 0)
PY
