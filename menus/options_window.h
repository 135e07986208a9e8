// The options window over the stat screen: game speed and difficulty with
// their minus and plus buttons, the mouse-speed row (a dash, nothing to
// change), and the strip with Save, Load and Close.
#pragma once

#include <cstdint>

namespace kel {

// (X, Y) is the window's top left; the stat screen opens it at (250, 100).
// Returns when Close is clicked and released.
void OptionsWindow(int16_t X, int16_t Y);

enum class OptionsButton : int16_t {
  None,
  SpeedMinus,
  SpeedPlus,
  DifficultyMinus,
  DifficultyPlus,
  MouseMinus,
  MousePlus,
  Save,
  Load,
  Close,
};

// The button of a left press at (x, y) with the window at (X, Y); all
// ranges inclusive. Minus x X+190..X+205, plus X+208..X+223 on the rows
// Y+28..Y+43, Y+62..Y+77, Y+96..Y+111; the strip's row Y+153..Y+176 with
// Save X+41..X+102, Load X+106..X+167, Close X+171..X+231.
OptionsButton OptionsButtonAt(int16_t X, int16_t Y, int16_t x, int16_t y);

}  // namespace kel
