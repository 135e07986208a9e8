// Stand-ins for the screens and services that the exploration loop's hot
// keys, walking and map loading call and that later work provides: the game
// menu, journal, spell list, healing spells, encounter check, quick save
// and load, the NPC and object scripts. (The stat screen's options window
// has its stand-in in menus/.) Each does the narrowest harmless thing
// (nothing, or "cancelled") and is replaced, not grown, when its real
// procedure arrives.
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

// --- the stat screen's options window ---
void OptionsWindow(int16_t x, int16_t y);     // closes at once, changes nothing

// --- scripts started by a right click ---
void NPCScript(int16_t map, int16_t npc);
void ObjectScript(int16_t map, int16_t object);

}  // namespace kel
