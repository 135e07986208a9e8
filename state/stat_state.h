// Program-wide state of the stat screen that the exploration loop shares.
#pragma once

#include <cstdint>

#include "base/run_state.h"

namespace kel {

// 1 = the stat screen was left only to be opened again for another member
// (the exploration loop then calls it again); cleared on entry.
inline int16_t StatAgain = 0;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kStatStateStart{StatAgain};

}  // namespace kel
