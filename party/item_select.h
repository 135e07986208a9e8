// The equipment picker: a scrolling list of the inventory items that fit a
// slot and may be used by the member shown.
#pragma once

#include <cstdint>
#include <vector>

namespace kel {

// The inventory items, in inventory order, whose type is `slotType` or 0
// and whose users admit CurrentChar; empty places add the empty item 0
// when the catalogue's entry 0 fits. A place whose item number is outside
// the catalogue is logged under "ItemSelectWindow" and left out.
std::vector<int16_t> PickerCandidates(int16_t slotType);

// Runs the picker at (x, y) for the slot of item type `slotType` (1..8)
// until a row or Cancel is clicked. Returns the chosen item number (0 for a
// row below the last candidate), or -1 for Cancel. Returns with the button
// still down; the caller waits for its release.
int16_t ItemSelectWindow(int16_t x, int16_t y, int16_t slotType);

}  // namespace kel
