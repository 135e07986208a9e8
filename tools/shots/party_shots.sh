#!/usr/bin/env bash
# Screenshots of the party's tools as a player sees them: starts the game
# in a copy of the program folder under Xvfb, begins a new game with the default
# names and takes shots of the C key's spell window (heal_spells.png) and
# target window (heal_targets.png) and of the L key's spell list
# (spell_list.png) after F has put the known spells in order.
# Usage: tools/shots/party_shots.sh OUTPUT_DIR
source "$(dirname "$0")/shots_lib.sh" "$@"
click() { xdotool mousedown "${1:-1}"; sleep 0.3; xdotool mouseup "${1:-1}"; sleep 1; }
move() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.4; }
start_game
new_game 0.4 1
press f
move -1000 -1000                                   # the view's corner (48, 48)
press c
move 250 122                                       # (298, 170): Heal
shot heal_spells.png
click
move 0 40                                          # (298, 210): the thief
shot heal_targets.png
click
click 3                                            # a right press closes it
press l
move -1000 -1000; move 100 12; click               # row 0
move 0 15; click                                   # row 1
move 0 40
shot spell_list.png
move 400 388; click                                # Exit
stop_game
