/*
 * Rearranges the 40 shared inventory places by swapping contents, so closing gaps and equipping
 * lose no item; only TakeFirstFromInventory overwrites a place.
 */
#include "party/inventory.h"

#include <utility>

#include "state/party_state.h"

namespace kel {

void CompactPartyItems() {
  for (long i = 0; i <= 39; ++i) {
    if (PartyItems(i) != 0) continue;
    // The scan goes on after the first hit: for [A, 0, B, C] place 1 takes B, then C, and B lands
    // in C's old place.
    for (long j = i; j <= 39; ++j) {
      if (PartyItems(j) != 0) std::swap(PartyItems(i), PartyItems(j));
    }
  }
}

void EquipFromInventory(int16_t member, int16_t chosen, int16_t slotType) {
  EquipSet& set = Equipment(static_cast<long>(member) - 1);
  const int16_t type = Items(chosen).Type;
  const int16_t slot = type == kItemEmpty ? slotType : type;
  if (slot < kItemWeapon || slot > kItemRing) return;
  int16_t& equipped = set.*kEquipTypeOrder[static_cast<size_t>(slot - 1)];
  for (long i = 0; i <= 39; ++i) {
    // A second place holding the chosen item swaps it with itself, as the slot already has it.
    if (PartyItems(i) == chosen) std::swap(PartyItems(i), equipped);
  }
}

void TakeFirstFromInventory(int16_t item) {
  for (long i = 0; i <= 39; ++i) {
    if (PartyItems(i) == item) {
      PartyItems(i) = 0;
      return;
    }
  }
}

}  // namespace kel
