// The full-screen backdrop surface: the battle screen's backdrop and the
// slot menu's picture. Whoever draws next loads its own picture into it;
// it stays after the screen that loaded it closes.
#pragma once

#include "base/run_state.h"
#include "platform/surface.h"

namespace kel {

inline platform::SurfacePtr Background;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kBackdropStateStart{Background};

}  // namespace kel
