#!/usr/bin/env bash
# Screenshots of the journal as a player sees it: starts the game in a copy
# of the program folder under Xvfb, begins a new game with the default names,
# walks at speed 3 north into map 1 and east into map 2 (map2.png), talks
# to the three NPCs there that write journal entries, opens the journal (J)
# and takes shots of the left tab's long entry (journal_left.png), scrolled
# (journal_scrolled.png), the marked entry (journal_marker.png), the right
# tab (journal_right.png), the completed entry with the portals
# (journal_portals.png) and the map moved (journal_map.png).
# Walking runs in real time, so where the party stops may vary a little.
# Usage: tools/shots/journal_shots.sh OUTPUT_DIR
source "$(dirname "$0")/shots_lib.sh" "$@"
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.5; }
click() { xdotool mousedown "${1:-1}"; sleep 0.3; xdotool mouseup "${1:-1}"; sleep 1; }
held() { xdotool mousedown 1; sleep "$1"; xdotool mouseup 1; sleep 0.5; }
move() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.4; }
start_game
new_game 0.4 1
press s; press s                                   # walking speed 3
hold Up "${KEL_NORTH_S:-5.35}"                      # north into map 1
hold Right "${KEL_EAST_S:-2.9}"                    # east into map 2
sleep 1; shot map2.png
move -2000 -2000; move 144 240; click 3; press space   # the chronicler
move 96 0; click 3; press space                    # the surveyor
move 96 0; click 3; press space                    # the ferryman
press j 1
move -2000 -2000; shot journal_left.png
move 545 345; held 2; shot journal_scrolled.png    # text down, held
move 20 20; click; shot journal_marker.png         # next entry
move 15 20; click; shot journal_right.png          # the right tab
move -15 -20; click                                # next: the completed entry
move -50 62; click; shot journal_portals.png       # the portals
move 20 0; held 1.5; move -20 20; held 1.5; shot journal_map.png
move 80 0; click                                   # leave
shot after_journal.png
stop_game
