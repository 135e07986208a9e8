// Stand-ins for the screens and services that the exploration loop's hot
// keys, walking and map loading call and that later work provides: the game
// menu, stat screen, journal, spell list, healing spells, encounter check,
// quick save and load, the NPC and object scripts. Each does the narrowest harmless thing (nothing, or
// "cancelled") and is replaced, not grown, when its real procedure arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/run_state.h"

namespace kel {

// Told of every stand-in call: its name and its number argument (member,
// slot, divisor, NPC or object; 0 for none). Nothing in the game listens;
// the exploration loop's tests count the calls through it.
inline std::function<void(std::string_view name, int32_t arg)> OnPlaceholderCall;
inline void PlaceholderCalled(std::string_view name, int32_t arg = 0) {
  if (OnPlaceholderCall) OnPlaceholderCall(name, arg);
}

// --- screens opened by hot keys ---
void StatScreen(int16_t member);              // leaves StatAgain 0
inline int16_t StatAgain = 0;
void JournalMainOnce();                       // a new journal, JournalMain, released
void SpellListMainOnce();                     // a new spell list, SpellMain, released
void GameMenu();
void OutsideSpells();
int16_t SaveGame(int16_t slot);               // 0: nothing saved
int16_t LoadGame(int16_t slot);               // 0: nothing loaded

// --- encounters ---
void CheckBattle(int16_t map, int32_t divisor);

// --- scripts started by a right click ---
void NPCScript(int16_t map, int16_t npc);
void ObjectScript(int16_t map, int16_t object);

inline const RunStart kPlaceholderStart{OnPlaceholderCall, StatAgain};

}  // namespace kel
