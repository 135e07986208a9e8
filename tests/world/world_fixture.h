// A program folder with a small world written byte by byte from the file
// layouts, for the map-file tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "state/globals.h"
#include "support/temp_program_dir.h"
#include "world/map_state.h"

namespace kel::test {

inline void PutI16(std::string& s, int16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
inline void PutI32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

inline NPC MakeNPC(int16_t seed) {
  NPC n;
  auto* f = reinterpret_cast<int16_t*>(&n);
  for (int i = 0; i < kNPCFields; ++i) f[i] = static_cast<int16_t>(seed * 100 + i);
  return n;
}
inline MapObject MakeObject(int16_t seed) {
  MapObject o;
  auto* f = reinterpret_cast<int16_t*>(&o);
  for (int i = 0; i < kObjectFields; ++i) f[i] = static_cast<int16_t>(seed * 10 + i);
  return o;
}

template <class Rec>
void AppendRecord(std::string& s, const Rec& r) {
  s.append(reinterpret_cast<const char*>(&r), sizeof r);
}

// Maps 0..499; map m has (m % 4) NPCs and (m % 3) objects. The blocks lie
// in map order; the map file holds three records, map m uses record m % 3
// whose every cell holds the record number + 1 on layer 0.
inline void WriteSmallWorld(const TempProgramDir& dir) {
  dir.Mkdir("data/temp");
  std::string npcIdx, objIdx, npcDat, objDat, mapIdx, lisIdx, lisDat;
  for (int m = 0; m < kMapCount; ++m) {
    PutI32(npcIdx, static_cast<int32_t>(npcDat.size() + 1));
    PutI16(npcDat, static_cast<int16_t>(m % 4));
    for (int i = 0; i < m % 4; ++i) AppendRecord(npcDat, MakeNPC(static_cast<int16_t>(m * 4 + i)));
    PutI32(objIdx, static_cast<int32_t>(objDat.size() + 1));
    PutI16(objDat, static_cast<int16_t>(m % 3));
    for (int i = 0; i < m % 3; ++i)
      AppendRecord(objDat, MakeObject(static_cast<int16_t>(m * 3 + i)));
    PutI32(mapIdx, (m % 3) * kMapRecordBytes + 1);
    lisIdx += std::to_string(lisDat.size() + 1) + "\r\n";
    for (int t = 0; t < 256; ++t)
      lisDat += std::to_string(m * 1000 % 3000 + t) + (t % 16 == 15 ? "\r\n" : ",");
  }
  std::string mapDat;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kMapCells; ++c)
      PutI16(mapDat, c < kMapSize * kMapSize ? static_cast<int16_t>(r + 1) : 0);
  dir.Write("data/npc.idx", npcIdx);
  dir.Write("data/obj.idx", objIdx);
  dir.Write("data/npc.dat", npcDat);
  dir.Write("data/obj.dat", objDat);
  dir.Write("data/temp/npc.dat", npcDat);
  dir.Write("data/temp/obj.dat", objDat);
  dir.Write("data/map.idx", mapIdx);
  dir.Write("data/map.dat", mapDat);
  dir.Write("data/lis.idx", lisIdx);
  dir.Write("data/lis.dat", lisDat);
  NPCMax = OBJMax = -1;
  NPCsOfMap = ObjectsOfMap = -1;
  MusicOn = 0;
}

class WorldFiles : public ::testing::Test {
 protected:
  void SetUp() override { WriteSmallWorld(dir); }
  std::string Log() const { return dir.Read("errors.log"); }

  TempProgramDir dir;
};

}  // namespace kel::test
