// The item information window drawn over the stat screen.
#pragma once

#include <cstdint>

#include "base/run_state.h"
#include "platform/surface.h"

namespace kel {

// Where the item windows of modes 1, 2 and 3 were last kept on ScreenSave
// (left, top, right, bottom); the stat screen and the picker copy them back
// onto their later frames. Only the party reads and writes them.
inline platform::Rect ItemWinRect1{0, 0, 0, 0};
inline platform::Rect ItemWinRect2{0, 0, 0, 0};
inline platform::Rect ItemWinRect3{0, 0, 0, 0};

// Draws the window of item `itemNo` at (x, y) over the stat picture of
// CurrentChar, with the button strip of `mode` (1 an equipped item, 2 the
// proposed replacement, 3 an inventory item), in two passes so that both
// buffers show it; then keeps its picture on ScreenSave in ItemWinRect1..3.
// Any other mode draws no strip and keeps nothing.
void ItemWindow(int16_t x, int16_t y, int16_t itemNo, int16_t mode);

// Copies the kept window picture `rect` from ScreenSave to (x, y) on the
// back buffer (the stat screen and the picker repeat the windows so).
void RepeatItemWindow(const platform::Rect& rect, int32_t x, int32_t y);

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kItemWindowStart{ItemWinRect1, ItemWinRect2, ItemWinRect3};

}  // namespace kel
