#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# normal build, then the fuzz targets for a bounded time, then every test
# once more under AddressSanitizer and UBSan.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"

cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh
fi

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
