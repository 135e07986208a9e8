#!/usr/bin/env bash
# Screenshots of the demo story's end as a player sees it: plays the story's
# first part (tests/e2e/story_part1.timeline: the new game to the save at
# the crossroads) headless with kel_session in a copy of the program
# folder, then starts the real game (kelgame, the SDL backend) in that copy
# under Xvfb, loads slot 1 from the title screen, wakes the portal, rides it
# to Eastbrook and hears the storyteller and the sage. Shots: the loaded
# game (story_loaded.png), Eastbrook (story_eastbrook.png), the tale
# (story_scene.png), the last scene (story_end.png), the credits
# (story_credits.png) and the closing screen (story_closing.png).
# Usage: tools/shots/story_shots.sh OUTPUT_DIR  (after a default build)
. "$(dirname "$0")/shots_lib.sh" "$@"
copy_program
"$here/build/default/bin/kel_session" --dir "$game_dir" --timeline "$here/tests/e2e/story_part1.timeline" \
  --texts "$out/story_part1.tsv" --out "$out" >"$out/story_part1.log" 2>&1
space() { sleep "${2:-0.3}"; xdotool keydown space; sleep 0.15; xdotool keyup space; sleep "${1:-1}"; }
click() { xdotool mousedown "$1"; sleep 0.1; xdotool mouseup "$1"; sleep "${2:-1.5}"; }
start_game
xdotool mousemove_relative -- 252 242; sleep 0.5   # onto LOAD (300, 290)
click 1                                            # the slot menu
xdotool mousemove_relative -- -140 -180; sleep 0.5 # onto slot 1 (160, 110)
xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; sleep 2  # acted on at the press: a short one, so the party stays put
shot story_loaded.png
xdotool mousemove_relative -- -1000 -1000; sleep 0.5  # the corner of the world's range (48, 48)
xdotool mousemove_relative -- 464 235; sleep 0.5   # (512, 283) the portal
click 3; space 1                                   # the portal wakes
click 3; space 2                                   # carried east to Eastbrook
shot story_eastbrook.png
xdotool mousemove_relative -- -274 39; sleep 0.5   # (238, 322) the storyteller
click 3; space 1.5                                 # "Sit with me ..."
space 1.5; space 2                                 # the first texts of the tale
shot story_scene.png
for _ in 1 2 3 4 5 6 7 8; do space 1.5; done       # the rest of the tale
xdotool mousemove_relative -- 192 -126; sleep 0.5  # (430, 196) the sage
click 3; space 1                                   # "So you have heard the tale ..."
sleep 4; shot story_end.png
for _ in 1 2 3; do space 1.5; done                 # the last scene's texts, into the credits
sleep 6; shot story_credits.png
sleep 45; shot story_closing.png                   # the roll takes 1,201 frames
space 2                                            # Space ends the closing screen
for _ in $(seq 20); do kill -0 "$game" 2>/dev/null || break; sleep 0.5; done
if kill -0 "$game" 2>/dev/null; then echo "the game did not end" >&2; kill "$game"; fi
wait "$game" || true
cp "$game_dir/errors.log" "$out/errors.log" 2>/dev/null || true
