# The preamble the screenshot scripts share; each sources this file first
# thing with its arguments: "$(dirname "$0")/shots_lib.sh" "$@".
# Sets `out` (the output folder, made and absolute) and `here` (the
# repository root), and runs the calling script again under Xvfb unless it
# already runs there (KEL_SHOTS_INNER), so the game gets a display of its own.
set -euo pipefail
out="$(mkdir -p "${1:?output folder}" && cd "$1" && pwd)"
here="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${KEL_SHOTS_INNER:-}" ]; then
  KEL_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$out"
fi

# A key pressed for a quarter second, then a pause (0.7 s unless given).
press() { xdotool keydown "$1"; sleep 0.25; xdotool keyup "$1"; sleep "${2:-0.7}"; }
# The whole screen into "$out/$1".
shot() { import -window root "$out/$1"; }

# The game (kelgame) in a copy of the program folder (build/default/bin,
# after a default build), silent, its output in play.log; `game` holds its
# process id, `game_dir` the copy, removed on exit, so the program folder's
# data files stay as they were generated. Returns after the title screen had
# time to come up.
# copy_program makes the copy alone (for a script that first plays part of a
# game headless in it); start_game then runs the game in that copy.
copy_program() {
  game_dir="$(mktemp -d)"
  trap 'rm -rf "$game_dir"' EXIT
  cp -r "$here/build/default/bin/." "$game_dir/"
}
start_game() {
  [ -n "${game_dir:-}" ] || copy_program
  SDL_AUDIODRIVER=dummy "$game_dir/kelgame" >"$out/play.log" 2>&1 &
  game=$!
  sleep 8
}
# Ends the game and keeps its errors.log beside the shots.
stop_game() {
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  cp "$game_dir/errors.log" "$out/errors.log" 2>/dev/null || true
}

# The cursor onto frame pixel ($1, $2) by places of the pointer, as a tablet
# puts it: the screen's far corner, then its near corner (which pushes the
# cursor to the corner of its range), then the place that many frame pixels
# on, at 1.6 screen pixels to a frame pixel (the 640 x 480 frame fills the
# 1024 x 768 screen). $3 is the corner of the range: 48 (the world, the title
# screen, the game menu and its slot menu; the default) or 0 (the stat
# screen, the shop, the battle screen).
at() {
  local corner="${3:-48}"
  xdotool mousemove 1023 767; sleep 0.15
  xdotool mousemove 0 0; sleep 0.15
  xdotool mousemove $((($1 - corner) * 16 / 10)) $((($2 - corner) * 16 / 10)); sleep 0.4
}

# From the title screen into the world: onto NEW GAME, a left click, one past
# the story page, then Enter for each of the three default names. $1 is the
# pause after the move (0.5 s unless given), $2 the pause after each click
# (1.5 s unless given).
new_game() {
  at 300 230; sleep "${1:-0.5}"
  xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep "${2:-1.5}"
  xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep "${2:-1.5}"
  press Return; press Return; press Return 1.5
}
