#!/usr/bin/env bash
# The layer check on small trees, against the real table: each forbidden include and each way of hiding one is
# reported, each allowed include passes. Usage: check_layers_test.sh CHECK_SCRIPT TABLE
set -uo pipefail
check=${1:?usage: check_layers_test.sh CHECK_SCRIPT TABLE}
table=${2:?usage: check_layers_test.sh CHECK_SCRIPT TABLE}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# Each case is a tree of its own, checked in the background (six at a time); the verdicts are read at the end.
cases=0
case_dir() { printf '%s/%03d' "$tree" "$cases"; }

# run_case WANT NAME FIRST: checks the case's tree; a failure must name FIRST, the file that crosses.
run_case() {
  local want=$1 name=$2 first=$3 dir
  dir=$(case_dir)
  while [[ $(jobs -rp | wc -l) -ge 6 ]]; do wait -n; done
  (
    out=$(python3 "$check" "$dir/src" --compile --table "$table" 2>&1) && got=pass || got=fail
    if [[ $got != "$want" ]]; then
      echo "FAIL: $name: wanted $want, got $got ${out:+($out)}"
    elif [[ $got == fail && $out != *"$first"* ]]; then
      echo "FAIL: $name is reported without naming $first: $out"
    fi
  ) >"$dir/verdict" &
  cases=$((cases + 1))
}

# write FILE LINE...: a source file of the given lines in the case's tree.
write() {
  local file=$1 dir
  dir=$(case_dir)/src
  shift
  mkdir -p "$dir/$(dirname "$file")"
  printf '%s\n' "$@" >"$dir/$file"
}

# expect FILE INCLUDE pass|fail: FILE holds `#include INCLUDE` (quotes or brackets as given); the header it
# names exists where the compiler finds it.
expect() {
  local file=$1 include=$2 want=$3 header
  header=${include:1:${#include}-2}
  [[ $header == */* ]] || header=$(dirname "$file")/$header
  write "$(realpath -m --relative-to=/ "/$header")" "#pragma once"
  write "$file" "#include $include"
  run_case "$want" "$file including $include" "$file"
}

expect game/GameManager.cpp '"title/TitleManager.h"' fail
expect title/TitleManager.cpp '"game/GameManager.h"' fail
expect board/Round.cpp '"engine/core/Engine.h"' fail
expect board/Round.cpp '"data/Data.h"' fail
expect data/FileManager.cpp '"title/TitleManager.h"' fail
expect engine/core/Engine.cpp '"game/GameManager.h"' fail
expect engine/sdl/Renderer.cpp '"scenes/art/Palette.h"' fail
expect online/client/WireApi.cpp '"online/CloudController.h"' fail
expect online/client/WireApi.cpp '"data/Data.h"' fail
expect online/client/MakeBackendClient.cpp '"app/ProductSettings.h"' fail
expect server/core/Service.cpp '"data/StageRecord.h"' fail
expect scenes/Scenes.cpp '"launcher/Game.h"' fail
expect scenes/art/HudArt.cpp '"game/GameManager.h"' fail
expect game/GUIPublish.cpp '"online/CloudController.h"' fail
expect title/Settei.cpp '"online/CloudLogin.h"' fail
expect title/TitleBrowser.cpp '"online/client/BackendClient.h"' fail
expect online/CloudController.cpp '"title/TitleManager.h"' fail
expect online/CloudLogin.cpp '"game/GUIController.h"' fail

# Ways of hiding a crossing: a path through another folder, brackets, a path from the file's own folder, other
# suffixes, a folder the table does not know.
expect game/GameManager.cpp '"game/../title/TitleManager.h"' fail
expect game/GameManager.cpp '<title/TitleSub.h>' fail
expect game/GUIPublish.cpp '"./online/CloudLogin.h"' fail
expect game/Field.inl '"title/TitleManager.h"' fail
expect game/Field.hpp '"title/TitleManager.h"' fail
expect game/GameManager.cpp '"title/Panels.hpp"' fail
expect game/GameManager.cpp '"misc/Relay.h"' fail
expect misc/Relay.cpp '"board/Round.h"' fail
expect board/Round.cpp '<engine/core/Engine.h>' fail
expect game/GameManager.cpp '"game/../data/Data.h"' fail

write game/GameManager.cpp '#include "Relay.h"'
write game/Relay.h '#pragma once' '#include "../title/TitleManager.h"'
write title/TitleManager.h '#pragma once'
run_case fail "a header beside the file reaching up a folder" game/Relay.h

write game/GameManager.cpp '#define MANAGER "title/TitleManager.h"' '#include MANAGER'
write title/TitleManager.h '#pragma once'
run_case fail "a computed include" game/GameManager.cpp

# Hidden from a reading line by line (a comment before the #); only what the compiler resolved shows it.
write game/GameManager.cpp '/* the title */ #include "title/TitleManager.h"'
write title/TitleManager.h '#pragma once'
run_case fail "an include after a comment" game/GameManager.cpp

write game/GameManager.cpp '#include "data/Data.h"'
write data/Data.h '#pragma once' '/**/ #include "title/TitleManager.h"'
write title/TitleManager.h '#pragma once'
run_case fail "a crossing through an allowed header" game/GameManager.cpp

expect game/GameManager.cpp '"data/Data.h"' pass
expect game/FieldHandler.cpp '"board/Round.h"' pass
expect game/FieldHandler.cpp '"FieldHandler.h"' pass
expect title/TitleManager.cpp '"app/AdHooks.h"' pass
expect scenes/TitleScene.cpp '"title/TitleManager.h"' pass
expect scenes/TitleScene.cpp '"online/CloudLogin.h"' pass
expect online/CloudController.cpp '"app/PublishedFireworks.h"' pass
expect game/GUIPublish.cpp '"app/PublishedFireworks.h"' pass
expect online/client/WireApi.cpp '"server/core/Service.h"' pass
expect server/core/Text.cpp '"textrules/Utf8.h"' pass
expect launcher/Game.cpp '"scenes/Scenes.h"' pass
expect tests/game/GameScene.h '"title/TitleManager.h"' pass

write scenes/TitleScene.cpp '#include <vector>' '#include "title/TitleManager.h"'
write title/TitleManager.h '#pragma once' '#include "data/Data.h"'
write data/Data.h '#pragma once' '#include "board/Round.h"'
write board/Round.h '#pragma once' '#include <cstdint>'
run_case pass "a chain of allowed includes and system headers" scenes/TitleScene.cpp

wait
failures=$(cat "$tree"/*/verdict)
if [[ -n $failures ]]; then
  echo "$failures"
  exit 1
fi
echo "layer check: all $cases cases as expected"
