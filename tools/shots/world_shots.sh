#!/usr/bin/env bash
# Screenshots of the world view as a player sees it: starts the game in a copy
# of the program folder under Xvfb, begins a new game with the default names and
# takes shots of the map (world.png), the objects outlined while Tab is held
# (tab.png) and the party walked west against the pillar (pillar.png).
# Usage: tools/shots/world_shots.sh OUTPUT_DIR
source "$(dirname "$0")/shots_lib.sh" "$@"
start_game
new_game
shot world.png
xdotool keydown Tab; sleep 0.6
shot tab.png
xdotool keyup Tab; sleep 0.3
xdotool keydown Left; sleep 2.5
shot pillar.png
xdotool keyup Left
stop_game
