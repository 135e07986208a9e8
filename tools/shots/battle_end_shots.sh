#!/usr/bin/env bash
# Screenshots of the spell window, the skill window and the victory screen:
# starts the game in a copy of the program folder under Xvfb, begins a new
# game, presses F (the known spells into the spell order), raises the
# warrior (C, Revive, the warrior), walks into map
# 41, presses B for an encounter and answers Yes. Then it clicks the spell
# command in the mage's turn (the others pass; spell.png), goes back with a
# right click, clicks the skill command (skill.png), goes back, and attacks
# the monsters' cells until the fight is won (victory.png). The pointer is put in
# places (shots_lib.sh's `at`), so every click lands where it says.
# Usage: tools/shots/battle_end_shots.sh OUTPUT_DIR  (after a default build)
source "$(dirname "$0")/shots_lib.sh" "$@"
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; }
click() { xdotool mousedown "${2:-1}"; sleep 0.3; xdotool mouseup "${2:-1}"; sleep "${1:-1.5}"; }
# The colour of one screen pixel of the battle screen: at (760, 325) the
# command panel's top left button, blue when it is SPELL (the mage's turn),
# grey when it is empty (another member's turn); neither once the fight is
# over.
panel() { import -window root -crop 1x1+760+325 -depth 8 txt:- | grep -o 'srgb([0-9,]*)' | head -1; }
spell_shown='srgb(40,53,117)'
empty='srgb(43,43,52)'
start_game
new_game
press f 1                                          # the spell order
press c 1; at 298 250; click 1                     # the warrior raised: C, Revive,
at 298 250; click 1; click 1 3                     # the warrior, a right click closes
hold Down 1; hold Left 3.9; hold Down 18          # round the wall, south into map 41
press b 1.5                                        # an encounter at once
at 278 310                                         # onto Yes
click 3
for _ in $(seq 1 15); do                           # PASS until the mage's turn (a
  [ "$(panel)" = "$spell_shown" ] && break        # click that does nothing while
  at 502 332 0; click 2                            # nobody's gauge is full)
done
at 500 210 0                                       # the spell command
click 1.5
shot spell.png
click 1 3                                          # right: back to the panel
at 590 210 0                                       # the skill command
click 1.5
shot skill.png
click 1 3                                          # right: back to the panel
# Attacks on each cell in turn (an empty cell takes no click), the front
# row's three, then the back row's, until the command panel is gone.
cells="128,310 224,310 320,310 128,213 224,213 320,213"
for _ in $(seq 1 8); do
  for c in $cells; do
    case "$(panel)" in "$spell_shown" | "$empty") ;; *) break 2 ;; esac
    at "${c%,*}" "${c#*,}" 0; click 1.2
  done
done
shot victory.png
stop_game
