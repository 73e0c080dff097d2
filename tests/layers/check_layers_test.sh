#!/usr/bin/env bash
# The layer check on small trees: each forbidden include is reported, each allowed one passes.
set -uo pipefail
check=${1:?usage: check_layers_test.sh CHECK_SCRIPT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

failures=0
# expect FILE INCLUDE pass|fail
expect() {
  local file=$1 include=$2 want=$3
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/$(dirname "$file")"
  printf '#include <vector>\n#include "%s"\n' "$include" >"$tree/$file"
  local out got=pass
  out=$("$check" "$tree") || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAIL: $file including $include: wanted $want, got $got ${out:+($out)}"
    failures=$((failures + 1))
  elif [[ $got == fail && $out != *"$file: includes $include"* ]]; then
    echo "FAIL: $file including $include is reported without naming them: $out"
    failures=$((failures + 1))
  fi
}

expect game/GameManager.cpp title/TitleManager.h fail
expect title/TitleManager.cpp game/GameManager.h fail
expect board/Round.cpp engine/core/Engine.h fail
expect board/Round.cpp data/Data.h fail
expect data/FileManager.cpp title/TitleManager.h fail
expect engine/core/Engine.cpp game/GameManager.h fail
expect engine/sdl/Renderer.cpp scenes/art/Palette.h fail
expect online/client/WireApi.cpp online/CloudController.h fail
expect online/client/WireApi.cpp data/Data.h fail
expect online/client/MakeBackendClient.cpp app/ProductSettings.h fail
expect server/core/Service.cpp data/StageRecord.h fail
expect scenes/Scenes.cpp launcher/Game.h fail
expect scenes/art/HudArt.cpp game/GameManager.h fail
expect game/GUIPublish.cpp online/CloudController.h fail
expect title/Settei.cpp online/CloudLogin.h fail
expect title/TitleBrowser.cpp online/client/BackendClient.h fail
expect online/CloudController.cpp title/TitleManager.h fail
expect online/CloudLogin.cpp game/GUIController.h fail

expect game/GameManager.cpp data/Data.h pass
expect game/FieldHandler.cpp board/Round.h pass
expect title/TitleManager.cpp app/AdHooks.h pass
expect scenes/TitleScene.cpp title/TitleManager.h pass
expect scenes/TitleScene.cpp online/CloudLogin.h pass
expect online/CloudController.cpp app/PublishedFireworks.h pass
expect game/GUIPublish.cpp app/PublishedFireworks.h pass
expect online/client/WireApi.cpp server/core/Service.h pass
expect server/core/Text.cpp textrules/Utf8.h pass
expect launcher/Game.cpp scenes/Scenes.h pass
expect tests/game/GameScene.h title/TitleManager.h pass

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "layer check: every case as expected"
