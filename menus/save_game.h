// Saving and loading a game: slots 1 to 10 through the slot menu, with a
// description typed for each save; slot 11, the quick slot, directly.
#pragma once

#include <cstdint>
#include <string_view>

namespace kel {

// A slot below 10 (callers pass 0) opens the slot menu and the description
// prompt; 10 or more is used as it is (callers pass 11). Returns 1 when the
// game was saved, 0 when the menu was cancelled or the save failed. A save
// is all or nothing: every file of the slot is written into a new folder
// that then takes the slot folder's place in one step (platform/files/
// file_set.h), so a failed or interrupted save leaves the slot's earlier
// save whole (and its description), and the player is told. The
// description file is written after the slot.
int16_t SaveGame(int16_t slot);

// A slot below 10 opens the slot menu. Returns 1 when a game was loaded, 0
// when the menu was cancelled, the slot holds no saved game, or the slot is
// damaged (a file missing, ending early, or with a number field that holds
// no number): every file is read and checked before anything changes, so
// then nothing changes; a damaged slot is logged and the player told.
int16_t LoadGame(int16_t slot);

// What the player is shown when a save failed, or a load.
inline constexpr std::string_view kNotSavedText = "The game was not saved.";
inline constexpr std::string_view kNotLoadedText = "The game could not be loaded.";

}  // namespace kel
