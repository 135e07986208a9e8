// Counts the calls of the stand-ins for screens still to come, through
// their injection point (OnPlaceholderCall), for the exploration loop's
// tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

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
    const std::pair<std::string_view, int*> counters[] = {
        {"OptionsWindow", &p.optionsWindow}, {"GameMenu", &p.gameMenu},
        {"SaveGame", &p.saveGame},           {"LoadGame", &p.loadGame},
        {"CheckBattle", &p.checkBattle},     {"NPCScript", &p.npcScript},
        {"ObjectScript", &p.objectScript},
    };
    for (const auto& [called, count] : counters) {
      if (name == called) ++*count;
    }
    if (name == "CheckBattle") p.lastDivisor = arg;
    if (name == "NPCScript") p.lastNPC = static_cast<int16_t>(arg);
    if (name == "ObjectScript") p.lastObject = static_cast<int16_t>(arg);
  };
}

}  // namespace kel::test
