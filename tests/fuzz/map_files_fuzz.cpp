// MapLoad's reading of a map's four tile layers and its tile list through
// the block index and the text index, on garbled files. No crash, no hang;
// the layers in memory are exactly the map's record where the index names a
// whole one and empty otherwise (never the previous map's); a map without a
// tile list section has an empty list; and loading a map after another one
// gives what loading it first gave.
//
// Input: the map number (two bytes, little-endian), a flags byte, then
// map.idx, map.dat, lis.idx and lis.dat, separated by the part marker. With
// flag 1 the map.dat part is repeated to two whole records, so short inputs
// reach the layers too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "state/globals.h"
#include "world/map_files.h"
#include "world/map_state.h"

namespace {

struct Loaded {
  std::array<int16_t, kel::kMapCells> tiles;
  std::array<int16_t, 256> list;
  bool operator==(const Loaded&) const = default;
};

Loaded Load(int16_t n) {
  kel::MapLoad(n);
  Loaded l;
  l.tiles = kel::MapTiles.raw();
  for (int i = 0; i < 256; ++i) l.list[static_cast<size_t>(i)] = kel::MapTileList(i);
  return l;
}

// The record the block index names for map n, or nothing when the index
// or the map file does not hold it whole.
bool ExpectedTiles(const std::string& idx, const std::string& dat, int16_t n,
                   std::array<int16_t, kel::kMapCells>& out) {
  out.fill(0);
  if (n < 0 || n >= kel::kMapCount || idx.size() < 4 * static_cast<size_t>(n) + 4) return false;
  const int32_t pos = kel::fuzz::I32At(idx, 4 * static_cast<size_t>(n));
  if (pos < 1 || static_cast<size_t>(pos) - 1 + kel::kMapRecordBytes > dat.size()) return false;
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = kel::fuzz::I16At(dat, static_cast<size_t>(pos) - 1 + 2 * i);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  if (size < 3) return 0;
  const auto n = static_cast<int16_t>(data[0] | (data[1] << 8));
  const uint8_t flags = data[2];
  auto parts = kel::fuzz::SplitInput(data + 3, size - 3, 4);
  std::string& dat = parts[1];
  if ((flags & 1) && !dat.empty()) {
    std::string whole;
    while (whole.size() < 2 * static_cast<size_t>(kel::kMapRecordBytes)) whole += dat;
    whole.resize(2 * static_cast<size_t>(kel::kMapRecordBytes));
    dat.swap(whole);
  }
  kel::fuzz::WriteScratch("data/map.idx", parts[0]);
  kel::fuzz::WriteScratch("data/map.dat", dat);
  kel::fuzz::WriteScratch("data/lis.idx", parts[2]);
  kel::fuzz::WriteScratch("data/lis.dat", parts[3]);
  kel::MusicOn = 0;

  const Loaded first = Load(n);
  std::array<int16_t, kel::kMapCells> expected;
  ExpectedTiles(parts[0], dat, n, expected);
  FUZZ_CHECK(first.tiles == expected);
  if (kel::SeekIDX("lis", n) < 1) {
    for (int16_t t : first.list) FUZZ_CHECK(t == 0);
  }
  // Another map in between leaves nothing behind.
  Load(static_cast<int16_t>(n == 0 ? 1 : n - 1));
  FUZZ_CHECK(Load(n) == first);
  return 0;
}
