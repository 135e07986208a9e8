#!/usr/bin/env bash
# Screenshots of the scripts as a player sees them: under Xvfb, a new game
# with the default names, a right click on the elder east of the start
# (elder.png, his message box), on the purse by the start (purse.png), and
# on the villager who leads down to the cellar (cellar.png, after the jump).
# Usage: tools/shots/script_shots.sh OUTPUT_DIR
set -euo pipefail
out="$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${KEL_SHOTS_INNER:-}" ]; then
  KEL_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.7}"; }
click() { xdotool mousedown "${1:-1}"; sleep 0.3; xdotool mouseup "${1:-1}"; sleep 1.5; }
SDL_AUDIODRIVER=dummy "$here/scripts/play.sh" >"$out/play.log" 2>&1 &
game=$!
sleep 8
xdotool mousemove_relative -- 252 182; sleep 0.5   # onto NEW GAME
click
click                                              # past the story page
press Return; press Return; press Return 1.5      # three default names
xdotool mousemove_relative -- 184 78; sleep 0.5    # the elder
click 3
import -window root "$out/elder.png"
press space
xdotool mousemove_relative -- -128 -32; sleep 0.5  # the purse
click 3
import -window root "$out/purse.png"
press space
xdotool mousemove_relative -- 32 -192; sleep 0.5   # the villager of the cellar
click 3
press space 1.5
import -window root "$out/cellar.png"
kill "$game"
