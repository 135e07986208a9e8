// Program-wide state of the stat screen and its item windows.
#pragma once

#include <cstdint>

#include "base/run_state.h"
#include "platform/surface.h"

namespace kel {

// 1 = the stat screen was left only to be opened again for another member
// (the exploration loop then calls it again); cleared on entry.
inline int16_t StatAgain = 0;

// Where the item windows of modes 1, 2 and 3 were last kept on ScreenSave
// (left, top, right, bottom); the stat screen and the picker copy them back
// onto their later frames.
inline platform::Rect ItemWinRect1{0, 0, 0, 0};
inline platform::Rect ItemWinRect2{0, 0, 0, 0};
inline platform::Rect ItemWinRect3{0, 0, 0, 0};

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kStatStateStart{StatAgain, ItemWinRect1, ItemWinRect2, ItemWinRect3};

}  // namespace kel
