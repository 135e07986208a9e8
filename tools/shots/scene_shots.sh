#!/usr/bin/env bash
# Screenshots of the demo world's cut scenes as a player sees them: plays
# scene 1 (the tale of Eastbrook) and scene 2 (the end, with the credits) on
# map 23 with kel_scene_view under Xvfb, pressing Space where a scene waits,
# and takes shots of the square (scene_square.png), the glide to the house
# (scene_glide.png), the lifted roof (scene_roof.png), the hall of map 402
# (scene_hall.png), the last scene (scene_end.png) and the credits
# (credits_start.png, credits_end.png).
# Usage: tools/shots/scene_shots.sh OUTPUT_DIR  (after a default build)
source "$(dirname "$0")/shots_lib.sh" "$@"
bin="$(mktemp -d)"                    # a copy of the program folder
trap 'rm -rf "$bin"' EXIT
cp -r "$here/build/default/bin/." "$bin/"
space() { sleep "$1"; xdotool keydown space; sleep 0.15; xdotool keyup space; }
shot() { sleep "$1"; import -window root "$out/$2"; }
SDL_AUDIODRIVER=dummy KEL_WINDOWED=1 "$bin/kel_scene_view" 23 1 2 >"$out/scene_view.log" 2>&1 &
view=$!
shot 3 scene_square.png
space 0.3; sleep 1.5                  # the first text; the walk east
space 0.3                             # the storyteller's text
shot 0.6 scene_glide.png
sleep 2; shot 0 scene_roof.png
space 0.3; space 0.8                  # the roof's text, the wait
sleep 2.5; shot 0 scene_hall.png
space 0.3; space 0.8                  # the hall's text, the wait
sleep 2.5; shot 0 scene_end.png
space 0.3                             # into the credits
shot 4 credits_start.png
shot 26 credits_end.png
wait "$view" || true
cp "$bin/errors.log" "$out/errors.log" 2>/dev/null || true
