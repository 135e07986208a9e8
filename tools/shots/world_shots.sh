#!/usr/bin/env bash
# Screenshots of the world view as a player sees it: starts the game through
# scripts/play.sh under Xvfb, begins a new game with the default names and
# takes shots of the map (world.png), the objects outlined while Tab is held
# (tab.png) and the party walked west against the pillar (pillar.png).
# Usage: tools/shots/world_shots.sh OUTPUT_DIR
set -euo pipefail
out="$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${KEL_SHOTS_INNER:-}" ]; then
  KEL_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.7}"; }
click() { xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep 1.5; }
SDL_AUDIODRIVER=dummy "$here/scripts/play.sh" >"$out/play.log" 2>&1 &
game=$!
sleep 8
xdotool mousemove_relative -- 252 182; sleep 0.5   # onto NEW GAME
click
click                                              # past the story page
press Return; press Return; press Return 1.5      # three default names
import -window root "$out/world.png"
xdotool keydown Tab; sleep 0.6
import -window root "$out/tab.png"
xdotool keyup Tab; sleep 0.3
xdotool keydown Left; sleep 2.5
import -window root "$out/pillar.png"
xdotool keyup Left
kill "$game"
