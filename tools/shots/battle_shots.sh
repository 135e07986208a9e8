#!/usr/bin/env bash
# Screenshots of a battle as a player sees it: starts the game in a copy
# of the program folder under Xvfb, begins a new game with the default names,
# walks south into map 41, presses B for an encounter and answers Yes, then
# takes shots of the prompt (prompt.png), the battle screen (battle.png),
# the command panel with a monster under the cursor (panel.png), the same
# panel after the G key (the game's own shot lands in the program folder as
# Kel-<n>.bmp) and the screen after a few commands (later.png).
# Usage: tools/shots/battle_shots.sh OUTPUT_DIR
source "$(dirname "$0")/shots_lib.sh" "$@"
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; }
click() { xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep "${1:-1.5}"; }
start_game
new_game
hold Down 1; hold Left 3.9; hold Down 18          # round the wall, south into map 41
press b 1.5                                        # an encounter at once
shot prompt.png
xdotool mousemove_relative -- -700 -500; sleep 0.3  # the corner (48, 48)
xdotool mousemove_relative -- 230 262; sleep 0.3    # onto Yes
click 3
shot battle.png
xdotool mousemove_relative -- -150 0; sleep 6       # over the front row's left cell
shot panel.png
press g 1
for i in 1 2 3 4 5 6; do click 2; done              # attacks on that cell
shot later.png
stop_game
