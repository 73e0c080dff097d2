#!/usr/bin/env python3
"""Subsets of the game's Noto Sans CJK collections for the web build.

  fonts.py OUT.ttc IN.ttc --text-from FILE...

Keeps the JP, SC and TC faces that the game draws with (found by family name), each cut down to the characters
that occur in the given files (the game's own texts in its four languages) plus printable ASCII, with the layout
features of horizontal text. The three faces keep one glyph set between them, so that the collection stores one
outline table for all three. A character outside the subset draws as the face's .notdef box, a visible
placeholder, until the page has loaded the whole collection.
"""
import argparse
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FAMILIES = ("Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC")
VERTICAL = {"valt", "vert", "vkrn", "vpal", "vrt2"}  # the game draws no vertical text


def family(font):
    name = font["name"]
    for name_id in (16, 1):
        record = name.getName(name_id, 3, 1, 0x409)
        if record:
            return record.toUnicode()
    return ""


def characters(files):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for path in files:
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars.update(c for c in f.read() if ord(c) >= 0x80)
    return chars


def faces(collection):
    fonts = [f for f in TTCollection(collection).fonts if family(f) in FAMILIES]
    for font in fonts:
        font.recalcTimestamp = False  # the same sources give the same bytes
    if len(fonts) != len(FAMILIES):
        sys.exit("fonts.py: %s lacks some of %s" % (collection, ", ".join(FAMILIES)))
    return fonts


def options():
    o = subset.Options()
    o.notdef_outline = True
    o.name_IDs = ["*"]
    o.name_languages = ["*"]
    o.layout_features = [f for f in o.layout_features if f not in VERTICAL]
    o.hinting = False
    return o


def cut(font, text, glyphs=()):
    subsetter = subset.Subsetter(options())
    subsetter.populate(text=text, glyphs=glyphs)
    subsetter.subset(font)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("collection")
    parser.add_argument("--text-from", nargs="*", default=[])
    args = parser.parse_args()

    text = "".join(sorted(characters(args.text_from)))
    # The glyphs that any face needs for the text, then every face cut to all of them: the faces differ only in
    # their character maps and layout tables, and share the outlines when saved.
    glyphs = set()
    for font in faces(args.collection):
        cut(font, text)
        glyphs.update(font.getGlyphOrder())
    fonts = faces(args.collection)
    for font in fonts:
        cut(font, text, sorted(glyphs))
    out = TTCollection()
    out.fonts = fonts
    out.save(args.out, shareTables=True)


if __name__ == "__main__":
    main()
