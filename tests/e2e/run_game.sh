# Sourced by the end-to-end scripts: plays an automation script with the game, headless or in a window.
#
#   run_game GAME MODE ARGS...   MODE is --window or empty; the game's output goes to $work/out.txt and
#                                $work/err.txt, and a failed run prints its errors and exits 1.
# A window run has an Xvfb of its own, on a display Xvfb picks itself; without Xvfb it skips with status 77,
# except under CI (CI=true), where it fails.
run_game() {
  local game=$1 mode=$2 status=0
  shift 2
  if [[ $mode == --window ]]; then
    start_xvfb
    SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} DISPLAY=$display "$game" "$@" >"$work/out.txt" 2>"$work/err.txt" ||
      status=$?
    stop_xvfb
  else
    "$game" --headless "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  fi
  if [[ $status -ne 0 ]]; then
    echo "the game stopped with status $status"
    cat "$work/err.txt"
    exit 1
  fi
}

start_xvfb() {
  if ! command -v Xvfb >/dev/null; then
    echo "no Xvfb to start an X server for the window run"
    [[ ${CI:-} == true ]] && exit 1
    exit 77
  fi
  Xvfb -displayfd 9 -screen 0 1280x720x24 -nolisten tcp 9>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 150); do
    [[ $(wc -l <"$work/display") -gt 0 ]] && break
    sleep 0.1
  done
  display=":$(head -n 1 "$work/display")"
  [[ $display != ":" ]] || { echo "Xvfb reported no display"; exit 1; }
}

stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null || true
}

# sky_shown PNG: at least a tenth of the picture is the night sky's colour.
sky_shown() {
  local sky
  sky=$(convert "$1" -fuzz 4% -fill white -opaque '#0b1030' -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
  [[ $sky -gt 92160 ]] || { echo "$1 does not show the night sky ($sky pixels of #0b1030)"; return 1; }
}
