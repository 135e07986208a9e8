// Counts the calls of the stand-ins for screens still to come, through
// their injection point (OnPlaceholderCall), for the exploration loop's
// tests.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/placeholder_state.h"

namespace kel::test {

struct PlaceholderCalls {
  int optionsWindow = 0, gameMenu = 0;
  int saveGame = 0, loadGame = 0, checkBattle = 0, npcScript = 0, objectScript = 0;
  int32_t lastDivisor = 0;
  int16_t lastNPC = -1, lastObject = -1;  // the script asked for last
};
inline PlaceholderCalls Placeholders;

// Clears the counts and starts counting.
inline void CountPlaceholderCalls() {
  Placeholders = {};
  OnPlaceholderCall = [](std::string_view name, int32_t arg) {
    PlaceholderCalls& p = Placeholders;
    if (name == "OptionsWindow") ++p.optionsWindow;
    else if (name == "GameMenu") ++p.gameMenu;
    else if (name == "SaveGame") ++p.saveGame;
    else if (name == "LoadGame") ++p.loadGame;
    else if (name == "CheckBattle") ++p.checkBattle, p.lastDivisor = arg;
    else if (name == "NPCScript") ++p.npcScript, p.lastNPC = static_cast<int16_t>(arg);
    else if (name == "ObjectScript") ++p.objectScript, p.lastObject = static_cast<int16_t>(arg);
  };
}

}  // namespace kel::test
