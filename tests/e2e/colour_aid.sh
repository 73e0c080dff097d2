#!/usr/bin/env bash
# The colour aid under colour-vision deficiency: a stage whose goal shows the eight states of a cell (none, red,
# green, blue, yellow, cyan, magenta, white) is shot in a window with the aid on and off. The patch of each goal
# mark, on the field and on the small goal guide (drawn larger with the aid on), is seen through the Machado
# (2009) simulations of protanopia, deuteranopia and tritanopia; with the aid on, every pair of states must
# differ in enough pixels to tell apart. The pairs confused without it are listed.
#
#   colour_aid.sh GAME ASSETS --window
set -euo pipefail
source "$(dirname "$0")/run_game.sh"

game=$1 assets=$2 mode=${3:-}
[[ $mode == --window ]] || { echo "the colour aid is checked in a window only"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -r "$assets" "$work/assets"
python3 - "$work/assets/Stages/s00.json" <<'PY'
import json, sys
# x outer, y inner; -1 where there is no cell.
grid = [[(0 if x < 11 - abs(y - 5) else -1) for y in range(11)] for x in range(11)]
for (x, y), c in {(1, 3): 1, (4, 3): 2, (7, 3): 3, (1, 7): 4, (4, 7): 5, (7, 7): 6, (5, 5): 7}.items():
    grid[x][y] = c
json.dump({"seeds": [1, 1, 1, 0], "formats": [v for col in grid for v in col]}, open(sys.argv[1], "w"))
PY

shoot() {  # shoot AID PNG
  mkdir -p "$work/data-$1"
  printf 'wait 2\ntapat 0 400\nwait 1.6\ntap SetteiStart\nwait 1\n%bquit\n' "$([[ $1 == on ]] && echo 'tap ColourAid\n')" \
    >"$work/settings.txt"
  run_game "$game" --window --script "$work/settings.txt" --data-dir "$work/data-$1" --assets-dir "$work/assets"
  # A first visit: back closes the how-to-play pictures that open by themselves after the intro.
  printf 'wait 3.5\nback\nwait 0.4\nscreenshot %s\ndump\nquit\n' "$2" >"$work/play.txt"
  run_game "$game" --window --stage 0 --script "$work/play.txt" --data-dir "$work/data-$1" --assets-dir "$work/assets"
  cp "$work/out.txt" "$work/dump-$1.txt"
}
shoot on "$work/on.png"
shoot off "$work/off.png"
convert "$work/on.png" "$work/on.ppm"
convert "$work/off.png" "$work/off.ppm"

python3 - "$work" <<'PY'
import itertools, json, sys
work = sys.argv[1]
CELLS = {"none": (8, 5), "red": (1, 3), "green": (4, 3), "blue": (7, 3), "yellow": (1, 7), "cyan": (4, 7),
         "magenta": (7, 7), "white": (5, 5)}
MACHADO = {
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}
# The goal marks on the field and the small goal guide beside it: patch half-size in pixels, and how many pixels
# past a ΔE of 30 tell a pair apart.
VIEWS = {"Goal": (15, 40), "Guide": (6, 8)}
DIFFER = 30.0

def ppm(path):
    data = open(path, "rb").read()
    parts, pos = [], 0
    while len(parts) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        end = pos
        while not data[end:end + 1].isspace(): end += 1
        parts.append(data[pos:end]); pos = end
    w, h = int(parts[1]), int(parts[2])
    return w, h, data[pos + 1:]

def lin(v):
    v /= 255.0
    return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4

def lab(rgb):
    r, g, b = rgb
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))

def centres(dump, view):
    line = next(l for l in open(dump, encoding="utf-8") if l.startswith("{"))
    pos = {o["path"].rsplit("/", 1)[-1]: o["position"] for o in json.loads(line)["objects"]}
    # World units to pixels of the 1280x720 window: the camera shows 10.8 units of height.
    return {s: (round(640 + pos["%s_%d_%d" % ((view,) + c)][0] * 720 / 10.8),
                round(360 - pos["%s_%d_%d" % ((view,) + c)][1] * 720 / 10.8)) for s, c in CELLS.items()}

def patches(name, sim, view, R):
    w, h, px = ppm("%s/%s.ppm" % (work, name))
    out = {}
    for state, (cx, cy) in centres("%s/dump-%s.txt" % (work, name), view).items():
        p = []
        for y in range(cy - R, cy + R + 1):
            for x in range(cx - R, cx + R + 1):
                i = 3 * (y * w + x)
                rgb = [lin(v) for v in px[i:i + 3]]
                m = MACHADO[sim]
                s = [min(1.0, max(0.0, sum(m[k][j] * rgb[j] for j in range(3)))) for k in range(3)]
                p.append(lab(s))
        out[state] = p
    return out

def apart(a, b, enough):
    return sum(1 for p, q in zip(a, b) if sum((u - v) ** 2 for u, v in zip(p, q)) ** 0.5 > DIFFER) >= enough

failed = False
for view, (R, enough) in VIEWS.items():
    for sim in MACHADO:
        on, off = patches("on", sim, view, R), patches("off", sim, view, R)
        confused_on = [(a, b) for a, b in itertools.combinations(CELLS, 2) if not apart(on[a], on[b], enough)]
        confused_off = [(a, b) for a, b in itertools.combinations(CELLS, 2) if not apart(off[a], off[b], enough)]
        print("%s, %s: aid off confuses %s; aid on confuses %s" %
              (view, sim, confused_off or "nothing", confused_on or "nothing"))
        failed |= bool(confused_on)
sys.exit(1 if failed else 0)
PY
