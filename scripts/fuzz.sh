#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset, clang) and runs each for a
# bounded time on a seed corpus made from the demo world's files.
# FUZZ_SECONDS sets the time per target (default 30).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
seconds="${FUZZ_SECONDS:-20}"
jobs="${KEL_JOBS:-$(nproc)}"
targets=(fuzz_item_catalogue fuzz_party_text fuzz_scripts fuzz_battle_files fuzz_cut_scene)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs" --target demo_world "${targets[@]}"

bin="$here/build/fuzz/fuzz"
data="$here/build/fuzz/bin/data"
corpus="$here/build/fuzz/corpus"
mkdir -p "$corpus/items" "$corpus/text" "$corpus/scripts" "$corpus/battle" "$corpus/scenes"
cp "$data/pitems.itm" "$corpus/items/demo-pitems.itm"
for f in player1.itm partyitm.itm pstats.txt spells.txt; do
  cp "$data/$f" "$corpus/text/demo-$f"
done

# Script seeds: four selector bytes (section position 1, NPC 0, object 0),
# then the demo world's script files.
for f in tlk.dat osc.dat; do
  { printf '\001\000\000\000'; cat "$data/$f"; } > "$corpus/scripts/demo-$f"
done
# The battle readers' input starts with two bytes choosing the record and
# the monster line.
{ printf '\x02\x03'; cat "$data/monscrip.dat"; } >"$corpus/battle/demo-monscrip"
{ printf '\x01\x02'; cat "$data/mstats.txt"; } >"$corpus/battle/demo-mstats"

# Scene inputs: a game-speed byte, then a cut-scene file.
{ printf '\002'; cat "$data/cutscr.dat"; } >"$corpus/scenes/demo-cutscr.dat"

run() {  # target, corpus folder, further fuzzer options; the chatter goes to a log
  local log="$here/build/fuzz/$1.log"
  echo "== $1 for ${seconds}s (log: $log)"
  if ! (cd "$here/build/fuzz" && "$bin/$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "${@:3}" "$2") >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$1 found a failure"
    return 1
  fi
  grep -E '^Done [0-9]+ runs' "$log" || true
}
run fuzz_item_catalogue "$corpus/items"
run fuzz_party_text "$corpus/text"
run fuzz_scripts "$corpus/scripts"
run fuzz_battle_files "$corpus/battle"
# A scene may draw tens of thousands of frames (a glide across the map, the
# credits): short inputs and a longer time per input.
run fuzz_cut_scene "$corpus/scenes" -max_len=96 -timeout=60
