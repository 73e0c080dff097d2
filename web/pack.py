#!/usr/bin/env python3
"""A data package of the web build: files that the page writes into the game's file system.

  pack.py OUT [--exclude PATTERN]... SOURCE@DEST...

Takes every file under each SOURCE folder, as DEST/<its path under SOURCE>, but those whose path under SOURCE, or
a folder of it, matches an --exclude pattern (fnmatch, e.g. "art/tut" or "*.py"). The package is a little-endian
32-bit length, that many bytes of a JSON list of {"path", "size"} in the order of their bytes, then the files'
bytes. Files are taken in sorted order, so the same files give the same package.
"""
import argparse
import fnmatch
import json
import os
import struct
import sys


def excluded(relative, patterns):
    parts = relative.split("/")
    prefixes = ["/".join(parts[: i + 1]) for i in range(len(parts))]
    return any(fnmatch.fnmatchcase(p, pattern) for p in prefixes for pattern in patterns)


def collect(source, dest, patterns):
    if not os.path.isdir(source):
        sys.exit("pack.py: no folder " + source)
    files = []
    for folder, subfolders, names in os.walk(source):
        subfolders.sort()
        for name in sorted(names):
            full = os.path.join(folder, name)
            relative = os.path.relpath(full, source).replace(os.sep, "/")
            if not excluded(relative, patterns):
                files.append((dest.rstrip("/") + "/" + relative, full))
    return files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--exclude", action="append", default=[])
    parser.add_argument("folders", nargs="+", metavar="SOURCE@DEST")
    args = parser.parse_args()

    files = []
    for folder in args.folders:
        source, at, dest = folder.rpartition("@")
        if not at or not dest.startswith("/"):
            sys.exit("pack.py: %s is not SOURCE@/DEST" % folder)
        files += collect(source, dest, args.exclude)
    files.sort()
    contents = []
    for _, full in files:
        with open(full, "rb") as f:
            contents.append(f.read())
    index = json.dumps([{"path": path, "size": len(data)} for (path, _), data in zip(files, contents)],
                       separators=(",", ":")).encode()
    with open(args.out + ".new", "wb") as out:
        out.write(struct.pack("<I", len(index)))
        out.write(index)
        for data in contents:
            out.write(data)
    os.replace(args.out + ".new", args.out)


if __name__ == "__main__":
    main()
