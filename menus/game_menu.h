// The game menu of the Esc key: Save Game, Load Game, View Keyboard
// Commands, Quit Game and Resume Game over a frozen picture of the screen,
// and its keyboard-help page.
#pragma once

#include <cstdint>

namespace kel {

void GameMenu();

// The keyboard-help page over ScreenSave; a click closes it once the
// buttons are up again.
void KeyHelp();

// The row whose box is outlined with the cursor at (x, y): 0..4 when
// 210 < x < 420 and 163 < y < 244, or 263 < y < 284 (5, and 6 at y 283);
// -1 for none. The row is (y - 163) / 20 rounded down.
int16_t GameMenuOutlineRow(int16_t x, int16_t y);

// The choice of a left click at (x, y): (y - 163) / 20 rounded down (0..6)
// when 210 < x < 420 and 163 < y < 284, otherwise 4 (nothing).
int16_t GameMenuChoiceAt(int16_t x, int16_t y);

}  // namespace kel
