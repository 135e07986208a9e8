#!/usr/bin/env bash
# Screenshots of the spell window, the skill window and the victory screen:
# starts the game under Xvfb, begins a new game, presses F (the known
# spells into the spell order), walks into map 41, presses B for an
# encounter and answers Yes. Then it clicks the spell command (spell.png
# once the mage's turn shows the list), cancels, clicks the skill command
# (skill.png), cancels, and attacks the front row until the fight is won
# (victory.png).
# Usage: tools/shots/battle_end_shots.sh OUTPUT_DIR
set -euo pipefail
out="$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${KEL_SHOTS_INNER:-}" ]; then
  KEL_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.7}"; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; }
click() { xdotool mousedown "${2:-1}"; sleep 0.3; xdotool mouseup "${2:-1}"; sleep "${1:-1.5}"; }
SDL_AUDIODRIVER=dummy "$here/build/default/bin/kelgame" >"$out/play.log" 2>&1 &
game=$!
sleep 6
xdotool mousemove_relative -- 252 182; sleep 0.5   # onto NEW GAME
click
click                                              # past the story page
press Return; press Return; press Return 1.5      # three default names
press f 1                                          # the spell order
hold Down 1; hold Left 3.9; hold Down 18          # round the wall, south into map 41
press b 1.5                                        # an encounter at once
xdotool mousemove_relative -- -700 -500; sleep 0.3  # the corner (48, 48)
xdotool mousemove_relative -- 230 262; sleep 0.3    # onto Yes
click 3
xdotool mousemove_relative -- 222 -100; sleep 0.5   # (500, 210): the spell command
for i in 1 2 3 4 5 6; do click 1; done
import -window root "$out/spell.png"
click 1 3                                          # right: back to the panel
xdotool mousemove_relative -- 90 0; sleep 0.3      # (590, 210): the skill command
click 1.5
import -window root "$out/skill.png"
click 1 3
xdotool mousemove_relative -- -470 90; sleep 0.3   # (120, 300): the front row's left cell
for i in $(seq 1 25); do click 1.2; done
import -window root "$out/victory.png"
kill "$game" || true
