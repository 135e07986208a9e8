#include "game/placeholders_hotkeys.h"

namespace kel {

void OptionsWindow(int16_t, int16_t) { ++Placeholders.optionsWindow; }
void JournalMainOnce() { ++Placeholders.journal; }
void SpellListMainOnce() { ++Placeholders.spellList; }
void GameMenu() { ++Placeholders.gameMenu; }
void OutsideSpells() { ++Placeholders.outsideSpells; }
int16_t SaveGame(int16_t) {
  ++Placeholders.saveGame;
  return 0;
}
int16_t LoadGame(int16_t) {
  ++Placeholders.loadGame;
  return 0;
}
void NPCScript(int16_t, int16_t npc) {
  ++Placeholders.npcScript;
  Placeholders.lastNPC = npc;
}
void ObjectScript(int16_t, int16_t object) {
  ++Placeholders.objectScript;
  Placeholders.lastObject = object;
}

}  // namespace kel
