// Derived statistics and resting.
#pragma once

#include <cstdint>

namespace kel {

// Recomputes member's (1..3) effective values, MaxHP, MaxMP, AL and
// EncWeight from the base values and the equipped items, then clamps them.
void CalcStats(int16_t member);

// Every member back to full HP; the mage also to full MP.
void RestParty();

}  // namespace kel
