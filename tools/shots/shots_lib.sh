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

# The game through the play command, silent, its output in play.log; `game`
# holds its process id. Returns after the title screen had time to come up.
start_game() {
  SDL_AUDIODRIVER=dummy "$here/scripts/play.sh" >"$out/play.log" 2>&1 &
  game=$!
  sleep 8
}

# From the title screen into the world: onto NEW GAME, a left click, one past
# the story page, then Enter for each of the three default names. $1 is the
# pause after the move (0.5 s unless given), $2 the pause after each click
# (1.5 s unless given).
new_game() {
  xdotool mousemove_relative -- 252 182; sleep "${1:-0.5}"
  xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep "${2:-1.5}"
  xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; sleep "${2:-1.5}"
  press Return; press Return; press Return 1.5
}
