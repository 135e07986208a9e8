// The small table files read at start-up on any text: the random-battle
// table (\data\randbat.dat), the map-song table (\music\score.dat), the
// window and extras rectangles (\Gfx\win.dat, \Gfx\extras.dat), the cursor
// hot spots (\Gfx\cursor.dat) and the tile solidity file (\kaboom.oof). No
// crash, no hang; the cursor rectangles are set whatever the file holds;
// and on files of plain numbers every table holds exactly what its rule
// gives: a number that does not fit fails its step (an entry of the map
// tables, a cursor's pair, the rest of a rectangle file), and what no step
// set keeps its value.
//
// Input: the six files in that order, separated by the part marker.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "display/display_state.h"
#include "display/pictures.h"
#include "fuzz_support.h"
#include "game/startup.h"
#include "state/globals.h"

namespace {

constexpr uint64_t kMax16 = std::numeric_limits<int16_t>::max();
constexpr uint64_t kMax32 = std::numeric_limits<int32_t>::max();

constexpr int16_t kMark = -4321;  // a value no plain number reads as

void CheckMapTable(const std::string& text, const kel::RangedArray<int16_t, 0, 499>& table) {
  std::vector<uint64_t> n;
  if (!kel::fuzz::PlainNumbers(text, n)) return;
  for (size_t k = 0; k < 500; ++k) {
    const int16_t want = k < n.size() && n[k] <= kMax16 ? static_cast<int16_t>(n[k]) : kMark;
    FUZZ_CHECK(table(static_cast<long>(k)) == want);
  }
}

template <class Table>
void CheckRects(const std::string& text, const Table& table) {
  std::vector<uint64_t> n;
  if (!kel::fuzz::PlainNumbers(text, n)) return;
  bool reading = true;
  for (size_t i = 0; i <= 10; ++i) {
    const kel::SpriteRect& r = table(static_cast<long>(i));
    for (size_t k = 0; k < 4; ++k)
      reading = reading && 4 * i + k < n.size() && n[4 * i + k] <= kMax32;
    if (reading) {
      FUZZ_CHECK(r.Left == static_cast<int32_t>(n[4 * i]) &&
                 r.Top == static_cast<int32_t>(n[4 * i + 1]) &&
                 r.Right == static_cast<int32_t>(n[4 * i + 2]) &&
                 r.Bottom == static_cast<int32_t>(n[4 * i + 3]));
    } else {
      FUZZ_CHECK(r.Left == kMark && r.Top == kMark && r.Right == kMark && r.Bottom == kMark);
    }
    FUZZ_CHECK(r.Sheet == kMark && r.Flag == kMark);
  }
}

void CheckCursors(const std::string& text) {
  for (long i = 0; i <= 8; ++i) {
    const kel::SpriteRect& r = kel::Cursors(i);
    FUZZ_CHECK(r.Left == 0 && r.Top == 24 * i && r.Right == 16 && r.Bottom == 24 * i + 24);
  }
  std::vector<uint64_t> n;
  if (!kel::fuzz::PlainNumbers(text, n)) return;
  bool reading = true;
  for (size_t i = 0; i <= 8; ++i) {
    // A pair fails when its first number does not fit, or its second is
    // missing or does not fit; the reading ends there.
    reading = reading && 2 * i + 1 < n.size() && n[2 * i] <= kMax16 && n[2 * i + 1] <= kMax16;
    const kel::SpriteRect& r = kel::Cursors(static_cast<long>(i));
    if (reading) {
      FUZZ_CHECK(r.Sheet == static_cast<int16_t>(n[2 * i]) &&
                 r.Flag == static_cast<int16_t>(n[2 * i + 1]));
    } else {
      FUZZ_CHECK(r.Sheet == kMark && r.Flag == kMark);
    }
  }
}

void CheckSolidity(const std::string& text) {
  std::vector<uint64_t> n;
  if (!kel::fuzz::PlainNumbers(text, n)) return;
  for (size_t t = 0; t < 3000; ++t)
    FUZZ_CHECK(kel::Tiles(static_cast<long>(t)).Flag == (t < n.size() && n[t] == 1 ? -1 : kMark));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  static const bool folders = [] {
    std::filesystem::create_directories(kel::fuzz::ScratchDir() / "music");
    std::filesystem::create_directories(kel::fuzz::ScratchDir() / "Gfx");
    return true;
  }();
  (void)folders;
  const auto parts = kel::fuzz::SplitInput(data, size, 6);
  kel::fuzz::WriteScratch("data/randbat.dat", parts[0]);
  kel::fuzz::WriteScratch("music/score.dat", parts[1]);
  kel::fuzz::WriteScratch("Gfx/win.dat", parts[2]);
  kel::fuzz::WriteScratch("Gfx/extras.dat", parts[3]);
  kel::fuzz::WriteScratch("Gfx/cursor.dat", parts[4]);
  kel::fuzz::WriteScratch("kaboom.oof", parts[5]);

  const kel::SpriteRect marked{kMark, kMark, kMark, kMark, kMark, kMark};
  kel::RandBat.Fill(kMark);
  kel::MapSongs.Fill(kMark);
  kel::WinRects.Fill(marked);
  kel::ExtraRects.Fill(marked);
  kel::Cursors.Fill(marked);
  kel::Tiles.Fill(marked);

  kel::ReadMapTable("GameInit", "\\data\\randbat.dat", kel::RandBat);
  kel::ReadMapTable("GameInit", "\\music\\score.dat", kel::MapSongs);
  kel::ReadWindowRects();
  kel::ReadExtraRects();
  kel::ReadCursors();
  kel::ReadSolidity();

  CheckMapTable(parts[0], kel::RandBat);
  CheckMapTable(parts[1], kel::MapSongs);
  CheckRects(parts[2], kel::WinRects);
  CheckRects(parts[3], kel::ExtraRects);
  CheckCursors(parts[4]);
  CheckSolidity(parts[5]);
  return 0;
}
