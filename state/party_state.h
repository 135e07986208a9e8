// Program-wide state of the party: members, equipment, inventory, the item
// catalogue, the spell table and the player's spell order, and the gold.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"
#include "base/run_state.h"
#include "state/party_types.h"

namespace kel {

inline RangedArray<PartyMember, 0, 2> Party;    // 0 mage, 1 thief, 2 warrior
inline RangedArray<EquipSet, 0, 2> Equipment;   // by Party index
inline RangedArray<int16_t, 0, 39> PartyItems;  // the shared inventory, 0 = empty place
inline RangedArray<Item, 0, 400> Items;         // the item catalogue by item number
inline RangedArray<Spell, 0, 29> Spells;        // the spell table by spell number
inline RangedArray<int16_t, 0, 29> SpellList;   // spell order, -1 = empty place
inline int32_t Gold = 0;
// Each member's skill gauge (Aware, 0..100) kept between battles and saved
// with the game.
inline RangedArray<int16_t, 0, 2> PartyAware;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kPartyStateStart{Party,  Equipment, PartyItems, Items,
                                       Spells, SpellList, Gold,       PartyAware};

}  // namespace kel
