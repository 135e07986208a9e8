// The actors' drawing's own state: the party leader's walking phase. Only
// the world reads and writes it.
#pragma once

#include <cstdint>

#include "base/run_state.h"

namespace kel {

// The leader's walking phase, 0 up to just over 15, advanced by WalkSpeed / 3
// per drawn frame while walking. Counted exactly in thirds (a float summing
// 1/3 drifts), so the step shown, floor(phase / 4), changes every 12 frames
// at WalkSpeed 1 and every 4 at WalkSpeed 3.
struct WalkPhase {
  int32_t Thirds = 0;
  float Value() const { return static_cast<float>(Thirds) / 3.0f; }
  int16_t Step() const { return static_cast<int16_t>(Thirds / 12); }  // floor(phase / 4)
};
inline WalkPhase WalkAnim;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kActorsStateStart{WalkAnim};

}  // namespace kel
