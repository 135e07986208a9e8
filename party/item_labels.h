// The texts that describe an item on the screens: who may use it, and its
// kind as the shop names it.
#pragma once

#include <cstdint>
#include <string_view>

namespace kel {

// "Users: All" .. "Users: Thief, Mage" for Users 0..6; empty for others.
inline std::string_view UsersLabel(int16_t users) {
  static constexpr std::string_view kLabels[] = {
      "Users: All",         "Users: Warrior",        "Users: Thief",
      "Users: Mage",        "Users: Warrior, Thief", "Users: Warrior, Mage",
      "Users: Thief, Mage",
  };
  return users >= 0 && users <= 6 ? kLabels[users] : std::string_view{};
}

// The shop's label of an item type 1..8 (a torso is "Armor" there); empty
// for the empty item, potions and anything else.
inline std::string_view ShopTypeLabel(int16_t type) {
  static constexpr std::string_view kLabels[] = {"Weapon", "Shield",   "Armor", "Helmet",
                                                 "Boots",  "Forearms", "Legs",  "Ring"};
  return type >= 1 && type <= 8 ? kLabels[type - 1] : std::string_view{};
}

}  // namespace kel
