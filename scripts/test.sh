#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted (a file
# that differs from .clang-format's layout fails the run), builds everything
# and runs every test: first the normal build (ctest, one process per test,
# then each test program once as a single shuffled process), then the fuzz
# targets for a bounded time, then every test once more under
# AddressSanitizer and UBSan, and last the music tests under ThreadSanitizer.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
"$here/scripts/install-deps.sh"
if ! scripts/format.sh --check; then
  echo "test.sh: the files above are not formatted (run scripts/format.sh FILE...)" >&2
  exit 1
fi
# Every core unless KEL_JOBS says otherwise (set it lower on a shared machine).
jobs="${KEL_JOBS:-$(nproc)}"

cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs"
ctest --preset default -j"$jobs"
scripts/shuffled.sh "$here/build/default"

if [[ -x scripts/fuzz.sh ]]; then
  scripts/fuzz.sh
fi

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
scripts/shuffled.sh "$here/build/asan"

# The mixer runs on SDL's audio thread while the game changes songs: the
# music tests (only they, to keep CI short: about a minute and a half of
# build on four cores and seconds of run) once more under ThreadSanitizer.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$jobs"
(cd "$here/build/tsan/tests" && TSAN_OPTIONS="halt_on_error=1" ./test_music --gtest_brief=1)
