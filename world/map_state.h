// The world's current map in memory: its four tile layers, its tile list,
// its NPCs and objects, which map each block came from, and the side
// through which the last map was left. Only the world reads and writes
// them; the current map's number (MapNo) is shared, in state/world_state.h.
#pragma once

#include <array>
#include <cstdint>

#include "base/errors.h"
#include "base/ranged_array.h"
#include "base/run_state.h"
#include "state/world_types.h"

namespace kel {

constexpr int kMapSize = 96;  // cells per axis
constexpr int kMapLayers = 4;
constexpr int kMapCells = kMapSize * kMapSize * kMapLayers;  // 36,864
constexpr int kMapRecordBytes = kMapCells * 2;               // 73,728
constexpr int kMapCount = 500;

// The four layers of the current map: map-local tile numbers, indexed
// (x, y, layer) with x, y in 0..95 and layer 0..3. Stored in the map file's
// order (x fastest, then y, then layer).
class MapLayers {
 public:
  int16_t& operator()(long x, long y, long layer) { return cells_[Slot(x, y, layer)]; }
  int16_t operator()(long x, long y, long layer) const { return cells_[Slot(x, y, layer)]; }
  std::array<int16_t, kMapCells>& raw() { return cells_; }
  const std::array<int16_t, kMapCells>& raw() const { return cells_; }
  void Clear() { cells_.fill(0); }

 private:
  static size_t Slot(long x, long y, long layer) {
    if (x < 0 || x >= kMapSize || y < 0 || y >= kMapSize || layer < 0 || layer >= kMapLayers) {
      Raise(ErrorCode::OutOfRange);
    }
    return static_cast<size_t>(x + kMapSize * y + kMapSize * kMapSize * layer);
  }
  std::array<int16_t, kMapCells> cells_{};
};

inline MapLayers MapTiles;
// Map-local tile number -> global tile number (0 = empty; above 2000 animated).
inline RangedArray<int16_t, 0, 255> MapTileList;
inline RangedArray<NPC, 0, kMaxNPCs - 1> NPCs;
inline int16_t NPCMax = -1;  // last NPC index in use, -1 = none
inline RangedArray<MapObject, 0, kMaxObjects - 1> Objects;
inline int16_t OBJMax = -1;   // last object index in use, -1 = none
inline int16_t ExitSide = 0;  // side the last map was left by: 1 west, 2 east, 3 north, 4 south

// Which map's NPCs and which map's objects memory holds (-1: none were
// read). Storing writes a block only for the map it was loaded from, so a
// failed read can never put one map's things into another's block.
inline int16_t NPCsOfMap = -1;
inline int16_t ObjectsOfMap = -1;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kMapStateStart{MapTiles, MapTileList, NPCs,      NPCMax,      Objects,
                                     OBJMax,   ExitSide,    NPCsOfMap, ObjectsOfMap};

}  // namespace kel
