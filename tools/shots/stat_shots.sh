#!/usr/bin/env bash
# Screenshots of the stat screen and its item windows as a player sees them:
# starts the game in a copy of the program folder under Xvfb, begins a new game with
# the default names, presses Z and takes shots of the mage's stat screen
# (stat.png), the weapon's window (slot.png), the equipment picker
# (picker.png), the proposed crossbow (replacement.png), the screen after
# equipping it (equipped.png), a potion's window (potion.png) and an
# ordinary inventory item's window on the thief's screen (item.png).
# Usage: tools/shots/stat_shots.sh OUTPUT_DIR
source "$(dirname "$0")/shots_lib.sh" "$@"
click() { xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep "${1:-1.0}"; }
move() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.4; }
start_game
new_game 0.4 1.5
press z 1.5                                        # the mage's stat screen
for _ in 1 2 3 4; do move -300 -300; done          # the cursor to (0, 0)
shot stat.png
move 56 290; click                                 # the weapon box
shot slot.png
move 131 -76; click                                # its left button: the picker
shot picker.png
move 133 -144; click                               # the crossbow
shot replacement.png
move -133 344; click                               # yes
shot equipped.png
move 419 -16                                       # the list's down arrow
for _ in $(seq 14); do click 0.4; done
move -156 -21; click                               # Strength Up
shot potion.png
move -200 -163; click                              # (250, 214): its close button
move 80 -174; click                                # (330, 40): the next member
move 120 292; click                                # (450, 332): the Cursed Band
shot item.png
stop_game
