// Program-wide state of the world shared by several layers: the number of
// the current map. The map itself in memory is the world's
// (world/map_state.h).
#pragma once

#include <cstdint>

#include "base/run_state.h"

namespace kel {

inline int16_t MapNo = 0;  // the current map, 0..499

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kWorldStateStart{MapNo};

}  // namespace kel
