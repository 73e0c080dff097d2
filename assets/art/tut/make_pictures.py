#!/usr/bin/env python3
"""Draws the how-to-play pictures (p1_<lang>.png and p2_<lang>.png beside this file) with ImageMagick.

Page 1: choosing a colour, tapping cells to place gunpowder, taking it back, launching when the stock is used up.
Page 2: a seed colours its cell and the six around it, overlapping colours mix, and the model is the aim.
Run it again after changing the look or the words.
"""
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 1200, 680

NAVY, NAVY_LIGHT, WELL = "#141a3d", "#1f2857", "#1a2252"
GOLD, CREAM, INK = "#f3d38a", "#fff8e6", "#cfd6ff"
# Display colours of the cells.
RED, GREEN, BLUE = "#ff4d4d", "#57e05a", "#4d8dff"
YELLOW, CYAN, MAGENTA, WHITE = "#ffe94d", "#57e8ff", "#ff5ce1", "#ffffff"

FONTS = {"jp": "Noto-Sans-CJK-JP-Bold", "en": "Noto-Sans-CJK-JP-Bold", "sc": "Noto-Sans-CJK-SC-Bold",
         "tc": "Noto-Sans-CJK-TC-Bold"}

WORDS = {
    "jp": {
        "title1": "火薬を置こう",
        "steps": ["色をえらぶ", "マスをタップして火薬を置く", "もう一度タップで回収", "使い切ったら「爆破」！"],
        "title2": "色はとなりに広がる",
        "spread": "火薬の色は、そのマスと\nまわりの6マスに広がる",
        "mix": "重なると色がまざる",
        "goal": "お手本と同じ模様にしよう！\n80点以上でクリア",
    },
    "en": {
        "title1": "Place the gunpowder",
        "steps": ["Choose a colour", "Tap a hexagon to place it", "Tap again to take it back",
                  "All placed? Press \"Bomb\"!"],
        "title2": "Colours spread to the neighbours",
        "spread": "A seed colours its hexagon\nand the six around it",
        "mix": "Where colours meet, they mix",
        "goal": "Make the pattern of the model!\n80 points or more clears it",
    },
    "sc": {
        "title1": "放置火药",
        "steps": ["选择颜色", "点击六角形放置火药", "再次点击可以回收", "用完后按「燃放」！"],
        "title2": "颜色会扩散到旁边",
        "spread": "火药的颜色会扩散到\n它的格子和周围6格",
        "mix": "颜色重叠就会混合",
        "goal": "做出和模型一样的图案！\n80分以上过关",
    },
    "tc": {
        "title1": "放置火藥",
        "steps": ["選擇顏色", "點擊六角形放置火藥", "再次點擊可以回收", "用完後按「燃放」！"],
        "title2": "顏色會擴散到旁邊",
        "spread": "火藥的顏色會擴散到\n它的格子和周圍6格",
        "mix": "顏色重疊就會混合",
        "goal": "做出和模型一樣的圖案！\n80分以上過關",
    },
}


def hexagon(cx, cy, r, fill, stroke=None, width=0):
    pts = " ".join(f"{cx + r * math.cos(math.radians(90 + 60 * k)):.1f},{cy + r * math.sin(math.radians(90 + 60 * k)):.1f}"
                   for k in range(6))
    return ["-fill", fill, "-stroke", stroke or "none", "-strokewidth", str(width), "-draw", f"polygon {pts}",
            "-stroke", "none"]


def flower(cx, cy, r, centre, ring, empty=WELL):
    """Seven hexagons: a centre and its six neighbours (pointy top, rows offset by half a cell)."""
    dx, dy = r * math.sqrt(3), r * 1.5
    cells = [(0, 0, centre), (-dx, 0, ring), (dx, 0, ring), (-dx / 2, -dy, ring), (dx / 2, -dy, ring),
             (-dx / 2, dy, ring), (dx / 2, dy, ring)]
    cmds = []
    for ox, oy, colour in cells:
        cmds += hexagon(cx + ox, cy + oy, r * 0.95, colour or empty, "#34408a", 2)
    return cmds


def ball(cx, cy, r, colour):
    return ["-fill", "#00000055", "-draw", f"circle {cx},{cy + 4} {cx + r},{cy + 4}",
            "-fill", colour, "-draw", f"circle {cx},{cy} {cx + r},{cy}",
            "-fill", "#ffffffaa", "-draw", f"circle {cx - r * 0.35},{cy - r * 0.35} {cx - r * 0.1},{cy - r * 0.35}"]


def finger(x, y):
    """A pointing hand pressing at (x, y)."""
    return ["-fill", "#ffe1c6", "-stroke", "#7a4512", "-strokewidth", "4",
            "-draw", f"roundrectangle {x - 14},{y} {x + 14},{y + 80} 14,14",
            "-draw", f"roundrectangle {x - 30},{y + 50} {x + 44},{y + 140} 26,26",
            "-stroke", "none", "-fill", "#ffffff88", "-draw", f"circle {x},{y} {x + 26},{y}",
            "-fill", "none", "-stroke", CREAM, "-strokewidth", "4",
            "-draw", f"circle {x},{y} {x + 40},{y}", "-stroke", "none"]


def text(font, size, colour, x, y, words, gravity="northwest"):
    return ["-font", font, "-pointsize", str(size), "-fill", colour, "-gravity", gravity,
            "-annotate", f"+{x}+{y}", words, "-gravity", "northwest"]


def base(title, font):
    return ["convert", "-size", f"{W}x{H}", "xc:none",
            "-fill", NAVY, "-stroke", GOLD, "-strokewidth", "6", "-draw", f"roundrectangle 3,3 {W - 4},{H - 4} 32,32",
            "-stroke", "none", "-fill", NAVY_LIGHT, "-draw", f"roundrectangle 24,22 {W - 25},108 22,22",
            *text(font, 52, CREAM, 0, 34, title, "north")]


def page1(lang):
    w, font = WORDS[lang], FONTS[lang]
    cmd = base(w["title1"], font)
    # The field with one red seed being placed and a blue one already lying.
    cmd += flower(290, 420, 60, None, None)
    cmd += ball(290 - 60 * math.sqrt(3), 420, 22, BLUE)
    cmd += ball(290, 420, 24, RED)
    cmd += finger(300, 442)
    # The colour buttons, red chosen.
    for i, colour in enumerate([RED, GREEN, BLUE]):
        x = 150 + i * 140
        if i == 0:
            cmd += ["-fill", "none", "-stroke", GOLD, "-strokewidth", "7", "-draw", f"circle {x},190 {x + 50},190",
                    "-stroke", "none"]
        cmd += ["-fill", colour, "-draw", f"circle {x},190 {x + 38},190"]
    # The steps.
    for i, step in enumerate(w["steps"]):
        y = 170 + i * 112
        cmd += ["-fill", GOLD, "-draw", f"circle 640,{y + 26} 668,{y + 26}"]
        cmd += text(font, 36, NAVY, 629 if i < 9 else 620, y + 2, str(i + 1))
        cmd += text(font, 34, CREAM, 688, y + 4, step)
    cmd += ["-depth", "8", f"PNG32:{os.path.join(HERE, f'p1_{lang}.png')}"]
    subprocess.run(cmd, check=True)


def page2(lang):
    w, font = WORDS[lang], FONTS[lang]
    cmd = base(w["title2"], font)
    # One seed before and after the launch.
    cmd += flower(150, 300, 42, None, None)
    cmd += ball(150, 300, 18, RED)
    cmd += ["-fill", GOLD, "-draw", "polygon 262,285 300,300 262,315"]
    cmd += flower(400, 300, 42, RED, RED)
    cmd += text(font, 32, INK, 60, 420, w["spread"])
    # Mixing: pairs and the triple.
    mixes = [(RED, GREEN, YELLOW), (GREEN, BLUE, CYAN), (RED, BLUE, MAGENTA)]
    for i, (a, b, c) in enumerate(mixes):
        y = 240 + i * 86
        cmd += hexagon(680, y, 32, a) + text(font, 40, CREAM, 720, y - 26, "+")
        cmd += hexagon(780, y, 32, b) + text(font, 40, CREAM, 822, y - 26, "=")
        cmd += hexagon(890, y, 36, c, GOLD, 3)
    y = 498
    cmd += hexagon(640, y, 26, RED) + hexagon(700, y, 26, GREEN) + hexagon(760, y, 26, BLUE)
    cmd += text(font, 40, CREAM, 800, y - 26, "=") + hexagon(890, y, 36, WHITE, GOLD, 3)
    cmd += text(font, 32, INK, 600, 140, w["mix"])
    # The aim.
    cmd += ["-fill", "#0f1433", "-draw", f"roundrectangle 40,540 {W - 41},650 22,22"]
    cmd += text(font, 34, "#fffcaf", 0, 552, w["goal"], "north")
    cmd += ["-depth", "8", f"PNG32:{os.path.join(HERE, f'p2_{lang}.png')}"]
    subprocess.run(cmd, check=True)


if __name__ == "__main__":
    for lang in WORDS:
        page1(lang)
        page2(lang)
