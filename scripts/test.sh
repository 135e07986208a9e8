#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# normal build, then once more under AddressSanitizer and UBSan, then the
# fuzz targets for a bounded time.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"

cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh
fi
