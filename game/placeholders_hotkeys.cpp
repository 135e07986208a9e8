#include "game/placeholders_hotkeys.h"

namespace kel {

void JournalMainOnce() { PlaceholderCalled("JournalMainOnce"); }
void SpellListMainOnce() { PlaceholderCalled("SpellListMainOnce"); }
void OutsideSpells() { PlaceholderCalled("OutsideSpells"); }
void NPCScript(int16_t, int16_t npc) { PlaceholderCalled("NPCScript", npc); }
void ObjectScript(int16_t, int16_t object) { PlaceholderCalled("ObjectScript", object); }

}  // namespace kel
