// The C key: the mage casts the healing spells 21..26 on the party while
// walking the map.
#pragma once

#include <cstdint>

namespace kel {

// The first and last spell that can be cast outside battle.
inline constexpr int16_t kFirstOutsideSpell = 21;
inline constexpr int16_t kLastOutsideSpell = 26;

// Whether the mage can cast `spell` now: known and affordable.
bool OutsideCastable(int16_t spell);

// Casts healing spell 21..26 on Party index `target`: the effect when the
// target is in the state the spell acts on, HP capped at MaxHP, and the
// mage pays the spell's MP in every case.
void CastOutside(int16_t spell, int16_t target);

// The spell window, then the target window, until a right press.
void OutsideSpells();

}  // namespace kel
