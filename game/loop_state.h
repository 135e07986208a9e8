// The exploration loop's own state: the frame-rate count, the debug
// overlay, the walking zones of the mouse, the keyboard walking speed and
// the NPC and frame-rate timers. Only game/ reads and writes it.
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
inline int16_t FPS = 0;         // frames drawn in the last complete second
inline int16_t FrameCount = 0;  // frames drawn so far in this second
inline int16_t ShowDebug = 0;   // True (-1): the debug overlay is shown

// --- walking ---
inline RangedArray<WalkZone, 0, 11> WalkZones;  // rows 0..5 by MouseY, 6..11 by MouseX
inline int16_t KeyWalkSpeed = 0;                // the arrow keys' walking speed, 1..3

// Clock readings (TickCount, 64-bit milliseconds) of the last NPC step and
// the last frame-rate count.
inline int64_t LastNPCTick = 0;
inline int64_t LastFPSTick = 0;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kLoopStateStart{FPS,          FrameCount,  ShowDebug,  WalkZones,
                                      KeyWalkSpeed, LastNPCTick, LastFPSTick};

}  // namespace kel
