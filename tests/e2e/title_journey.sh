#!/usr/bin/env bash
# A player's first visit: loader → title → tap → stage select → the first stage played to a clear → next →
# the second stage cleared → home, where the select shows the third stage open and the fourth still locked. In a
# window it keeps a screenshot of every step (in SHOTS_DIR when set), checks that each differs from the last and
# that the title, the stage and the select show the night sky.
#
#   title_journey.sh GAME STAGE_TOOL ASSETS [--window]
set -euo pipefail
source "$(dirname "$0")/run_game.sh"

game=$1 tool=$2 assets=$3 mode=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${SHOTS_DIR:-$work/shots}
mkdir -p "$shots"

shot() { [[ $mode == --window ]] && echo "screenshot $shots/$1.png"; return 0; }
# Taps the stage tool's best placement for a stage.
play() {
  "$tool" solve "$assets/Stages/$1.json" | grep -E '^[0-9]+ [0-9]+ [RGB]$' | while read -r x y c; do
    case $c in R) i=0 ;; G) i=1 ;; B) i=2 ;; esac
    echo "tap gui_SeedSelect$i"
    echo "tapcell $x $y"
  done
  echo "wait 1.5"
  echo "tap ExpButton"
}

{
  echo "wait 1.5"; shot 1-title; echo "dump"
  echo "tapat 0 400"          # tap anywhere: the menu comes in
  echo "wait 1.7"
  echo "tap StartTap"         # play: the stage select
  echo "wait 0.8"; shot 2-select
  echo "tap selectButtonArray0"
  echo "wait 5"; shot 3-stage1; echo "dump"
  echo "back"; echo "wait 0.4"  # the first visit's how-to-play pictures close
  play s00
  echo "wait 7"; shot 4-clear1
  echo "tap nextButton"
  echo "wait 5"; shot 5-stage2; echo "dump"
  play s01
  echo "wait 7"; shot 6-clear2
  echo "tap homeButton"
  echo "wait 4"
  echo "tap StartTap"
  echo "wait 0.8"; shot 7-select-after; echo "dump"
  echo "quit"
} >"$work/play.txt"

args=(--script "$work/play.txt" --data-dir "$work/data" --assets-dir "$assets")
run_game "$game" "$mode" "${args[@]}"

python3 - "$work/out.txt" <<'PY'
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.startswith("{")]
scenes = [d["scene"] for d in dumps]
assert scenes == ["Title", "GameMain", "GameMain", "Title"], scenes
prefs = dumps[-1]["prefs"]
assert prefs.get("SAVE0") == 1 and prefs.get("SAVE1") == 1, "cleared flags: %r" % prefs
def find(dump, name):
    return next((o for o in dump["objects"] if o["path"].endswith("/" + name) or o["path"] == name), None)
buttons = [find(dumps[-1], "selectButtonArray%d" % i) for i in range(4)]
assert all(b is not None for b in buttons), "stage buttons missing"
open_ = [b.get("interactable") for b in buttons]
assert open_ == [True, True, True, False], "after clearing the first two stages the third opens, the fourth not: %r" % open_
print("title -> stage 1 cleared -> next -> stage 2 cleared -> home: the select shows stage 3 open")
PY

if [[ $mode == --window ]]; then
  previous=""
  for f in "$shots"/*.png; do
    colours=$(convert "$f" -format '%k' info:)
    [[ $colours -gt 500 ]] || { echo "$f looks flat ($colours colours)"; exit 1; }
    if [[ -n $previous ]]; then
      diff=$(compare -metric AE -fuzz 5% "$previous" "$f" null: 2>&1 || true)
      [[ ${diff%%.*} -gt 10000 ]] || { echo "$f barely differs from $previous ($diff pixels)"; exit 1; }
    fi
    previous=$f
  done
  for f in 1-title 3-stage1 7-select-after; do sky_shown "$shots/$f.png"; done
  echo "screenshots differ step by step and show the night sky"
fi
