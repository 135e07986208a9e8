#include "game/placeholders_hotkeys.h"

namespace kel {

void JournalMainOnce() { ++Placeholders.journal; }
void SpellListMainOnce() { ++Placeholders.spellList; }
void OutsideSpells() { ++Placeholders.outsideSpells; }
void NPCScript(int16_t, int16_t npc) {
  ++Placeholders.npcScript;
  Placeholders.lastNPC = npc;
}
void ObjectScript(int16_t, int16_t object) {
  ++Placeholders.objectScript;
  Placeholders.lastObject = object;
}

}  // namespace kel
