// Program-wide state of the exploration loop's walking and frames: the
// frame-rate count, the debug overlay, palette cycling and the walking
// zones.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"
#include "base/run_state.h"

namespace kel {

// One band of cursor positions that walks the party one way.
struct WalkZone {
  int16_t Lo = 0;      // lower bound of the cursor coordinate, exclusive
  int16_t Hi = 0;      // upper bound, exclusive
  int16_t StepX = 0;   // x change of one move
  int16_t StepY = 0;   // y change of one move
  int16_t Facing = 0;  // 0 down, 4 right, 8 up, 12 left
  int16_t Speed = 0;   // moves per pass minus one
};

// --- frames ---
inline int16_t FPS = 0;          // frames drawn in the last complete second
inline int16_t FrameCount = 0;   // frames drawn so far in this second
inline int16_t ShowDebug = 0;    // True (-1): the debug overlay is shown
inline int64_t LastPalTick = 0;  // clock at the last palette rotation

// --- walking ---
inline RangedArray<WalkZone, 0, 11> WalkZones;  // rows 0..5 by MouseY, 6..11 by MouseX
inline int16_t StepCount = 0;                   // walking passes since the last reset, 0..6500
inline int16_t WalkSpeed = 0;                   // moves per pass of the last walking pass
inline int16_t PlayerFacing = 0;                // 0 down, 4 right, 8 up, 12 left
inline int16_t ShowObjects = 0;                 // True (-1) while Tab is held

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kExploreStateStart{FPS,         FrameCount,   ShowDebug,
                                         LastPalTick, WalkZones,    StepCount,
                                         WalkSpeed,   PlayerFacing, ShowObjects};

}  // namespace kel
