#!/usr/bin/env bash
# Runs every test program of a build once as a single process with its
# tests in shuffled order, so that a test that leaks state into the next
# one fails here even though ctest (one process per test) passes it.
# Usage: scripts/shuffled.sh [BUILD_DIR] [SEED]   (defaults: build/default, 1226)
# Re-run one program in the same order: BUILD_DIR/tests/test_x --gtest_shuffle --gtest_random_seed=SEED
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build/default}" && pwd)"
seed="${2:-${KEL_SHUFFLE_SEED:-1226}}"
echo "shuffled single-process pass: seed $seed"
failed=()
for t in "$build"/tests/test_*; do
  [[ -x "$t" && -f "$t" ]] || continue
  name="$(basename "$t")"
  if (cd "$build/tests" && "$t" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 > "$build/tests/$name.shuffled.log" 2>&1); then
    echo "  $name: passed ($(grep -o '[0-9]* tests\? from [0-9]* test suites\? ran' "$build/tests/$name.shuffled.log" | head -1))"
  else
    echo "  $name: FAILED (log: $build/tests/$name.shuffled.log)"
    grep -E '^\[  FAILED  \]' "$build/tests/$name.shuffled.log" | sed 's/^/    /' || true
    failed+=("$name")
  fi
done
if ((${#failed[@]})); then
  echo "shuffled pass failed in: ${failed[*]} (seed $seed)"
  exit 1
fi
echo "shuffled single-process pass: all passed (seed $seed)"
