#!/usr/bin/env python3
"""Subsets of the game's Noto Sans CJK collections for the web build.

  fonts.py OUT.ttc IN.ttc --text-from FILE...

Keeps the JP, SC and TC faces that the game draws with (found by family name), each cut down to the characters
that occur in the given files (the game's own texts in its four languages) plus printable ASCII. A character
outside the subset draws as the face's .notdef box, a visible placeholder, until the page has loaded the whole
collection.
"""
import argparse
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FAMILIES = ("Noto Sans CJK JP", "Noto Sans CJK SC", "Noto Sans CJK TC")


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("collection")
    parser.add_argument("--text-from", nargs="*", default=[])
    args = parser.parse_args()

    fonts = [f for f in TTCollection(args.collection).fonts if family(f) in FAMILIES]
    if len(fonts) != len(FAMILIES):
        sys.exit("fonts.py: %s lacks some of %s" % (args.collection, ", ".join(FAMILIES)))
    options = subset.Options()
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.hinting = False
    text = "".join(sorted(characters(args.text_from)))
    for font in fonts:
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
    out = TTCollection()
    out.fonts = fonts
    out.save(args.out, shareTables=True)


if __name__ == "__main__":
    main()
