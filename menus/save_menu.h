// The slot menu: ten slot buttons with their descriptions over the slot
// menu's picture, a title for loading or saving, and a right click to go
// back.
#pragma once

#include <cstdint>

namespace kel {

// Mode 1 for saving, 0 for loading. Returns the slot clicked, 1..10, or 0
// when the right button went back. Acts on the press; no release wait.
int16_t SaveMenu(int16_t mode);

// The slot whose button holds the cursor (x 150..170, y 100 + 30 (i - 1)
// .. 120 + 30 (i - 1), all inclusive), or 0.
int16_t SlotUnderCursor(int16_t x, int16_t y);

}  // namespace kel
