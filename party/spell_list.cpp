/*
 * Keeps the list of known spells packed at its front, with -1 marking free places.
 */
#include "party/spell_list.h"

#include "state/party_state.h"

namespace kel {

void FixSpellList() {
  int16_t k = 0;
  for (int16_t j = 0; j < 30; ++j) {
    // k never passes j, so clearing place j cannot wipe a spell already packed.
    SpellList(j) = -1;
    if (Spells(j).Known == 1) {
      SpellList(k) = j;
      ++k;
    }
  }
}

int16_t SpellFreeSlot() {
  for (int16_t i = 0; i < 30; ++i) {
    if (SpellList(i) == -1) return i;
  }
  return -1;
}

}  // namespace kel
