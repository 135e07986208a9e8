// The preferences file and the closing screen.
#pragma once

#include <array>
#include <cstdint>

#include "base/run_state.h"

namespace kel {

// The second word of the preferences file, kept to be written back. Only
// the menus read and write it.
inline int16_t PrefsSpare = 0;

// Reads ShotNo and PrefsSpare from \data\Prefs.dat (a missing file is
// created empty; a value the file does not hold reads as 0).
void LoadPrefs();
// Writes ShotNo and PrefsSpare to \data\Prefs.dat. The new file is written
// beside the old one and renamed over it, so a failed write keeps the old.
void SavePrefs();
// Saves the preferences, shows the closing screen until Esc, Enter, Space
// or a mouse button, and releases the display and input devices.
void GameDone();

struct ClosingLine {
  int16_t y;
  uint8_t colour;  // palette entry
  const char* text;
};
// The closing screen's lines, each drawn at x 10.
extern const std::array<ClosingLine, 11> kClosingLines;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kPrefsStart{PrefsSpare};

}  // namespace kel
