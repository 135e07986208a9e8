// Potions drunk on the stat screen, by their exact names.
#include "party/potions.h"

#include <gtest/gtest.h>

#include "party_fixture.h"
#include "state/party_state.h"

namespace kel {
namespace {

class Potions : public test::PartyFolder {};

// Each case gives the whole member before and after, so a potion that touches a field it should
// not fails as well.
TEST_F(Potions, EachPotionOnItsEdgeValues) {
  struct Case {
    const char* name;
    int16_t member;
    PartyMember before;
    PartyMember after;
  };
  // The four attributes start at different values, 10 to 13, so raising the wrong one shows. Each
  // is paired with its Eff value, as a potion has to raise both.
  auto m = [](int16_t hp, int16_t maxHP, int16_t mp = 0, int16_t maxMP = 0) {
    PartyMember p;
    p.HP = hp, p.MaxHP = maxHP, p.MP = mp, p.MaxMP = maxMP;
    p.Str = p.StrEff = 10, p.Agl = p.AglEff = 11, p.Int = p.IntEff = 12, p.Spd = p.SpdEff = 13;
    return p;
  };
  // Takes the member by value and returns the changed copy, so a case lists only what differs from
  // the plain result.
  auto with = [](PartyMember p, auto change) {
    change(p);
    return p;
  };
  // Magic Elixir gives a quarter of MaxMP rounded down, but at least 50, and stops at MaxMP: 300
  // gives 75, 203 gives 50, 204 gives 51. Strength Up also adds 2 to HP and MaxHP, even for a
  // member at 0 HP. Intelligence Up adds 2 to MP and MaxMP for member 1 only.
  const Case cases[] = {
      {"Health Elixir", 3, m(10, 25), m(22, 25)},
      {"Health Elixir", 3, m(20, 25), m(25, 25)},
      {"Health Elixir", 3, m(0, 25), m(0, 25)},
      {"Health Elixir", 3, m(1, 1), m(1, 1)},
      {"Magic Elixir", 1, m(5, 10, 0, 100), m(5, 10, 50, 100)},
      {"Magic Elixir", 1, m(5, 10, 0, 300), m(5, 10, 75, 300)},
      {"Magic Elixir", 1, m(5, 10, 0, 203), m(5, 10, 50, 203)},  // k = 50: still 50
      {"Magic Elixir", 1, m(5, 10, 0, 204), m(5, 10, 51, 204)},  // k = 51
      {"Magic Elixir", 1, m(5, 10, 280, 300), m(5, 10, 300, 300)},
      {"Magic Elixir", 1, m(0, 10, 0, 100), m(0, 10, 0, 100)},  // the mage is down
      {"Magic Elixir", 2, m(5, 10, 0, 100), m(5, 10, 0, 100)},  // the thief
      {"Life Elixir", 2, m(-3, 20), m(1, 20)},
      {"Life Elixir", 2, m(0, 20), m(1, 20)},
      {"Life Elixir", 2, m(4, 20), m(4, 20)},
      {"Strength Up", 3, m(0, 20), with(m(2, 22), [](PartyMember& p) { p.Str = p.StrEff = 11; })},
      {"Agility Up", 3, m(5, 20), with(m(5, 20), [](PartyMember& p) { p.Agl = p.AglEff = 12; })},
      {"Intelligence Up", 1, m(5, 20, 3, 30),
       with(m(5, 20, 5, 32), [](PartyMember& p) { p.Int = p.IntEff = 13; })},
      {"Intelligence Up", 2, m(5, 20, 3, 30),
       with(m(5, 20, 3, 30), [](PartyMember& p) { p.Int = p.IntEff = 13; })},
      {"Speed Up", 2, m(5, 20), with(m(5, 20), [](PartyMember& p) { p.Spd = p.SpdEff = 14; })},
      {"health elixir", 3, m(10, 25), m(10, 25)},   // another letter case: nothing
      {"Health Elixir ", 3, m(10, 25), m(10, 25)},  // a trailing blank: nothing
      {"Water", 3, m(10, 25), m(10, 25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " on member " << c.member);
    Party.Fill(PartyMember{});
    // UsePotion counts members from 1 and the table from 0.
    Party(c.member - 1) = c.before;
    UsePotion(c.member, c.name);
    EXPECT_EQ(Party(c.member - 1), c.after);
    for (int16_t other = 1; other <= 3; ++other) {
      if (other != c.member) {
        EXPECT_EQ(Party(other - 1), PartyMember{}) << other;
      }
    }
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(Potions, AnOverflowSkipsOnlyItsOwnAddition) {
  // 32767 is the largest 16-bit value. Of the four additions, those to Str and MaxHP overflow and
  // are skipped with a log line each, while StrEff goes from 5 to 6 and HP from 3 to 5.
  Party(2).Str = 32767;
  Party(2).StrEff = 5;
  Party(2).MaxHP = 32767;
  Party(2).HP = 3;
  UsePotion(3, "Strength Up");
  EXPECT_EQ(Party(2).Str, 32767);
  EXPECT_EQ(Party(2).StrEff, 6);
  EXPECT_EQ(Party(2).MaxHP, 32767);
  EXPECT_EQ(Party(2).HP, 5);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"UsePotion,  6, Overflow", "UsePotion,  6, Overflow"}));
  UsePotion(0, "Speed Up");  // no such member: logged, nothing else
  // Two more lines on top of the two overflows above.
  EXPECT_EQ(LogLines().size(), 4u);
}

}  // namespace
}  // namespace kel
