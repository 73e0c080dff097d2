#!/usr/bin/env bash
# Plays built-in stage 0 from the stage tool's best placement to a 100 % clear and checks the verdict: the
# quality label shows 100 in pale yellow, "SAVE0" holds 1, and (in a window) the screenshot shows the number.
#
#   stage0_clear.sh GAME STAGE_TOOL ASSETS [--window]
set -euo pipefail
source "$(dirname "$0")/run_game.sh"

game=$1 tool=$2 assets=$3 mode=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

placement=$("$tool" solve "$assets/Stages/s00.json")
grep -q '^quality=100' <<<"$placement" || { echo "the solver does not reach 100 on stage 0:"; echo "$placement"; exit 1; }

{
  echo "wait 3.2"  # the intro: the first ball is in hand from 2 s
  echo "back"      # a first visit: the how-to-play pictures have opened by themselves; back closes them
  echo "wait 0.4"
  while read -r x y c; do
    case $c in R) i=0 ;; G) i=1 ;; B) i=2 ;; esac
    echo "tap gui_SeedSelect$i"
    echo "tapcell $x $y"
  done < <(grep -E '^[0-9]+ [0-9]+ [RGB]$' <<<"$placement")
  echo "wait 1"    # the last throw lands and the launch button shows
  echo "tap ExpButton"
  echo "wait 5"    # the launch, the count-up and the verdict
  echo "dump"
  echo "prefs SAVE0"
  [[ $mode == --window ]] && echo "screenshot $work/end.png"
  echo "quit"
} >"$work/play.txt"

args=(--stage 0 --script "$work/play.txt" --data-dir "$work/data" --assets-dir "$assets")
run_game "$game" "$mode" "${args[@]}"

python3 - "$work/out.txt" <<'PY'
import json, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
dump = json.loads(next(l for l in lines if l.startswith("{")))
label = next((o for o in dump["objects"] if o["path"].endswith("/kuoriteliText")), None)
assert dump["scene"] == "GameMain", "scene " + dump["scene"]
assert label and "<color=#fffcaf>100" in label.get("text", ""), "quality label: %r" % (label and label.get("text"))
assert lines[-1].strip() == "1", "SAVE0 = " + lines[-1]
print("verdict: 100 in pale yellow, SAVE0 = 1")
PY

if [[ $mode == --window ]]; then
  # The score sits at the top middle of the 1280x720 window; count its pale yellow pixels.
  lit=$(convert "$work/end.png" -crop 420x130+430+100 +repage -fuzz 7% -fill white -opaque '#fffcaf' \
        -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
  echo "pale yellow pixels of the score: $lit"
  [[ $lit -gt 800 ]] || { echo "the screenshot does not show the score in pale yellow"; exit 1; }
fi
