/*
 * Checks how a party member's derived values follow from the base values and the equipped items,
 * and how a rest refills hit and magic points. A table drives the main test: one body loads a
 * row's catalogue entries, member and equipment into the shared party tables, calls CalcStats,
 * then compares the whole record and the log length with what the row expects. The tables must be
 * filled before the call, because CalcStats is given just a member number. Those numbers start at
 * 1 while the tables are indexed from 0. Separate tests cover the overflow message, members
 * outside the party and RestParty.
 */
#include "party/calc_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "party_fixture.h"
#include "platform/files/guard.h"

namespace kel {

// Readable failures for whole-record comparisons.
void PrintTo(const PartyMember& m, std::ostream* os) {
  *os << "{Str " << m.Str << " Agl " << m.Agl << " Int " << m.Int << " Spd " << m.Spd
      << " | StrEff " << m.StrEff << " AglEff " << m.AglEff << " IntEff " << m.IntEff << " SpdEff "
      << m.SpdEff << " | Power " << m.Power << " SkillRank " << m.SkillRank << " TP " << m.TP
      << " | HP " << m.HP << " MP " << m.MP << " MaxHP " << m.MaxHP << " MaxMP " << m.MaxMP
      << " AL " << m.AL << " Enc " << m.EncWeight << " | EXP " << m.EXP << " Level " << m.Level
      << " BackRow " << m.BackRow << " Name '" << m.Name.Str() << "'}";
}

namespace {

using test::PartyFolder;

// The arguments after the type follow the order of the assignments below, so Mods(8, 0, 0, 6, 0,
// 6, 0, 0, 0) is a type 8 item with StrMod 6 and IntMod 6.
Item Mods(int16_t type, int16_t def, int16_t enc, int16_t str, int16_t agl, int16_t intl,
          int16_t spd, int16_t hp, int16_t mp) {
  Item it;
  it.Type = type;
  it.Defense = def;
  it.Encumb = enc;
  it.StrMod = str;
  it.AglMod = agl;
  it.IntMod = intl;
  it.SpdMod = spd;
  it.HPMod = hp;
  it.MPMod = mp;
  return it;
}

PartyMember Base(int16_t str, int16_t agl, int16_t intl, int16_t spd, int16_t hp, int16_t mp) {
  PartyMember m;
  m.Str = str;
  m.Agl = agl;
  m.Int = intl;
  m.Spd = spd;
  m.HP = hp;
  m.MP = mp;
  // Values CalcStats must not touch, and stale derived values it must replace.
  m.Power = 7;
  m.SkillRank = 2;
  m.TP = 4;
  m.EXP = 321;
  m.Level = 3;
  m.BackRow = 1;
  m.Name = "Tester";
  m.StrEff = m.AglEff = m.IntEff = m.SpdEff = -99;
  m.MaxHP = m.MaxMP = m.AL = m.EncWeight = -99;
  return m;
}

// One table row. The item numbers in equip refer to the entries in items, so a number used in one
// must be set in the other unless a blank or missing entry is intended.
struct Case {
  const char* what;
  int16_t member;  // 1 mage, 2 thief, 3 warrior
  PartyMember before;
  EquipSet equip;
  std::vector<std::pair<int, Item>> items;   // catalogue entries to set
  std::function<void(PartyMember&)> expect;  // applied to `before`
  int logLines;
};

// GoogleTest finds this by argument lookup and prints the row's description on a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Powers of two per slot, so a slot counted twice or not at all shows.
EquipSet EverySlot() {
  EquipSet e;
  e.Weapon = 1;
  e.Shield = 2;
  e.Torso = 3;
  e.Helmet = 4;
  e.Boots = 5;
  e.Forearms = 6;
  e.Legs = 7;
  e.Ring = 8;
  return e;
}

// Goes with EverySlot: item k + 1 sits in slot k + 1 and carries 1 << k in all eight summed
// fields. The full sum is 1 + 2 + ... + 128 = 255; without the ring's 128 it would be 127, and
// with the ring twice 383.
std::vector<std::pair<int, Item>> SlotItems() {
  std::vector<std::pair<int, Item>> v;
  for (int16_t k = 0; k < 8; ++k) {
    int16_t p = static_cast<int16_t>(1 << k);
    v.push_back({k + 1, Mods(static_cast<int16_t>(k + 1), p, p, p, p, p, p, p, p)});
  }
  return v;
}

class CalcStatsCases : public PartyFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(CalcStatsCases, DerivesAndClamps) {
  const Case& c = GetParam();
  for (const auto& [n, it] : c.items) Items(n) = it;
  Party(c.member - 1) = c.before;
  Equipment(c.member - 1) = c.equip;
  // The expectation starts as a copy of the input, so a field that the row's function leaves alone
  // must come out of CalcStats unchanged.
  PartyMember want = c.before;
  c.expect(want);

  CalcStats(c.member);

  EXPECT_EQ(Party(c.member - 1), want);
  EXPECT_EQ(static_cast<int>(LogLines().size()), c.logLines);
}

const Case kCases[] = {
    {"nothing equipped counts entry 0 in every slot",
     3,
     Base(10, 10, 10, 10, 5, 0),
     EquipSet{},
     {{0, Mods(0, 1, 2, 1, -1, 2, 3, 1, 1)}},
     [](PartyMember& m) {
       // All eight slots hold item number 0, so its AglMod of -1 counts eight times: 10 - 8 = 2.
       m.AglEff = 10 - 8;
       m.AL = 8;
       m.EncWeight = 16;
       m.MaxHP = 20 + 8;
       m.IntEff = 10 + 16;
       m.MaxMP = 8;  // the warrior: MPMod only
       m.SpdEff = 10 + 24;
       m.StrEff = 10 + 8;
     },
     0},
    {"each slot's modifiers are summed once (mage)", 1, Base(10, 11, 12, 13, 5, 3), EverySlot(),
     SlotItems(),
     [](PartyMember& m) {
       m.StrEff = 10 + 255;
       m.AglEff = 11 + 255;
       m.IntEff = 12 + 255;
       m.SpdEff = 13 + 255;
       m.AL = 255;
       m.EncWeight = 255;
       m.MaxHP = 20 + 255;
       // Twice the base Int plus the MPMod sum: 2 * 12 + 255 = 279. The mage is the member whose
       // Int counts here.
       m.MaxMP = 24 + 255;
     },
     0},
    {"the thief's MaxMP is the MPMod sum alone", 2, Base(10, 10, 30, 10, 5, 7), EverySlot(),
     SlotItems(),
     [](PartyMember& m) {
       m.StrEff = m.AglEff = m.SpdEff = 10 + 255;
       m.IntEff = 30 + 255;
       m.AL = m.EncWeight = 255;
       m.MaxHP = 20 + 255;
       // Int 30 would add 60 if the mage's rule were applied to the thief.
       m.MaxMP = 255;
     },
     0},
    {"without MPMod items the warrior has MaxMP 0, MP stays",
     3,
     Base(10, 10, 30, 10, 5, 7),
     EquipSet{},
     {},
     [](PartyMember& m) {
       m.StrEff = m.AglEff = m.SpdEff = 10;
       m.IntEff = 30;
       m.AL = m.EncWeight = 0;
       m.MaxHP = 20;
       m.MaxMP = 0;
     },
     0},
    {"StrMod and IntMod do not reach MaxHP and MaxMP",
     1,
     Base(10, 10, 10, 10, 5, 5),
     EquipSet{.Ring = 1},
     {{1, Mods(8, 0, 0, 6, 0, 6, 0, 0, 0)}},
     [](PartyMember& m) {
       m.StrEff = 16;
       m.IntEff = 16;
       m.AglEff = m.SpdEff = 10;
       m.AL = m.EncWeight = 0;
       // Twice the base Str of 10. Taking StrEff, which is 16, would give 32; the same holds for
       // MaxMP and IntEff below.
       m.MaxHP = 20;
       m.MaxMP = 20;
     },
     0},
    {"HPMod -100 on Str 10: MaxHP 1 and HP down to it",
     3,
     Base(10, 10, 10, 10, 15, 0),
     EquipSet{.Torso = 1},
     {{1, Mods(3, 0, 0, 0, 0, 0, 0, -100, 0)}},
     [](PartyMember& m) {
       m.StrEff = m.AglEff = m.IntEff = m.SpdEff = 10;
       m.AL = m.EncWeight = 0;
       m.MaxMP = 0;
       // 2 * 10 - 100 = -80 is raised to 1, the floor for MaxHP, and HP then falls from 15 to that
       // new maximum.
       m.MaxHP = 1;
       m.HP = 1;
     },
     0},
    {"HP above MaxHP is cut, MP above a lower MaxMP is kept",
     1,
     Base(10, 10, 10, 10, 99, 99),
     EquipSet{},
     {},
     [](PartyMember& m) {
       m.StrEff = m.AglEff = m.IntEff = m.SpdEff = 10;
       m.AL = m.EncWeight = 0;
       m.MaxHP = 20;
       m.HP = 20;
       m.MaxMP = 20;  // MP stays 99
     },
     0},
    {"negative totals: AL stays negative, the others stop at 0",
     1,
     Base(3, 3, 3, 3, 2, 0),
     EquipSet{.Weapon = 1, .Ring = 2},
     {{1, Mods(1, -4, -6, -5, -5, -5, -5, -3, -20)}, {2, Mods(8, -1, 0, 0, 0, 0, 0, 0, 0)}},
     [](PartyMember& m) {
       // The two Defense values add up to -4 - 1 = -5 and are not clamped. StrEff, by contrast,
       // would be 3 - 5 = -2 and becomes 0.
       m.AL = -5;
       m.EncWeight = 0;
       m.StrEff = m.AglEff = m.IntEff = m.SpdEff = 0;
       m.MaxHP = 3;  // 6 - 3
       m.MaxMP = 0;  // 6 - 20
     },
     0},
    {"an overflow skips only its own addition",
     3,
     Base(10, 10, 10, 10, 5, 0),
     EquipSet{.Weapon = 1, .Shield = 2, .Ring = 3},
     {{1, Mods(1, 0, 0, 32000, 0, 0, 0, 0, 0)},
      {2, Mods(2, 0, 0, 1000, 0, 0, 0, 0, 0)},
      {3, Mods(8, 0, 0, 5, 0, 0, 0, 0, 0)}},
     [](PartyMember& m) {
       // 10 + 32000 = 32010 fits in int16_t, 33010 would pass 32767, and the ring's 5 is still
       // added after the skipped step, giving 32015.
       m.StrEff = 10 + 32000 + 5;  // the shield's 1000 would overflow
       m.AglEff = m.IntEff = m.SpdEff = 10;
       m.AL = m.EncWeight = 0;
       m.MaxHP = 20;
       m.MaxMP = 0;
     },
     1},
    {"an item number outside the catalogue skips that slot only",
     2,
     Base(10, 10, 10, 10, 5, 0),
     EquipSet{.Weapon = 1, .Legs = 401},
     {{1, Mods(1, 2, 3, 1, 1, 1, 1, 4, 0)}},
     [](PartyMember& m) {
       // The weapon's +1 still arrives although the legs slot names an entry that cannot be read.
       m.StrEff = m.AglEff = m.IntEff = m.SpdEff = 11;
       m.AL = 2;
       m.EncWeight = 3;
       m.MaxHP = 24;
       m.MaxMP = 0;
     },
     // one failed addition in each of the eight sums: eight equal lines,
     // of which a repeating line's bound goes into the log
     std::min(8, kMaxRepeats)},
};

INSTANTIATE_TEST_SUITE_P(Table, CalcStatsCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the index is used instead of the description. Inserting a
                           // row renumbers the ones after it.
                           return "case" + std::to_string(i.index);
                         });

// 1 + 32767 is one more than int16_t can hold, so the addition is dropped and StrEff keeps the
// base value.
TEST_F(PartyFolder, CalcStatsOverflowIsLoggedUnderItsName) {
  Items(1) = Mods(1, 0, 0, 32767, 0, 0, 0, 0, 0);
  Party(0).Str = 1;
  Equipment(0).Weapon = 1;
  CalcStats(1);
  EXPECT_EQ(Party(0).StrEff, 1);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0], "CalcStats,  6, Overflow");
}

TEST_F(PartyFolder, CalcStatsOnAMemberOutsideThePartyChangesNothing) {
  Party(0) = Base(10, 10, 10, 10, 5, 0);
  const auto before = Party.raw();
  CalcStats(0);
  CalcStats(4);
  EXPECT_EQ(Party.raw(), before);
  // Without this check the loop below would pass on an empty log. The number of lines is left
  // open; only their text is fixed.
  ASSERT_FALSE(LogLines().empty());
  for (const auto& l : LogLines()) EXPECT_EQ(l, "CalcStats,  9, Subscript out of range");
}

TEST_F(PartyFolder, RestPartyRestoresHitPointsAndOnlyTheMagesMagic) {
  // Each member gets different maxima, so a value copied from the wrong member would show. The HP
  // values below cover wounded, zero and negative.
  for (int m = 0; m < 3; ++m) {
    Party(m).MaxHP = static_cast<int16_t>(30 + m);
    Party(m).MaxMP = static_cast<int16_t>(40 + m);
    Party(m).MP = 3;
  }
  Party(0).HP = 12;
  Party(1).HP = 0;
  Party(2).HP = -5;

  RestParty();

  EXPECT_EQ(Party(0).HP, 30);
  EXPECT_EQ(Party(1).HP, 31);
  EXPECT_EQ(Party(2).HP, 32);
  EXPECT_EQ(Party(0).MP, 40);
  EXPECT_EQ(Party(1).MP, 3);
  EXPECT_EQ(Party(2).MP, 3);
  EXPECT_TRUE(LogLines().empty());
}

}  // namespace
}  // namespace kel
