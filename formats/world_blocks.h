// The one definition of the NPC file's and the OBJ file's records, shared
// by the game and by Savemend. Both files are a sequence of blocks, one per
// map: a signed 16-bit little-endian count, then that many records. The
// records are laid out exactly as in the files (16-bit signed fields,
// little-endian, packed), so a block reads and writes field for field.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kel {

// One NPC of the current map: 32 bytes.
struct NPC {
  int16_t StepLeft = 0;  // pixels still to walk in the current step (32 at a start, 0 standing)
  int16_t X = 0;         // world x
  int16_t Y = 0;         // world y
  int16_t Moves = 0;     // non-zero: wanders
  int16_t Facing = 0;    // 0 south, 4 east, 8 north, 12 west
  int16_t Anim = 0;      // walking frame 0..3
  int16_t Base = 0;      // first frame, 1-based in CharFrames
  int16_t MaxX = 0;      // east limit of wandering
  int16_t MinX = 0;      // west limit
  int16_t StepX = 0;     // x change per pixel of the step: -1, 0, 1
  int16_t Spare1 = 0;    // kept and written back
  int16_t MaxY = 0;      // south limit
  int16_t MinY = 0;      // north limit
  int16_t StepY = 0;     // y change per pixel: -1, 0, 1
  int16_t Spare2 = 0;    // kept and written back
  int16_t Active = 0;    // 1 present, 0 removed
  bool operator==(const NPC&) const = default;
};
static_assert(sizeof(NPC) == 32);

// One object of the current map: 12 bytes.
struct MapObject {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Active = 0;     // 1 present, 0 removed
  int16_t Graphic = 0;    // index 0..599 into ObjFrames
  int16_t Solid = 0;      // 1 blocks walking
  int16_t NoOutline = 0;  // non-zero: never outlined while Tab is held
  bool operator==(const MapObject&) const = default;
};
static_assert(sizeof(MapObject) == 12);

constexpr int kNPCFields = 16;
constexpr int kObjectFields = 6;

// The most records one map's block may hold.
constexpr int kMaxNPCs = 50;
constexpr int kMaxObjects = 200;

// The words of a record that record what the player changed (Savemend
// keeps them from a save slot): each object's presence and picture, each
// NPC's presence. Byte offsets within the record.
constexpr std::size_t kObjectActiveAt = offsetof(MapObject, Active);    // 4
constexpr std::size_t kObjectGraphicAt = offsetof(MapObject, Graphic);  // 6
constexpr std::size_t kNPCActiveAt = offsetof(NPC, Active);             // 30
static_assert(kObjectActiveAt == 4 && kObjectGraphicAt == 6 && kNPCActiveAt == 30);

// Savemend's work files in a slot folder: a rebuilt OBJ or NPC file before
// it takes the slot file's name. One left behind by a run that was cut off
// is never part of a saved game.
inline constexpr const char* kObjRepairWorkFile = "obj.new";
inline constexpr const char* kNPCRepairWorkFile = "npc.new";

}  // namespace kel
