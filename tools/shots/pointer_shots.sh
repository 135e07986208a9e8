#!/usr/bin/env bash
# The real game (kelgame, the SDL backend) under Xvfb driven by both kinds of
# pointer and by fast typing. The pointer put in places (xdotool mousemove,
# as a tablet or a remote desktop moves it) and moved relatively
# (mousemove_relative, as a mouse moves it) on the title screen, then the
# three names typed with each key pressed and released at once, 40 ms apart (25 a second, faster than anyone types).
# Shots: the cursor put on NEW GAME by a place (pointer_place.png), moved 60
# frame pixels down onto LOAD by a mouse's 60 units (pointer_mouse.png), each
# name typed fast before its Enter (pointer_name1.png ... pointer_name3.png;
# a line ended by Enter is not drawn again, so one of the two buffers of the
# flip chain may go on showing it one key short) and the world after them
# (pointer_world.png).
# Usage: tools/shots/pointer_shots.sh OUTPUT_DIR  (after a default build)
. "$(dirname "$0")/shots_lib.sh" "$@"
click() { xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep "${1:-1.5}"; }
start_game
# The screen is 1024 x 768, the frame 640 x 480 on it at 1.6. The cursor
# starts in the corner of its range (48, 48); the pointer's first place,
# the screen's corner, leaves it there.
xdotool mousemove 0 0; sleep 0.5
xdotool mousemove 403 291; sleep 0.7        # the pointer 251 x 181 frame pixels on: NEW GAME (299, 229)
shot pointer_place.png
xdotool mousemove_relative -- 0 60; sleep 0.7  # 60 units down: LOAD (299, 289)
shot pointer_mouse.png
xdotool mousemove_relative -- 0 -60; sleep 0.5 # back onto NEW GAME
click                                          # the story page
click                                          # the name prompts
n=0
for name in "Quickfingers" "Zephyrine" "Bob the Brave"; do
  xdotool type --delay 40 "$name"; sleep 0.5
  shot "pointer_name$((n += 1)).png"
  xdotool key Return; sleep 0.5
done
sleep 1.5
shot pointer_world.png
stop_game
