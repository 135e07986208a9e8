// Stand-ins for the screens and services that the exploration loop's hot
// keys, walking and map loading call and that later work provides: the game
// menu, journal, spell list, healing spells, quick save and load. Each does the narrowest harmless thing (nothing,
// or "cancelled") and is replaced, not grown, when its real procedure
// arrives.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/placeholder_state.h"

namespace kel {

// --- screens opened by hot keys ---
void JournalMainOnce();                       // a new journal, JournalMain, released
void SpellListMainOnce();                     // a new spell list, SpellMain, released
void GameMenu();
void OutsideSpells();
int16_t SaveGame(int16_t slot);               // 0: nothing saved
int16_t LoadGame(int16_t slot);               // 0: nothing loaded


}  // namespace kel
