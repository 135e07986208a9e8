// The player's spell order.
#pragma once

#include <cstdint>

namespace kel {

// Rebuilds SpellList from the Known flags: the known spells in increasing
// spell number from place 0, every other place -1.
void FixSpellList();

// The first place of SpellList that holds -1, or -1 when there is none.
int16_t SpellFreeSlot();

}  // namespace kel
