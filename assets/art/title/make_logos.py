#!/usr/bin/env python3
"""Draws the four title logos (logo_ja, logo_en, logo_sc, logo_tc .png beside this file) with ImageMagick.

A little lit window with a star in it, the game's name in warm cream with a gold rim and a soft glow, a small
firework opening behind the last letters, and a subtitle line. Run it again after changing the look.
"""
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 1800, 700

LOGOS = {
    "ja": ("ほしまど", "はなびパズル", "Noto-Sans-CJK-JP-Bold", 200),
    "en": ("StarWindow", "a fireworks puzzle", "Noto-Sans-CJK-JP-Bold", 168),
    "sc": ("星窗", "烟火拼图", "Noto-Sans-CJK-SC-Bold", 230),
    "tc": ("星窗", "煙火拼圖", "Noto-Sans-CJK-TC-Bold", 230),
}

RIM = "#7a4512"
CREAM_TOP, CREAM_BOTTOM = "#fffdf4", "#f2c15a"
GLOW = "#ffcf6e"
SUBTITLE = "#cfe4ff"


def star(cx, cy, r_out, r_in, points=5, turn=-90):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(turn + k * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "polygon " + " ".join(pts)


def burst(cx, cy, radius, colours, rays=14):
    """Draw commands of a small firework: rays of dots fading outwards."""
    cmds = []
    for k in range(rays):
        a = 2 * math.pi * k / rays + 0.2
        colour = colours[k % len(colours)]
        for step in range(1, 6):
            r = radius * step / 5
            size = 2.0 + 3.2 * step / 5
            x, y = cx + r * math.cos(a), cy + r * math.sin(a)
            cmds += ["-fill", colour, "-draw", f"circle {x:.1f},{y:.1f} {x + size:.1f},{y:.1f}"]
    return cmds


def window_icon(cx, cy, s):
    """A rounded four-pane window, lit from inside, a star in its upper left pane."""
    h = s / 2
    cmds = [
        "-fill", "#1d2a66", "-stroke", RIM, "-strokewidth", "16",
        "-draw", f"roundrectangle {cx - h},{cy - h} {cx + h},{cy + h} 34,34",
        "-stroke", "none", "-fill", "#2f4596",
        "-draw", f"roundrectangle {cx - h + 14},{cy - h + 14} {cx + h - 14},{cy + h - 14} 24,24",
        "-fill", "#f3d38a",
        "-draw", f"rectangle {cx - 7},{cy - h + 8} {cx + 7},{cy + h - 8}",
        "-draw", f"rectangle {cx - h + 8},{cy - 7} {cx + h - 8},{cy + 7}",
        "-fill", "#fff3b8", "-draw", star(cx - h / 2 + 2, cy - h / 2 + 4, s * 0.2, s * 0.085),
        "-fill", "#ffffff",
        "-draw", f"circle {cx + h / 2},{cy + h / 2 - 10} {cx + h / 2 + 5},{cy + h / 2 - 10}",
        "-draw", f"circle {cx + h / 2 + 16},{cy - h / 2 + 14} {cx + h / 2 + 19},{cy - h / 2 + 14}",
        "-draw", f"circle {cx - h / 2 - 6},{cy + h / 2 - 4} {cx - h / 2 - 3},{cy + h / 2 - 4}",
    ]
    return cmds


def draw(lang):
    name, subtitle, font, size = LOGOS[lang]
    out = os.path.join(HERE, f"logo_{lang}.png")
    icon = 230
    text_x = 110  # offset of the name from the centre, leaving room for the window
    name_y = -40
    layer = ["-font", font, "-pointsize", str(size), "-gravity", "center"]
    glow = [
        "(", "-size", f"{W}x{H}", "xc:none", *layer, "-fill", GLOW, "-stroke", GLOW, "-strokewidth", "30",
        "-annotate", f"+{text_x}{name_y:+d}", name, "-channel", "A", "-evaluate", "multiply", "0.55",
        "+channel", "-blur", "0x22", ")", "-compose", "over", "-composite",
    ]
    rim = ["-fill", RIM, "-stroke", RIM, "-strokewidth", "22", "-annotate", f"+{text_x}{name_y:+d}", name]
    face = ["-stroke", "none", "-tile", f"gradient:{CREAM_TOP}-{CREAM_BOTTOM}",
            "-annotate", f"+{text_x}{name_y:+d}", name, "+tile"]
    sub = ["-pointsize", str(56), "-fill", SUBTITLE, "-kerning", "6",
           "-annotate", f"+{text_x}+{int(name_y + size * 0.5 + 70)}", subtitle]
    width = len_estimate(name, size)
    cx_icon = W / 2 + text_x - width / 2 - icon / 2 - 40
    name_top = H / 2 + name_y - size * 0.5
    cmd = [
        "convert", "-size", f"{W}x{H}", "xc:none",
        *burst(W / 2 + text_x + width / 2 - 30, name_top + 10, 105, ["#ff9ec7", "#fff1a8", "#9fe7ff"]),
        *burst(cx_icon - icon * 0.45, H / 2 + name_y + icon * 0.62, 62, ["#c9a4ff", "#fff1a8"], rays=10),
        *glow,
        *layer, *rim, *face, *sub,
        "-gravity", "northwest", *window_icon(cx_icon, H / 2 + name_y, icon),
        "-trim", "+repage", "-bordercolor", "none", "-border", "24",
        "-depth", "8", f"PNG32:{out}",
    ]
    subprocess.run(cmd, check=True)


def len_estimate(name, size):
    """Width of the name in pixels, measured by ImageMagick."""
    font = next(f for n, _, f, _ in LOGOS.values() if n == name)
    res = subprocess.run(["convert", "-font", font, "-pointsize", str(size), f"label:{name}", "-format", "%w", "info:"],
                         check=True, capture_output=True, text=True)
    return int(res.stdout)


if __name__ == "__main__":
    for lang in LOGOS:
        draw(lang)
