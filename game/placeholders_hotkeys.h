// Stand-ins for the screens and services that the exploration loop's hot
// keys, walking and map loading call and that later work provides: the
// journal, spell list, healing spells and the NPC and object scripts. Each
// does the narrowest harmless thing (nothing, or "cancelled") and is
// replaced, not grown, when its real procedure arrives.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/placeholder_state.h"

namespace kel {

// --- screens opened by hot keys ---
void JournalMainOnce();                       // a new journal, JournalMain, released
void SpellListMainOnce();                     // a new spell list, SpellMain, released
void OutsideSpells();

// --- scripts started by a right click ---
void NPCScript(int16_t map, int16_t npc);
void ObjectScript(int16_t map, int16_t object);

}  // namespace kel
