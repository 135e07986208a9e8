#include "world/map_files.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "base/rounding.h"
#include "music/kel_music.h"
#include "party/party_files.h"
#include "platform/files/binfile.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"
#include "state/globals.h"
#include "world/map_state.h"

namespace kel {

namespace {

// Map n's 1-based position from a block index, as a 0-based byte offset.
// A short index or a position below 1 is a failure: the block is then
// neither read nor written, never taken from another map's place.
size_t BlockOffset(std::string_view indexRel, int16_t n) {
  if (n < 0 || n >= kMapCount) Raise(ErrorCode::OutOfRange, "map number");
  BinFile idx = BinFile::Open(indexRel);
  int32_t pos = idx.ReadI32(static_cast<size_t>(n) * 4);  // raises past the end
  if (pos < 1) Raise(ErrorCode::BadRecord, "no block");
  return static_cast<size_t>(pos) - 1;
}

// Reads `count` bytes at `offset` of a program-folder file without reading
// the rest of it (the map file holds every map).
std::string ReadRange(std::string_view rel, size_t offset, size_t count) {
  return ReadFileRangeReal(platform::PathForRead(rel), offset, count);
}

template <class Rec>
Rec ReadRecord(const BinFile& f, size_t at) {
  Rec r;
  auto* fields = reinterpret_cast<int16_t*>(&r);
  for (size_t i = 0; i < sizeof(Rec) / 2; ++i) fields[i] = f.ReadI16(at + 2 * i);
  return r;
}

template <class Rec>
void WriteRecord(BinFile& f, size_t at, const Rec& r) {
  const auto* fields = reinterpret_cast<const int16_t*>(&r);
  for (size_t i = 0; i < sizeof(Rec) / 2; ++i) f.WriteI16(at + 2 * i, fields[i]);
}

// Reads map n's block of a working copy into `arr`, setting `max` and the
// map it belongs to. Memory is emptied first, so a failed read leaves no
// other map's things behind.
template <class Arr>
void LoadBlock(std::string_view indexRel, std::string_view workRel, int16_t n, int limit, Arr& arr,
               int16_t& max, int16_t& ofMap) {
  max = -1;
  ofMap = -1;
  using Rec = std::remove_reference_t<decltype(arr(0))>;
  size_t at = BlockOffset(indexRel, n);
  BinFile f = BinFile::Open(workRel);
  int16_t count = f.ReadI16(at);
  if (count < 0 || count > limit) Raise(ErrorCode::BadRecord, "block count");
  if (!f.Has(at + 2, static_cast<size_t>(count) * sizeof(Rec))) Raise(ErrorCode::InputPastEnd);
  for (int16_t i = 0; i < count; ++i)
    arr(i) = ReadRecord<Rec>(f, at + 2 + sizeof(Rec) * static_cast<size_t>(i));
  max = static_cast<int16_t>(count - 1);
  ofMap = n;
}

// Where map m's block lies in a working copy, [first, second): when the
// index names a position inside the file and the block there has a count
// within the limit and all its records.
std::optional<std::pair<size_t, size_t>> WholeBlock(const BinFile& idx, const BinFile& f, int m,
                                                    size_t recordSize, int limit) {
  const size_t entry = static_cast<size_t>(m) * 4;
  if (!idx.Has(entry, 4)) return std::nullopt;
  const int32_t pos = idx.ReadI32(entry);
  if (pos < 1) return std::nullopt;
  const size_t at = static_cast<size_t>(pos) - 1;
  if (!f.Has(at, 2)) return std::nullopt;
  const int16_t count = f.ReadI16(at);
  if (count < 0 || count > limit) return std::nullopt;
  const size_t length = 2 + recordSize * static_cast<size_t>(count);
  if (!f.Has(at, length)) return std::nullopt;
  return std::make_pair(at, at + length);
}

// Writes memory into map n's block of a working copy, in place. Refused
// when memory does not hold map n's block, when the block stored there has
// another size (writing would run into the next map's block), when the
// working copy is missing (it is never created here), or when a damaged
// index lets another map's block share bytes with map n's and the store
// would change them: no map's records ever land in another map's block.
template <class Arr>
void StoreBlock(std::string_view indexRel, std::string_view workRel, int16_t n, int limit,
                const Arr& arr, int16_t max, int16_t ofMap) {
  using Rec = std::remove_cvref_t<decltype(arr(0))>;
  if (ofMap != n) Raise(ErrorCode::BadRecord, "memory holds another map's block");
  size_t at = BlockOffset(indexRel, n);
  BinFile f = BinFile::Open(workRel);
  int16_t count = static_cast<int16_t>(max + 1);
  if (f.ReadI16(at) != count) Raise(ErrorCode::BadRecord, "block size changed");
  if (!f.Has(at + 2, static_cast<size_t>(count) * sizeof(Rec))) Raise(ErrorCode::InputPastEnd);
  const BinFile before = f;
  f.WriteI16(at, count);
  for (int16_t i = 0; i < count; ++i)
    WriteRecord(f, at + 2 + sizeof(Rec) * static_cast<size_t>(i), arr(i));
  const size_t end = at + 2 + sizeof(Rec) * static_cast<size_t>(count);
  const BinFile idx = BinFile::Open(indexRel);
  for (int m = 0; m < kMapCount; ++m) {
    if (m == n) continue;
    auto other = WholeBlock(idx, before, m, sizeof(Rec), limit);
    if (!other || other->first >= end || at >= other->second) continue;
    const size_t from = std::max(at, other->first);
    const size_t to = std::min(end, other->second);
    if (!std::equal(before.bytes().begin() + static_cast<std::ptrdiff_t>(from),
                    before.bytes().begin() + static_cast<std::ptrdiff_t>(to),
                    f.bytes().begin() + static_cast<std::ptrdiff_t>(from))) {
      Raise(ErrorCode::BadRecord, "block shared with another map");
    }
  }
  f.Save(workRel);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

void MapLoad(int16_t N) {
  Guard g("MapLoad");
  g.Step([&] {
    // The tiles: a map whose record cannot be read shows empty, never the
    // previous map's layers.
    MapTiles.Clear();
    size_t at = BlockOffset("\\data\\map.idx", N);
    std::string rec = ReadRange("\\data\\map.dat", at, kMapRecordBytes);
    auto& cells = MapTiles.raw();
    for (size_t i = 0; i < cells.size(); ++i) {
      cells[i] = static_cast<int16_t>(static_cast<uint8_t>(rec[2 * i]) |
                                      (static_cast<uint8_t>(rec[2 * i + 1]) << 8));
    }
  });
  g.Step([&] {
    MapTileList.Fill(0);
    int32_t pos = SeekIDX("lis", N);
    if (pos < 1) Raise(ErrorCode::BadRecord, "no tile list section");
    TextReader r = TextReader::Open("\\data\\lis.dat");
    r.Seek(static_cast<size_t>(pos) - 1);
    for (int i = 0; i < 256; ++i) MapTileList(i) = r.ReadI16();
  });
  g.Step([&] {
    LoadBlock("\\data\\npc.idx", "\\data\\temp\\npc.dat", N, kMaxNPCs, NPCs, NPCMax, NPCsOfMap);
  });
  g.Step([&] {
    LoadBlock("\\data\\obj.idx", "\\data\\temp\\obj.dat", N, kMaxObjects, Objects, OBJMax,
              ObjectsOfMap);
  });
  g.Step([&] {
    if (MusicOn > 0 && Music) Music->ChangeSong(MapSongs(N));
  });
}

namespace {

// The three parts of storing map N, in their order.
void StoreNPCs(int16_t N) {
  StoreBlock("\\data\\npc.idx", "\\data\\temp\\npc.dat", N, kMaxNPCs, NPCs, NPCMax, NPCsOfMap);
}
void StoreObjects(int16_t N) {
  StoreBlock("\\data\\obj.idx", "\\data\\temp\\obj.dat", N, kMaxObjects, Objects, OBJMax,
             ObjectsOfMap);
}
void StoreSpellList() { WriteSpellListFile("\\data\\temp\\slist.dat"); }

}  // namespace

void StoreTempData(int16_t N) {
  Guard g("StoreTempData");
  g.Step([&] { StoreNPCs(N); });
  g.Step([&] { StoreObjects(N); });
  g.Step([] { StoreSpellList(); });
}

namespace {

void CheckBlockFile(std::string_view indexRel, std::string_view bytes, int limit,
                    size_t recordSize) {
  BinFile idx = BinFile::Open(indexRel);
  BinFile f(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  for (int16_t n = 0; n < kMapCount && idx.Has(static_cast<size_t>(n) * 4, 4); ++n) {
    int32_t pos = idx.ReadI32(static_cast<size_t>(n) * 4);
    if (pos < 1) continue;  // a map without a block
    size_t at = static_cast<size_t>(pos) - 1;
    int16_t count = f.ReadI16(at);  // raises past the end
    if (count < 0 || count > limit) Raise(ErrorCode::BadRecord, "block count");
    if (!f.Has(at + 2, static_cast<size_t>(count) * recordSize)) Raise(ErrorCode::InputPastEnd);
  }
}

}  // namespace

void CheckNPCFile(std::string_view bytes) {
  CheckBlockFile("\\data\\npc.idx", bytes, kMaxNPCs, sizeof(NPC));
}

void CheckOBJFile(std::string_view bytes) {
  CheckBlockFile("\\data\\obj.idx", bytes, kMaxObjects, sizeof(MapObject));
}

void StoreTempDataOrRaise(int16_t N) {
  StoreNPCs(N);
  StoreObjects(N);
  StoreSpellList();
}

int32_t SeekIDX(std::string_view Name, int16_t N) {
  Guard g("SeekIDX");
  int32_t result = 0;
  TextReader r;
  bool open = g.Step([&] { r = TextReader::Open("\\data\\" + std::string(Trim(Name)) + ".idx"); });
  if (!open) return 0;
  g.Step([&] {
    if (N < 0) Raise(ErrorCode::OutOfRange, "map number");
    std::string line;
    for (int i = 0; i <= N; ++i) line = r.ReadLine();  // a missing line raises: no section
    result = RoundTo32(LeadingNumber(line));
  });
  return result;
}

int16_t NeighbourMap(int16_t map, int16_t side) {
  int n = map;
  switch (side) {
    case 1: n = map - 1; break;
    case 2: n = map + 1; break;
    case 3: n = map == 483 ? 481 : map == 484 ? 483 : map - 20; break;
    case 4: n = map == 481 ? 483 : map == 483 ? 484 : map + 20; break;
    default: return -1;
  }
  return (n < 0 || n >= kMapCount) ? int16_t{-1} : static_cast<int16_t>(n);
}

int16_t IsNextScreen(int16_t X, int16_t Y) {
  Guard g("IsNextScreen");
  int16_t result = 0;
  // The tests in order; the first that holds and leads to a map wins. An
  // edge of the whole world (no map beyond it) is no crossing, and the next
  // test is tried (a corner of the world can still be left the other way).
  struct Edge {
    bool holds;
    int16_t side;
  };
  const Edge edges[] = {
      {X <= kEdgeLow, 1}, {X >= kEdgeHigh, 2}, {Y <= kEdgeLow, 3}, {Y >= kEdgeHigh, 4}};
  for (const Edge& e : edges) {
    if (!e.holds) continue;
    int16_t next = NeighbourMap(MapNo, e.side);
    if (next < 0) continue;
    g.Step([&] { StoreTempData(MapNo); });
    g.Step([&] {
      MapNo = next;
      switch (e.side) {
        case 1: PlayerX = kArriveHigh; break;
        case 2: PlayerX = kArriveLow; break;
        case 3: PlayerY = kArriveHigh; break;
        case 4: PlayerY = kArriveLow; break;
      }
      ExitSide = e.side;
    });
    result = -1;
    break;
  }
  return result;
}

}  // namespace kel
