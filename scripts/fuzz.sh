#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for a
# bounded time. Each target starts from its committed seed corpus
# (tests/fuzz/corpus/<name without fuzz_>/), copied into build/fuzz/corpus
# so that the runs never write into the tree, plus a few seeds made from the
# demo world's files. The targets' scratch program folders go to /dev/shm
# where there is one (their files are written synced).
# FUZZ_SECONDS sets the time of a target (default 15; the cheapest get
# two thirds of it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
seconds="${FUZZ_SECONDS:-15}"
short=$(( (seconds * 2 + 2) / 3 ))
jobs="${KEL_JOBS:-$(nproc)}"
(( jobs > 4 )) && jobs=4
targets=(fuzz_item_catalogue fuzz_party_text fuzz_scripts fuzz_battle_files fuzz_cut_scene
  fuzz_map_files fuzz_world_records fuzz_slot_files fuzz_journal_file fuzz_prefs fuzz_bitmap
  fuzz_palette fuzz_tables fuzz_savemend)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs" --target demo_world "${targets[@]}"

bin="$here/build/fuzz/fuzz"
data="$here/build/fuzz/bin/data"
corpus="$here/build/fuzz/corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
cp -r "$here/tests/fuzz/corpus/." "$corpus/"
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
# Undefined behaviour is a failure like any crash.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# Demo-world seeds on top of the committed ones.
cp "$data/pitems.itm" "$corpus/item_catalogue/demo-pitems.itm"
for f in player1.itm partyitm.itm pstats.txt spells.txt; do
  cp "$data/$f" "$corpus/party_text/demo-whole-$f"
done
# Script seeds: four selector bytes (section position 1, NPC 0, object 0),
# then the demo world's script files.
for f in tlk.dat osc.dat; do
  { printf '\001\000\000\000'; cat "$data/$f"; } >"$corpus/scripts/demo-whole-$f"
done
cp "$data/journal.dat" "$corpus/journal_file/demo-whole-journal.dat"

run() {  # target, seconds, further fuzzer options; the chatter goes to a log
  local name="${1#fuzz_}"
  local log="$here/build/fuzz/$1.log"
  echo "== $1 for ${2}s (log: $log)"
  if ! (cd "$here/build/fuzz" && "$bin/$1" -max_total_time="$2" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${@:3}" "$corpus/$name") >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$1 found a failure"
    return 1
  fi
  grep -E '^Done [0-9]+ runs' "$log" || true
}
start=$SECONDS
run fuzz_item_catalogue "$short"
run fuzz_party_text "$seconds"
run fuzz_scripts "$seconds"
run fuzz_battle_files "$short"
# A scene may draw tens of thousands of frames (a glide across the map, the
# credits): short inputs and a longer time per input.
run fuzz_cut_scene "$seconds" -max_len=96 -timeout=60
run fuzz_map_files "$seconds"
run fuzz_world_records "$seconds"
run fuzz_slot_files "$seconds"
run fuzz_journal_file "$short"
run fuzz_prefs "$short"
run fuzz_bitmap "$seconds"
run fuzz_palette "$short"
run fuzz_tables "$seconds"
run fuzz_savemend "$seconds"
echo "fuzzing took $((SECONDS - start))s"
