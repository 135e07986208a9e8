#!/usr/bin/env bash
# Installs what is missing, builds the game and the demo world, and starts the
# game full screen on the demo world (the folder that holds the executable).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
"$here/scripts/install-deps.sh"
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
exec "$here/build/default/bin/kelgame" "$@"
