// MapLoad's reading of a map's NPCs and objects through their block
// indexes, and StoreTempData's writing them back, on garbled indexes and
// working copies. No crash, no hang, and:
// - memory holds exactly the block the index names when that block is
//   whole and within the limits, and nothing otherwise;
// - storing a map unchanged leaves both working copies byte for byte as
//   they were;
// - storing changed records changes nothing outside the map's own block
//   (the file's length, every other map's block, also one that a damaged
//   index lets share bytes with it: such a store is refused), and loading
//   the map again gives the changed records.
//
// Input: the map number (two bytes, little-endian), a flags byte (1: no
// NPC working copy, 2: no OBJ working copy), then npc.idx, npc.dat, obj.idx
// and obj.dat separated by the part marker.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "state/globals.h"
#include "world/map_files.h"
#include "world/map_state.h"

namespace {

using kel::fuzz::I16At;
using kel::fuzz::I32At;

// Where map n's block lies in a working copy, when it is whole.
struct Span {
  bool whole = false;
  size_t at = 0;
  int16_t count = 0;
  size_t end = 0;
};

Span BlockOf(const std::string& idx, const std::string& dat, int16_t n, size_t recordSize,
             int limit) {
  Span s;
  if (n < 0 || n >= kel::kMapCount || idx.size() < 4 * static_cast<size_t>(n) + 4) return s;
  const int32_t pos = I32At(idx, 4 * static_cast<size_t>(n));
  if (pos < 1 || static_cast<size_t>(pos) + 1 > dat.size()) return s;
  s.at = static_cast<size_t>(pos) - 1;
  s.count = I16At(dat, s.at);
  if (s.count < 0 || s.count > limit) return s;
  s.end = s.at + 2 + recordSize * static_cast<size_t>(s.count);
  s.whole = s.end <= dat.size();
  return s;
}

template <class Rec>
Rec RecordAt(const std::string& dat, size_t at) {
  Rec r;
  auto* fields = reinterpret_cast<int16_t*>(&r);
  for (size_t i = 0; i < sizeof(Rec) / 2; ++i) fields[i] = I16At(dat, at + 2 * i);
  return r;
}

// Memory against the file: the block's records when it is whole, else none.
template <class Arr>
void CheckMemory(const Span& s, const std::string& dat, int16_t n, const Arr& arr, int16_t max,
                 int16_t ofMap) {
  using Rec = std::remove_cvref_t<decltype(arr(0))>;
  if (!s.whole) {
    FUZZ_CHECK(max == -1 && ofMap == -1);
    return;
  }
  FUZZ_CHECK(ofMap == n && max == s.count - 1);
  for (int16_t i = 0; i < s.count; ++i)
    FUZZ_CHECK(arr(i) == RecordAt<Rec>(dat, s.at + 2 + sizeof(Rec) * static_cast<size_t>(i)));
}

// Outside map n's block [at, end) the two files are the same, and so are
// their lengths; and every other map's whole block is as it was, also one
// that a damaged index lets share bytes with map n's.
void CheckOthers(const std::string& idx, const std::string& before, const std::string& after,
                 int16_t n, const Span& s, size_t recordSize, int limit) {
  FUZZ_CHECK(before.size() == after.size());
  if (!s.whole) {
    FUZZ_CHECK(before == after);
    return;
  }
  FUZZ_CHECK(before.compare(0, s.at, after, 0, s.at) == 0);
  FUZZ_CHECK(before.compare(s.end, std::string::npos, after, s.end, std::string::npos) == 0);
  for (int16_t m = 0; m < kel::kMapCount; ++m) {
    if (m == n) continue;
    const Span o = BlockOf(idx, before, m, recordSize, limit);
    if (o.whole) FUZZ_CHECK(before.compare(o.at, o.end - o.at, after, o.at, o.end - o.at) == 0);
  }
}

// Whether another map's whole block shares bytes with map n's.
bool SharesBytes(const std::string& idx, const std::string& dat, int16_t n, const Span& s,
                 size_t recordSize, int limit) {
  for (int16_t m = 0; m < kel::kMapCount; ++m) {
    if (m == n) continue;
    const Span o = BlockOf(idx, dat, m, recordSize, limit);
    if (o.whole && o.at < s.end && s.at < o.end) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  if (size < 3) return 0;
  const auto n = static_cast<int16_t>(data[0] | (data[1] << 8));
  const uint8_t flags = data[2];
  const auto parts = kel::fuzz::SplitInput(data + 3, size - 3, 4);
  const std::string& npcIdx = parts[0];
  const std::string& objIdx = parts[2];
  const std::string npcDat = flags & 1 ? std::string() : parts[1];
  const std::string objDat = flags & 2 ? std::string() : parts[3];
  kel::fuzz::WriteScratch("data/npc.idx", npcIdx);
  kel::fuzz::WriteScratch("data/obj.idx", objIdx);
  if (flags & 1) {
    kel::fuzz::RemoveScratch("data/temp/npc.dat");
  } else {
    kel::fuzz::WriteScratch("data/temp/npc.dat", npcDat);
  }
  if (flags & 2) {
    kel::fuzz::RemoveScratch("data/temp/obj.dat");
  } else {
    kel::fuzz::WriteScratch("data/temp/obj.dat", objDat);
  }
  kel::MusicOn = 0;

  const Span npcs = BlockOf(npcIdx, npcDat, n, sizeof(kel::NPC), kel::kMaxNPCs);
  const Span objs = BlockOf(objIdx, objDat, n, sizeof(kel::MapObject), kel::kMaxObjects);
  kel::MapLoad(n);
  CheckMemory(npcs, npcDat, n, kel::NPCs, kel::NPCMax, kel::NPCsOfMap);
  CheckMemory(objs, objDat, n, kel::Objects, kel::OBJMax, kel::ObjectsOfMap);

  // Unchanged, the store changes nothing.
  kel::StoreTempData(n);
  FUZZ_CHECK(kel::fuzz::ReadScratch("data/temp/npc.dat") == npcDat);
  FUZZ_CHECK(kel::fuzz::ReadScratch("data/temp/obj.dat") == objDat);
  FUZZ_CHECK(kel::fuzz::FileExistsInScratch("data/temp/npc.dat") == !(flags & 1));
  FUZZ_CHECK(kel::fuzz::FileExistsInScratch("data/temp/obj.dat") == !(flags & 2));

  // Every word of every record changed, as play changes them.
  for (int16_t i = 0; i <= kel::NPCMax; ++i) {
    auto* f = reinterpret_cast<int16_t*>(&kel::NPCs(i));
    for (int k = 0; k < kel::kNPCFields; ++k) f[k] = static_cast<int16_t>(~f[k] + k);
  }
  for (int16_t i = 0; i <= kel::OBJMax; ++i) {
    auto* f = reinterpret_cast<int16_t*>(&kel::Objects(i));
    for (int k = 0; k < kel::kObjectFields; ++k) f[k] = static_cast<int16_t>(~f[k] - k);
  }
  std::vector<kel::NPC> changedNPCs;
  for (int16_t i = 0; i <= kel::NPCMax; ++i) changedNPCs.push_back(kel::NPCs(i));
  std::vector<kel::MapObject> changedObjs;
  for (int16_t i = 0; i <= kel::OBJMax; ++i) changedObjs.push_back(kel::Objects(i));
  kel::StoreTempData(n);
  const std::string npcAfter = kel::fuzz::ReadScratch("data/temp/npc.dat");
  const std::string objAfter = kel::fuzz::ReadScratch("data/temp/obj.dat");
  CheckOthers(npcIdx, npcDat, npcAfter, n, npcs, sizeof(kel::NPC), kel::kMaxNPCs);
  CheckOthers(objIdx, objDat, objAfter, n, objs, sizeof(kel::MapObject), kel::kMaxObjects);

  // Loading again gives the changed records, unless the store was refused
  // (the file is then as it was).
  const bool npcsStored = npcAfter != npcDat || changedNPCs.empty();
  const bool objsStored = objAfter != objDat || changedObjs.empty();
  kel::MapLoad(n);
  if (!npcsStored) {
    FUZZ_CHECK(SharesBytes(npcIdx, npcDat, n, npcs, sizeof(kel::NPC), kel::kMaxNPCs));
    CheckMemory(npcs, npcDat, n, kel::NPCs, kel::NPCMax, kel::NPCsOfMap);
    changedNPCs.clear();
    for (int16_t i = 0; i <= kel::NPCMax; ++i) changedNPCs.push_back(kel::NPCs(i));
  }
  if (!objsStored) {
    FUZZ_CHECK(SharesBytes(objIdx, objDat, n, objs, sizeof(kel::MapObject), kel::kMaxObjects));
    CheckMemory(objs, objDat, n, kel::Objects, kel::OBJMax, kel::ObjectsOfMap);
    changedObjs.clear();
    for (int16_t i = 0; i <= kel::OBJMax; ++i) changedObjs.push_back(kel::Objects(i));
  }
  FUZZ_CHECK(kel::NPCMax + 1 == static_cast<int>(changedNPCs.size()));
  for (size_t i = 0; i < changedNPCs.size(); ++i)
    FUZZ_CHECK(kel::NPCs(static_cast<long>(i)) == changedNPCs[i]);
  FUZZ_CHECK(kel::OBJMax + 1 == static_cast<int>(changedObjs.size()));
  for (size_t i = 0; i < changedObjs.size(); ++i)
    FUZZ_CHECK(kel::Objects(static_cast<long>(i)) == changedObjs[i]);
  return 0;
}
