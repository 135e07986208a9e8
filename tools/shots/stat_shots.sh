#!/usr/bin/env bash
# Screenshots of the stat screen and its item windows as a player sees them:
# starts the game through scripts/play.sh under Xvfb, begins a new game with
# the default names, presses Z and takes shots of the mage's stat screen
# (stat.png), the weapon's window (slot.png), the equipment picker
# (picker.png), the proposed crossbow (replacement.png), the screen after
# equipping it (equipped.png), a potion's window (potion.png) and an
# ordinary inventory item's window on the thief's screen (item.png).
# Usage: tools/shots/stat_shots.sh OUTPUT_DIR
set -euo pipefail
out="$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${KEL_SHOTS_INNER:-}" ]; then
  KEL_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.7}"; }
click() { xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep "${1:-1.0}"; }
move() { xdotool mousemove_relative -- "$1" "$2"; sleep 0.4; }
shot() { import -window root "$out/$1"; }
SDL_AUDIODRIVER=dummy "$here/scripts/play.sh" >"$out/play.log" 2>&1 &
game=$!
sleep 8
move 252 182                                       # onto NEW GAME
click 1.5
click 1.5                                          # past the story page
press Return; press Return; press Return 1.5       # three default names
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
kill "$game"
