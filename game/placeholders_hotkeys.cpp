#include "game/placeholders_hotkeys.h"

namespace kel {

void JournalMainOnce() { PlaceholderCalled("JournalMainOnce"); }
void SpellListMainOnce() { PlaceholderCalled("SpellListMainOnce"); }
void GameMenu() { PlaceholderCalled("GameMenu"); }
void OutsideSpells() { PlaceholderCalled("OutsideSpells"); }
int16_t SaveGame(int16_t slot) {
  PlaceholderCalled("SaveGame", slot);
  return 0;
}
int16_t LoadGame(int16_t slot) {
  PlaceholderCalled("LoadGame", slot);
  return 0;
}
void OptionsWindow(int16_t x, int16_t) { PlaceholderCalled("OptionsWindow", x); }
void NPCScript(int16_t, int16_t npc) { PlaceholderCalled("NPCScript", npc); }
void ObjectScript(int16_t, int16_t object) { PlaceholderCalled("ObjectScript", object); }

}  // namespace kel
