// The options window that the stat screen's options button opens: a panel
// over the stat screen for the game speed and the difficulty, with save,
// load and close.
#pragma once

#include <cstdint>

namespace kel {

// Runs the panel with its top left at (x, y); the stat screen passes
// (250, 100).
void OptionsWindow(int16_t x, int16_t y);

}  // namespace kel
