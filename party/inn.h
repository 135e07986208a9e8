// The inn: a rest for the party, for gold.
#pragma once

#include <string_view>

namespace kel {

// The inn's dialog for a price as the script wrote it (`priceText`, quoted
// in the sentence) and its value (compared with and taken from Gold).
// Equal gold is enough; accepting rests the party.
void InnDialog(std::string_view priceText, double priceValue);

// The message for a party short of gold, shared with the scripts' payments.
inline constexpr std::string_view kTooPoorText =
    "What are you thinking!!!  You don't have quite that much gold.  Don't you fool feelish, eh "
    "moron?";

}  // namespace kel
