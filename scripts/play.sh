#!/usr/bin/env bash
# Installs what is missing, builds the game and the demo world only, and starts the
# game full screen on the demo world (the folder that holds the executable).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
"$here/scripts/install-deps.sh"
cmake --preset default >/dev/null
# Only what playing needs: the game and the demo world beside it (the tests
# and benchmarks are built by scripts/test.sh). Every core unless KEL_JOBS
# says otherwise, as in scripts/test.sh.
jobs="${KEL_JOBS:-$(nproc)}"
cmake --build --preset default -j"$jobs" --target kelgame demo_world
exec "$here/build/default/bin/kelgame" "$@"
