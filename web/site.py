#!/usr/bin/env python3
"""Puts the web build's site together.

  site.py OUT_DIR INDEX_HTML NAME=FILE...

Each FILE goes into the site under NAME with a part of its content's SHA-256 before the extension
(page.js -> page.0123456789abcdef.js), so that a server may let browsers keep it for good. index.html, the one
file that keeps its name, gets those names: its src="NAME" attributes are rewritten, and its
<script id="files" type="application/json"> element is filled with the map from each NAME to the file's name in
the site, which the page looks files up in. Every file gets a gzip copy (NAME.gz) for servers that send
precompressed files. The same files give the same site.
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import sys

HASH_DIGITS = 16
MANIFEST = '<script id="files" type="application/json"></script>'


def hashed_name(name, data):
    digest = hashlib.sha256(data).hexdigest()[:HASH_DIGITS]
    folder, _, base = name.rpartition("/")
    stem, dot, extension = base.rpartition(".")
    hashed = "%s.%s.%s" % (stem, digest, extension) if dot else "%s.%s" % (base, digest)
    return folder + "/" + hashed if folder else hashed


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, index = sys.argv[1], sys.argv[2]
    files = {}
    for argument in sys.argv[3:]:
        name, equals, path = argument.partition("=")
        if not equals or not name or name.startswith("/") or ".." in name.split("/") or name == "index.html":
            sys.exit("site.py: %s is not NAME=FILE" % argument)
        files[name] = path

    staging = out.rstrip("/") + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    names = {}
    for name, path in sorted(files.items()):
        with open(path, "rb") as f:
            data = f.read()
        names[name] = hashed_name(name, data)
        write(os.path.join(staging, names[name]), data)

    with open(index, encoding="utf-8") as f:
        page = f.read()
    if MANIFEST not in page:
        sys.exit("site.py: %s has no %s" % (index, MANIFEST))
    manifest = json.dumps(names, sort_keys=True).replace("<", "\\u003c")  # raw text inside <script>
    page = page.replace(MANIFEST, MANIFEST.replace("><", ">" + manifest + "<"))
    page = re.sub(r'src="([^"]*)"', lambda m: 'src="%s"' % names.get(m.group(1), m.group(1)), page)
    write(os.path.join(staging, "index.html"), page.encode("utf-8"))

    shutil.rmtree(out, ignore_errors=True)
    os.replace(staging, out)


if __name__ == "__main__":
    main()
