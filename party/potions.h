// Drinking a potion outside battle.
#pragma once

#include <cstdint>
#include <string_view>

namespace kel {

// Applies the potion named `potionName` (the item's Name without its
// trailing blanks, compared exactly) to member 1..3. Unknown names do
// nothing. The caller has already taken the potion from the inventory.
void UsePotion(int16_t member, std::string_view potionName);

}  // namespace kel
