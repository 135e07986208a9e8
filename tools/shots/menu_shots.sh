#!/usr/bin/env bash
# Screenshots of the menus as a player sees them: starts the game in a copy
# of the program folder under Xvfb, begins a new game with the default names and
# takes shots of the game menu (game_menu.png), its slot menu for saving
# (slot_menu.png), the keyboard help (key_help.png) and, from the stat
# screen, the options window (options.png).
# Usage: tools/shots/menu_shots.sh OUTPUT_DIR
source "$(dirname "$0")/shots_lib.sh" "$@"
click() { xdotool mousedown "${1:-1}"; sleep 0.3; xdotool mouseup "${1:-1}"; sleep 1.5; }
move() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.5; }
start_game
new_game
press Escape 1.5                                   # the game menu
move 0 -60                                         # over "Save Game" (300, 170)
shot game_menu.png
click                                              # the slot menu
shot slot_menu.png
click 3                                            # back to the game menu
move 0 40                                          # "View Keyboard Commands" (300, 210)
click
shot key_help.png
click                                              # back to the game menu
move 0 60                                          # "Resume Game" (300, 270)
click
press z 1.5                                        # the stat screen
move 100 170                                       # its options button (400, 440)
click
shot options.png
move 50 -175                                       # Close (450, 265)
click
stop_game
