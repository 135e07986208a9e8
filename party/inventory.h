// The stat screen's changes to the shared inventory: closing its gaps and
// exchanging an item with an equipment slot.
#pragma once

#include <cstdint>

namespace kel {

// Moves the items of PartyItems to the front by the stat screen's exchange
// rule: for each empty place, every later item in turn is exchanged with it.
// The items end up at the front but not in their old order ([A, 0, B, C]
// becomes [A, C, B, 0]).
void CompactPartyItems();

// Equips `chosen` on member 1..3: its type's slot (type 1..8), or the slot
// of `slotType` for an item of type 0; any other type changes nothing. Every
// inventory place holding the chosen item, in increasing order, exchanges
// its content with that slot, so the first of them receives the item taken
// off. Raises when the member or the item number is outside its range.
void EquipFromInventory(int16_t member, int16_t chosen, int16_t slotType);

// Empties the first inventory place that holds `item`; none: no change.
void TakeFirstFromInventory(int16_t item);

}  // namespace kel
