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

}  // namespace kel
