#include "game/placeholders_hotkeys.h"

namespace kel {

void JournalMainOnce() { PlaceholderCalled("JournalMainOnce"); }
void SpellListMainOnce() { PlaceholderCalled("SpellListMainOnce"); }
void OutsideSpells() { PlaceholderCalled("OutsideSpells"); }

}  // namespace kel
