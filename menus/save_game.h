// Saving and loading a game: slots 1 to 10 through the slot menu, with a
// description typed for each save; slot 11, the quick slot, directly.
#pragma once

#include <cstdint>
#include <string_view>

namespace kel {

// A slot below 10 (callers pass 0) opens the slot menu and the description
// prompt; 10 or more is used as it is (callers pass 11). Returns 1 when the
// game was saved, 0 when the menu was cancelled or the save failed. A save
// is all or nothing: every file of the slot is written first and only then
// put in place of the old ones, so a failed save leaves the slot's earlier
// save whole (and its description), and the player is told.
int16_t SaveGame(int16_t slot);

// A slot below 10 opens the slot menu. Returns 1 when a game was loaded, 0
// when the menu was cancelled or the slot holds no saved game (then nothing
// changes).
int16_t LoadGame(int16_t slot);

// What the player is shown when a save failed.
inline constexpr std::string_view kNotSavedText = "The game was not saved.";

}  // namespace kel
