#!/usr/bin/env bash
# Screenshots of the menus as a player sees them: starts the game through
# scripts/play.sh under Xvfb, begins a new game with the default names and
# takes shots of the game menu (game_menu.png), its slot menu for saving
# (slot_menu.png), the keyboard help (key_help.png) and, from the stat
# screen, the options window (options.png).
# Usage: tools/shots/menu_shots.sh OUTPUT_DIR
set -euo pipefail
out="$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${KEL_SHOTS_INNER:-}" ]; then
  KEL_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.7}"; }
click() { xdotool mousedown "${1:-1}"; sleep 0.3; xdotool mouseup "${1:-1}"; sleep 1.5; }
move() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.5; }
SDL_AUDIODRIVER=dummy "$here/scripts/play.sh" >"$out/play.log" 2>&1 &
game=$!
sleep 8
move 252 182                                       # onto NEW GAME (300, 230)
click
click                                              # past the story page
press Return; press Return; press Return 1.5      # three default names
press Escape 1.5                                   # the game menu
move 0 -60                                         # over "Save Game" (300, 170)
import -window root "$out/game_menu.png"
click                                              # the slot menu
import -window root "$out/slot_menu.png"
click 3                                            # back to the game menu
move 0 40                                          # "View Keyboard Commands" (300, 210)
click
import -window root "$out/key_help.png"
click                                              # back to the game menu
move 0 60                                          # "Resume Game" (300, 270)
click
press z 1.5                                        # the stat screen
move 100 170                                       # its options button (400, 440)
click
import -window root "$out/options.png"
move 50 -175                                       # Close (450, 265)
click
kill "$game"
