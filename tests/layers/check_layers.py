#!/usr/bin/env python3
"""Fails on a dependency across a layer the table in docs/architecture.md forbids.

Usage: check_layers.py SOURCE_ROOT (--build BUILD_DIR | --compile) [--table FILE]

Two views of the same rule:
- each #include as written: resolved as the compiler does (the including file's folder, then the source root);
  angle brackets, `./`, `../` and computed includes are refused for project files, and every folder holding
  sources must be in the table;
- what the compiler resolved: every project file a translation unit depends on (the Ninja build's recorded
  depfiles with --build, or `c++ -MM` with --compile) must lie in a layer its own layer reaches through the table.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tcc", ".inc", ".c", ".cc", ".cpp", ".cxx")
COMPILED_SUFFIXES = (".c", ".cc", ".cpp", ".cxx")
TABLE_START = "<!-- layer table: read by tests/layers/check_layers.py -->"
INCLUDE = re.compile(r'^\s*#\s*include(?:_next)?\b\s*(.*)$')
FOLDER = re.compile(r'`([A-Za-z0-9_./-]+)/`')


def read_table(path):
    """{folder: set of folders it may include, or None for anything} from the table after TABLE_START."""
    with open(path, encoding="utf-8") as doc:
        lines = doc.read().splitlines()
    try:
        start = lines.index(TABLE_START)
    except ValueError:
        sys.exit(f"{path}: no layer table (the line {TABLE_START!r} is missing)")
    table = {}
    for line in lines[start + 1:]:
        if not line.startswith("|"):
            if table:
                break
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        folders = FOLDER.findall(cells[0])
        if not folders:
            continue  # the header and its rule
        may = None if cells[1] == "anything" else set(FOLDER.findall(cells[1]))
        for folder in folders:
            table[folder] = may
    if not table:
        sys.exit(f"{path}: the layer table has no rows")
    for folder, may in table.items():
        for target in may or ():
            if target not in table:
                sys.exit(f"{path}: `{folder}/` may include `{target}/`, which has no row of its own")
    return table


def layer_of(path, table):
    """The most specific folder of the table holding `path` (relative to the root), or None."""
    best = None
    for folder in table:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def may_include(source, target, table):
    if source == target or table[source] is None:
        return True
    return any(target == may or target.startswith(may + "/") for may in table[source])


def reach(table):
    """For each layer, the layers its files may depend on through any chain of allowed includes."""
    result = {}
    for start in table:
        seen, todo = {start}, [start]
        while todo:
            layer = todo.pop()
            for other in table:
                if other not in seen and may_include(layer, other, table):
                    seen.add(other)
                    todo.append(other)
        result[start] = seen
    return result


def source_files(root, skip):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs
                         if not d.startswith(".") and os.path.join(folder, d) not in skip
                         and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def check_written(root, files, table):
    """Problems with the includes as written, resolved the way the compiler does."""
    problems = []
    for path in files:
        layer = layer_of(path, table)
        if layer is None:
            problems.append(f"{path}: its folder is missing from the layer table")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                where, written = f"{path}:{number}", match.group(1).strip()
                if written.startswith("<"):
                    name = written[1:].split(">")[0]
                    if name.split("/")[0] in table or os.path.isfile(os.path.join(root, name)):
                        problems.append(f'{where}: includes <{name}>: our own headers go in quotes, "{name}"')
                    continue
                if not written.startswith('"'):
                    problems.append(f"{where}: computed include {written}: write the header's path in quotes")
                    continue
                name = written[1:].split('"')[0]
                if name.startswith("/") or {".", ".."} & set(name.split("/")):
                    problems.append(f"{where}: includes {name}: write the path from the source root, "
                                    "without ./ or ../")
                    continue
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
                if os.path.isfile(os.path.join(root, beside)):
                    target = beside
                elif os.path.isfile(os.path.join(root, name)):
                    target = name
                else:
                    continue  # not a project file
                to = layer_of(target, table)
                if to is None:
                    problems.append(f"{where}: includes {target}, whose folder is missing from the layer table")
                elif not may_include(layer, to, table):
                    problems.append(f"{where}: includes {target} ({layer} may not include {to})")
    return problems


def ninja_dependencies(build):
    """{source: [files it depends on]} from the Ninja build's recorded depfiles."""
    ninja = shutil.which("ninja") or shutil.which("ninja-build")
    if not ninja or not os.path.exists(os.path.join(build, ".ninja_deps")):
        sys.exit(f"{build}: no Ninja dependency log; build it first (or use --compile)")
    listing = subprocess.run([ninja, "-C", build, "-t", "deps"], check=True, capture_output=True, text=True).stdout
    result, current = {}, None
    for line in listing.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = []
        elif current is not None:
            path = os.path.normpath(os.path.join(build, line.strip()))
            if not current:
                result[path] = current
            current.append(path)
    return result


def compiled_dependencies(root, files):
    """{source: [files it depends on]} from `c++ -MM` on each compiled file."""
    compiler = os.environ.get("CXX", "c++")

    def depend(path):
        out = subprocess.run([compiler, "-std=c++20", "-MM", "-I", root, os.path.join(root, path)],
                             capture_output=True, text=True)
        if out.returncode != 0:
            return path, None, out.stderr.strip().splitlines()[:1]
        names = out.stdout.replace("\\\n", " ").split(":", 1)[1].split()
        return path, [os.path.normpath(os.path.join(root, name)) for name in names], None

    result, problems = {}, []
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        for path, deps, error in pool.map(depend, [f for f in files if f.endswith(COMPILED_SUFFIXES)]):
            if deps is None:
                problems.append(f"{path}: the compiler could not resolve its includes: {' '.join(error)}")
            else:
                result[os.path.join(root, path)] = deps
    return result, problems


def check_resolved(root, dependencies, table, skip):
    """Problems with what the compiler resolved: every project dependency within the unit's reach."""
    reachable, problems = reach(table), []
    for source, deps in sorted(dependencies.items()):
        unit = os.path.relpath(source, root)
        layer = layer_of(unit, table) if not unit.startswith("..") else None
        if layer is None or table[layer] is None:
            continue
        for dep in deps:
            path = os.path.relpath(dep, root)
            if path.startswith("..") or any(dep == s or dep.startswith(s + os.sep) for s in skip):
                continue  # a system or generated header
            to = layer_of(path, table)
            if to is None:
                problems.append(f"{unit}: depends on {path}, whose folder is missing from the layer table")
            elif to not in reachable[layer]:
                problems.append(f"{unit}: depends on {path} ({layer} may not reach {to})")
    return problems


def check(root, build=None, table_path=None):
    """Every problem of the tree at `root`: with `build`, against that Ninja build's dependencies, else against
    what `c++ -MM` resolves."""
    root = os.path.realpath(root)
    table = read_table(table_path or os.path.join(root, "docs", "architecture.md"))
    skip = {os.path.join(root, "build")}
    if build:
        skip.add(os.path.realpath(build))
    files = list(source_files(root, skip))
    problems = check_written(root, files, table)
    if build:
        dependencies = ninja_dependencies(os.path.realpath(build))
        if not dependencies:
            problems.append(f"{build}: the build recorded no dependencies; build it first")
    else:
        dependencies, unresolved = compiled_dependencies(root, files)
        problems += unresolved
    problems += check_resolved(root, dependencies, table, skip)
    return list(dict.fromkeys(problems))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root")
    how = parser.add_mutually_exclusive_group(required=True)
    how.add_argument("--build", help="a Ninja build folder of this tree, already built")
    how.add_argument("--compile", action="store_true", help="ask the compiler (-MM) for each compiled file")
    parser.add_argument("--table", help="the file holding the table (default: ROOT/docs/architecture.md)")
    args = parser.parse_args()
    problems = check(args.root, args.build, args.table)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
