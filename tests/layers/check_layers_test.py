#!/usr/bin/env python3
"""The layer check on small trees, against the real table: each forbidden include and each way of hiding one is
reported, each allowed include passes. Usage: check_layers_test.py TABLE"""
import concurrent.futures
import os
import posixpath
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402


def including(file, include):
    """A tree where FILE holds `#include INCLUDE` (quotes or brackets as given) and the header it names exists
    where the compiler finds it."""
    header = include[1:-1]
    if "/" not in header:
        header = posixpath.join(posixpath.dirname(file), header)
    return {posixpath.normpath(header): ["#pragma once"], file: ["#include " + include]}


FAIL, PASS = "fail", "pass"
# (what, want, the file a failure must name, the tree)
CASES = [(f"{file} including {include}", want, file, including(file, include)) for file, include, want in [
    ("game/GameManager.cpp", '"title/TitleManager.h"', FAIL),
    ("title/TitleManager.cpp", '"game/GameManager.h"', FAIL),
    ("board/Round.cpp", '"engine/core/Engine.h"', FAIL),
    ("board/Round.cpp", '"data/Data.h"', FAIL),
    ("data/FileManager.cpp", '"title/TitleManager.h"', FAIL),
    ("engine/core/Engine.cpp", '"game/GameManager.h"', FAIL),
    ("engine/sdl/Renderer.cpp", '"scenes/art/Palette.h"', FAIL),
    ("online/client/WireApi.cpp", '"online/CloudController.h"', FAIL),
    ("online/client/WireApi.cpp", '"data/Data.h"', FAIL),
    ("online/client/MakeBackendClient.cpp", '"app/ProductSettings.h"', FAIL),
    ("server/core/Service.cpp", '"data/StageRecord.h"', FAIL),
    ("scenes/Scenes.cpp", '"launcher/Game.h"', FAIL),
    ("scenes/art/HudArt.cpp", '"game/GameManager.h"', FAIL),
    ("game/GUIPublish.cpp", '"online/CloudController.h"', FAIL),
    ("title/Settei.cpp", '"online/CloudLogin.h"', FAIL),
    ("title/TitleBrowser.cpp", '"online/client/BackendClient.h"', FAIL),
    ("online/CloudController.cpp", '"title/TitleManager.h"', FAIL),
    ("online/CloudLogin.cpp", '"game/GUIController.h"', FAIL),
    # Ways of hiding a crossing: a path through another folder, brackets, a path from the file's own folder,
    # other suffixes, a folder the table does not know.
    ("game/GameManager.cpp", '"game/../title/TitleManager.h"', FAIL),
    ("game/GameManager.cpp", "<title/TitleSub.h>", FAIL),
    ("game/GUIPublish.cpp", '"./online/CloudLogin.h"', FAIL),
    ("game/Field.inl", '"title/TitleManager.h"', FAIL),
    ("game/Field.hpp", '"title/TitleManager.h"', FAIL),
    ("game/GameManager.cpp", '"title/Panels.hpp"', FAIL),
    ("game/GameManager.cpp", '"misc/Relay.h"', FAIL),
    ("misc/Relay.cpp", '"board/Round.h"', FAIL),
    ("board/Round.cpp", "<engine/core/Engine.h>", FAIL),
    ("game/GameManager.cpp", '"game/../data/Data.h"', FAIL),
    ("game/GameManager.cpp", '"data/Data.h"', PASS),
    ("game/FieldHandler.cpp", '"board/Round.h"', PASS),
    ("game/FieldHandler.cpp", '"FieldHandler.h"', PASS),
    ("title/TitleManager.cpp", '"app/AdHooks.h"', PASS),
    ("scenes/TitleScene.cpp", '"title/TitleManager.h"', PASS),
    ("scenes/TitleScene.cpp", '"online/CloudLogin.h"', PASS),
    ("online/CloudController.cpp", '"app/PublishedFireworks.h"', PASS),
    ("game/GUIPublish.cpp", '"app/PublishedFireworks.h"', PASS),
    ("online/client/WireApi.cpp", '"server/core/Service.h"', PASS),
    ("server/core/Text.cpp", '"textrules/Utf8.h"', PASS),
    ("launcher/Game.cpp", '"scenes/Scenes.h"', PASS),
    ("tests/game/GameScene.h", '"title/TitleManager.h"', PASS),
]] + [
    ("a header beside the file reaching up a folder", FAIL, "game/Relay.h", {
        "game/GameManager.cpp": ['#include "Relay.h"'],
        "game/Relay.h": ["#pragma once", '#include "../title/TitleManager.h"'],
        "title/TitleManager.h": ["#pragma once"]}),
    ("a computed include", FAIL, "game/GameManager.cpp", {
        "game/GameManager.cpp": ['#define MANAGER "title/TitleManager.h"', "#include MANAGER"],
        "title/TitleManager.h": ["#pragma once"]}),
    # Hidden from a reading line by line (a comment before the #); only what the compiler resolved shows these.
    ("an include after a comment", FAIL, "game/GameManager.cpp", {
        "game/GameManager.cpp": ['/* the title */ #include "title/TitleManager.h"'],
        "title/TitleManager.h": ["#pragma once"]}),
    ("a crossing through an allowed header", FAIL, "game/GameManager.cpp", {
        "game/GameManager.cpp": ['#include "data/Data.h"'],
        "data/Data.h": ["#pragma once", '/**/ #include "title/TitleManager.h"'],
        "title/TitleManager.h": ["#pragma once"]}),
    ("a chain of allowed includes and system headers", PASS, "scenes/TitleScene.cpp", {
        "scenes/TitleScene.cpp": ["#include <vector>", '#include "title/TitleManager.h"'],
        "title/TitleManager.h": ["#pragma once", '#include "data/Data.h"'],
        "data/Data.h": ["#pragma once", '#include "board/Round.h"'],
        "board/Round.h": ["#pragma once", "#include <cstdint>"]}),
]


def verdict(case, table):
    what, want, first, tree = case
    with tempfile.TemporaryDirectory() as root:
        for path, lines in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                source.write("\n".join(lines) + "\n")
        problems = check_layers.check(root, table_path=table)
    got = FAIL if problems else PASS
    if got != want:
        return f"FAIL: {what}: wanted {want}, got {got} {problems}"
    if got == FAIL and not any(problem.startswith(first) for problem in problems):
        return f"FAIL: {what} is reported without naming {first}: {problems}"
    return None


def main():
    table = os.path.abspath(sys.argv[1])
    with concurrent.futures.ThreadPoolExecutor(max_workers=6) as pool:
        failures = [v for v in pool.map(lambda case: verdict(case, table), CASES) if v]
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"layer check: all {len(CASES)} cases as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
