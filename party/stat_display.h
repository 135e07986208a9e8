// The stat screen's drawing shared with the item windows and the options
// window: the member's picture, statistics text and equipment icons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kel {

// Copies the whole stat picture of member 1..3 onto the back buffer; any
// other member copies nothing. Raises when the picture is missing.
void CopyStatSheet(int16_t member);

// Draws the statistics text of member 1..3 onto the back buffer in the
// current font and colour. A line whose value cannot be computed (the
// carried-weight line with StrEff 0, an overflowing damage product) is
// logged under "StatDisplay" and not drawn; the other lines are.
void StatDisplay(int16_t member);

// Draws the eight equipment icons of member 1..3 (the object picture with
// each slot's item number, colour 0 transparent).
void StatPItems(int16_t member);

// The load line's quotient: EncWeight / (StrEff / 4) rounded down, exact in
// 32 bits for every 16-bit pair. StrEff 0 raises DivisionByZero.
int32_t EncQuotient(int16_t encWeight, int16_t strEff);

}  // namespace kel
