// Program-wide state of the exploration loop's walking that the world and
// the battle share.
#pragma once

#include <cstdint>

#include "base/run_state.h"

namespace kel {

// --- walking ---
inline int16_t StepCount = 0;     // walking passes since the last reset, 0..6500
inline int16_t WalkSpeed = 0;     // moves per pass of the last walking pass
inline int16_t PlayerFacing = 0;  // 0 down, 4 right, 8 up, 12 left
inline int16_t ShowObjects = 0;   // True (-1) while Tab is held

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kExploreStateStart{StepCount, WalkSpeed, PlayerFacing, ShowObjects};

}  // namespace kel
