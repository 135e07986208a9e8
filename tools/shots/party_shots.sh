#!/usr/bin/env bash
# Screenshots of the party's tools as a player sees them: starts the game
# through scripts/play.sh under Xvfb, begins a new game with the default
# names and takes shots of the C key's spell window (heal_spells.png) and
# target window (heal_targets.png) and of the L key's spell list
# (spell_list.png) after F has put the known spells in order.
# Usage: tools/shots/party_shots.sh OUTPUT_DIR
set -euo pipefail
out="$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${KEL_SHOTS_INNER:-}" ]; then
  KEL_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.7}"; }
click() { xdotool mousedown "${1:-1}"; sleep 0.3; xdotool mouseup "${1:-1}"; sleep 1; }
move() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.4; }
SDL_AUDIODRIVER=dummy "$here/scripts/play.sh" >"$out/play.log" 2>&1 &
game=$!
sleep 8
move 252 182; click                                # NEW GAME
click                                              # past the story page
press Return; press Return; press Return 1.5      # three default names
press f
move -1000 -1000                                   # the view's corner (48, 48)
press c
move 250 122                                       # (298, 170): Heal
import -window root "$out/heal_spells.png"
click
move 0 40                                          # (298, 210): the thief
import -window root "$out/heal_targets.png"
click
click 3                                            # a right press closes it
press l
move -1000 -1000; move 100 12; click               # row 0
move 0 15; click                                   # row 1
move 0 40
import -window root "$out/spell_list.png"
move 400 388; click                                # Exit
kill "$game"
