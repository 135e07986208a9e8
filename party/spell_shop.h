// The spell teacher: a spell for gold, made known and added to the spell
// order.
#pragma once

#include <cstdint>
#include <string_view>

namespace kel {

// The dialog for spell `spell` (0..29) at a price as the script wrote it
// (`priceText`, quoted) and its value. A spell already known costs nothing;
// too little gold is refused whether or not it is known. A spell number
// outside the table is a failed step and nothing is offered.
void BuySpellDialog(int16_t spell, std::string_view priceText, double priceValue);

inline constexpr std::string_view kSpellTooPoorText =
    "What are you thinking!!! You don't have quite that much gold. Don't you fool feelish, eh "
    "moron?";

}  // namespace kel
