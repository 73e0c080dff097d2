#!/usr/bin/env python3
"""Puts the web build's site together.

  site.py OUT_DIR INDEX_HTML [--worker WORKER_JS] [--address URL] NAME=FILE...

Each FILE goes into the site under NAME with a part of its content's SHA-256 before the extension
(page.js -> page.0123456789abcdef.js), so that a server may let browsers keep it for good. A web app manifest
(NAME.webmanifest) first gets those names in its icons' "src". index.html, which keeps its name, gets them too:
its src="NAME" and href="NAME" attributes are rewritten, and its <script id="files" type="application/json">
element is filled with the map from each NAME to the file's name in the site, which the page looks files up in.
The service worker WORKER_JS keeps its name too (worker.js): its line `const SITE = {};` gets the site's version
(the SHA-256 of index.html) and the files it keeps for offline play, every hashed file but those under fonts/.
With --address, the page's <meta name="share-address"> gets the site's public address, which shares carry
(without it, the page's own address). Every file gets a gzip copy (NAME.gz) for servers that send precompressed files. The same files give the same
site.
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
WORKER_SITE = "const SITE = {};"
ADDRESS = '<meta name="share-address" content="">'
ONLINE_ONLY = "fonts/"  # the full fonts: fetched, and kept, only when the game needs them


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


def with_icon_names(data, names):
    manifest = json.loads(data)
    for icon in manifest.get("icons", []):
        src = icon.get("src")
        if src not in names and src not in names.values():  # a built site's manifest names them already
            sys.exit("site.py: the manifest's icon %s is not a file of the site" % src)
        icon["src"] = names.get(src, src)
    return json.dumps(manifest, ensure_ascii=False, indent=1, sort_keys=True).encode("utf-8")


def worker(path, version, names):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if WORKER_SITE not in text:
        sys.exit("site.py: %s has no %s" % (path, WORKER_SITE))
    kept = sorted(n for name, n in names.items() if not name.startswith(ONLINE_ONLY))
    site = json.dumps({"version": version, "files": kept}, sort_keys=True)
    return text.replace(WORKER_SITE, "const SITE = %s;" % site, 1).encode("utf-8")


def option(arguments, name):
    """Takes `name VALUE` out of the arguments; the value, or None."""
    if name not in arguments:
        return None
    at = arguments.index(name)
    if at + 1 >= len(arguments):
        sys.exit(__doc__)
    value = arguments[at + 1]
    del arguments[at:at + 2]
    return value


def main():
    arguments = sys.argv[1:]
    worker_js = option(arguments, "--worker")
    address = option(arguments, "--address")
    if address is not None and not re.fullmatch(r"https?://[^\s\"<>]+", address):
        sys.exit("site.py: --address %s is not an http(s) address" % address)
    if len(arguments) < 2:
        sys.exit(__doc__)
    out, index = arguments[0], arguments[1]
    files = {}
    for argument in arguments[2:]:
        name, equals, path = argument.partition("=")
        if (not equals or not name or name.startswith("/") or ".." in name.split("/") or
                name in ("index.html", "worker.js")):
            sys.exit("site.py: %s is not NAME=FILE" % argument)
        files[name] = path

    staging = out.rstrip("/") + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    names = {}
    is_manifest = lambda name: name.endswith(".webmanifest")  # put in after the icons it names
    for name in sorted(files, key=lambda name: (is_manifest(name), name)):
        with open(files[name], "rb") as f:
            data = f.read()
        if is_manifest(name):
            data = with_icon_names(data, names)
        names[name] = hashed_name(name, data)
        write(os.path.join(staging, names[name]), data)

    with open(index, encoding="utf-8") as f:
        page = f.read()
    if MANIFEST not in page:
        sys.exit("site.py: %s has no %s" % (index, MANIFEST))
    manifest = json.dumps(names, sort_keys=True).replace("<", "\\u003c")  # raw text inside <script>
    page = page.replace(MANIFEST, MANIFEST.replace("><", ">" + manifest + "<"))
    if address:
        if ADDRESS not in page:
            sys.exit("site.py: %s has no %s" % (index, ADDRESS))
        page = page.replace(ADDRESS, ADDRESS.replace('content=""', 'content="%s"' % address))
    page = re.sub(r'\b(src|href)="([^"]*)"', lambda m: '%s="%s"' % (m.group(1), names.get(m.group(2), m.group(2))),
                  page).encode("utf-8")
    write(os.path.join(staging, "index.html"), page)
    if worker_js:
        write(os.path.join(staging, "worker.js"), worker(worker_js, hashlib.sha256(page).hexdigest(), names))

    shutil.rmtree(out, ignore_errors=True)
    os.replace(staging, out)


if __name__ == "__main__":
    main()
