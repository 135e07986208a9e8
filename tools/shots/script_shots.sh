#!/usr/bin/env bash
# Screenshots of the scripts as a player sees them: under Xvfb, a new game
# with the default names, a right click on the elder east of the start
# (elder.png, his message box), on the purse by the start (purse.png), and
# on the villager who leads down to the cellar (cellar.png, after the jump).
# Usage: tools/shots/script_shots.sh OUTPUT_DIR
source "$(dirname "$0")/shots_lib.sh" "$@"
click() { xdotool mousedown "${1:-1}"; sleep 0.3; xdotool mouseup "${1:-1}"; sleep 1.5; }
start_game
new_game
xdotool mousemove_relative -- 184 78; sleep 0.5    # the elder
click 3
shot elder.png
press space
xdotool mousemove_relative -- -128 -32; sleep 0.5  # the purse
click 3
shot purse.png
press space
xdotool mousemove_relative -- 32 -192; sleep 0.5   # the villager of the cellar
click 3
press space 1.5
shot cellar.png
stop_game
