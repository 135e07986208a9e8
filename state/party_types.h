// The party's records: members, their equipment, catalogue items and spells.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

// Fixed-length single-byte text, always exactly N characters: a shorter
// value is padded with blanks, a longer one is cut.
template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kLength = N;

  FixedText() { chars_.fill(' '); }
  FixedText(std::string_view s) { Set(s); }  // NOLINT: assign like a string
  FixedText& operator=(std::string_view s) {
    Set(s);
    return *this;
  }

  void Set(std::string_view s) {
    for (std::size_t i = 0; i < N; ++i) chars_[i] = i < s.size() ? s[i] : ' ';
  }
  // All N characters, padding included.
  std::string Str() const { return std::string(chars_.data(), N); }
  std::string_view View() const { return std::string_view(chars_.data(), N); }
  // Without the trailing blanks.
  std::string Trimmed() const {
    std::size_t n = N;
    while (n > 0 && chars_[n - 1] == ' ') --n;
    return std::string(chars_.data(), n);
  }
  bool operator==(const FixedText&) const = default;

 private:
  std::array<char, N> chars_;
};

// One party member. The effective values, MaxHP, MaxMP, AL and EncWeight
// are derived from the base values and the equipment by CalcStats, and are
// stored in the party stats file as they stand.
struct PartyMember {
  int16_t Str = 0;
  int16_t Agl = 0;
  int16_t Int = 0;
  int16_t Spd = 0;
  int16_t StrEff = 0;
  int16_t AglEff = 0;
  int16_t IntEff = 0;
  int16_t SpdEff = 0;
  int16_t Power = 0;      // battle attack power; at most 10 when loaded
  int16_t SkillRank = 0;  // skills known = SkillRank + 1
  int16_t TP = 0;         // training points
  int16_t HP = 0;         // 0 or less: down
  int16_t MP = 0;
  int16_t MaxHP = 0;
  int16_t MaxMP = 0;
  int16_t AL = 0;         // armour level
  int16_t EncWeight = 0;  // carried weight
  int16_t EXP = 0;        // experience towards the next level
  FixedText<20> Name;
  int16_t BackRow = 0;  // 1 = back row in battle
  int16_t Level = 0;
  bool operator==(const PartyMember&) const = default;
};

// Item types; an equipment slot takes items of one type.
enum ItemType : int16_t {
  kItemEmpty = 0,
  kItemWeapon = 1,
  kItemShield = 2,
  kItemTorso = 3,
  kItemHelmet = 4,
  kItemBoots = 5,
  kItemForearms = 6,
  kItemLegs = 7,
  kItemRing = 8,
  kItemPotion = 9,
};

// One member's equipment: item numbers, 0 = empty. In memory Ring comes
// before Legs; files and loops over the slots take them in type order
// (see kEquipTypeOrder).
struct EquipSet {
  int16_t Weapon = 0;
  int16_t Shield = 0;
  int16_t Torso = 0;
  int16_t Helmet = 0;
  int16_t Boots = 0;
  int16_t Forearms = 0;
  int16_t Ring = 0;
  int16_t Legs = 0;
  bool operator==(const EquipSet&) const = default;
};

// The slots in type order: entry k is the slot of item type k + 1.
inline constexpr std::array<int16_t EquipSet::*, 8> kEquipTypeOrder = {
    &EquipSet::Weapon, &EquipSet::Shield,   &EquipSet::Torso, &EquipSet::Helmet,
    &EquipSet::Boots,  &EquipSet::Forearms, &EquipSet::Legs,  &EquipSet::Ring,
};

// Users: which members may equip an item.
enum ItemUsers : int16_t {
  kUsersAll = 0,
  kUsersWarrior = 1,
  kUsersThief = 2,
  kUsersMage = 3,
  kUsersWarriorThief = 4,
  kUsersWarriorMage = 5,
  kUsersThiefMage = 6,
};

// Whether an item's Users value admits member 1 (mage), 2 (thief) or
// 3 (warrior).
inline bool UsersAdmit(int16_t users, int16_t member) {
  switch (member) {
    case 1: return users == 0 || users == 3 || users == 5 || users == 6;
    case 2: return users == 0 || users == 2 || users == 4 || users == 6;
    case 3: return users == 0 || users == 1 || users == 4 || users == 5;
    default: return false;
  }
}

// One entry of the item catalogue (57 bytes packed in the catalogue file).
struct Item {
  int16_t Type = 0;
  int16_t Damage = 0;
  int16_t Balance = 0;
  int16_t Defense = 0;
  int16_t Encumb = 0;
  int16_t StrMod = 0;
  int16_t AglMod = 0;
  int16_t IntMod = 0;
  int16_t SpdMod = 0;
  int16_t HPMod = 0;
  int16_t MPMod = 0;
  int16_t Users = 0;
  int16_t Spare = 0;  // read and written with the record, used by nothing
  FixedText<25> Name;
  int32_t Price = 0;
  int16_t Ranged = 0;  // True (-1): a ranged weapon
  bool operator==(const Item&) const = default;
};

// One entry of the spell table.
struct Spell {
  int16_t Known = 0;   // 1 = known; any other value = not known
  int16_t Target = 0;  // 0 = not offered in battle, else the battle target kind
  int16_t MPCost = 0;
  FixedText<12> Name;
  bool operator==(const Spell&) const = default;
};

}  // namespace kel
