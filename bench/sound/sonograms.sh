#!/usr/bin/env bash
# Sonograms (PNG, with sox) of rendered cues: the firework burst, one pluck onset of the game music close up,
# and each background loop whole.
# usage: bench/sound/sonograms.sh CUE_DIR OUT_DIR   (CUE_DIR as written by `starwindow-sound render`)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 CUE_DIR OUT_DIR" >&2; exit 2; }
cues=$1 out=$2
mkdir -p "$out"

# name, file, start and length in seconds (empty: whole), pixels wide
draw() {
  local name=$1 file=$2 start=$3 length=$4 width=$5
  local trim=()
  [ -n "$start" ] && trim=(trim "$start" "$length")
  sox "$cues/$file" -n remix 1,2 "${trim[@]}" spectrogram -x "$width" -y 513 -z 96 -t "$name" -o "$out/$name.png"
  echo "$out/$name.png"
}

draw burst SE_hanabi.wav "" "" 1200
draw pluck_onset BGM_game.wav 2.48 0.2 800
draw loop_title BGM_Tittle.wav "" "" 1600
draw loop_game BGM_game.wav "" "" 1600
draw loop_create BGM_criate.wav "" "" 1600
