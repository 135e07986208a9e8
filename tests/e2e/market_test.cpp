// The market on map 20 in a whole session on the demo world: both shops,
// the inn, a trainer and the spell teacher, reached by walking there and
// right-clicking, then the C and L keys.
#include <gtest/gtest.h>

#include "session_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

class Market : public test::Session {};

TEST_F(Market, BuySellSleepTrainLearnThenHealAndReorder) {
  session::Result r = RunFile("market.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  EXPECT_TRUE(DrewStart("Buying with 500 Gold."));
  EXPECT_TRUE(DrewStart("Buy Padded Vest?"));
  EXPECT_TRUE(DrewStart("Sold!"));
  EXPECT_TRUE(DrewStart("Selling with 495 Gold."));
  // The armourer (kind 10) lists rings only after the first sale.
  std::vector<int64_t> sellRows = DrawnAt("Selling with");
  std::vector<int64_t> rings = DrawnAt("Ring of Wisdom");
  ASSERT_FALSE(sellRows.empty());
  ASSERT_FALSE(rings.empty());
  EXPECT_GT(rings.front(), sellRows.front());
  EXPECT_TRUE(DrewStart("Mind the straw hat, it bites."));
  EXPECT_TRUE(DrewStart("Buy Iron Dagger?"));
  EXPECT_TRUE(DrewStart("Take a rest for 25 gold?"));
  EXPECT_TRUE(DrewStart("I can train your strength for 100 gold"));
  EXPECT_TRUE(DrewStart("Ah! You found Cure."));
  EXPECT_TRUE(DrewStart("You bought a spell."));
  // 500 - 5 (vest) + 1 (the vest sold) - 30 (dagger) + 6 (an elixir sold)
  // - 25 (the inn) - 100 (strength) - 150 (Cure).
  EXPECT_EQ(Gold, 197);
  // The inn rested everyone; the mage trained strength: +2, MaxHP and HP +4.
  EXPECT_EQ(Party(0).Str, 10);
  EXPECT_EQ(Party(0).MaxHP, 20);
  EXPECT_EQ(Party(0).HP, 20);
  EXPECT_EQ(Party(1).HP, Party(1).MaxHP);
  EXPECT_EQ(Party(2).HP, Party(2).MaxHP);
  EXPECT_EQ(Party(0).TP, 2);
  EXPECT_EQ(Spells(22).Known, 1);
  // The dagger bought sits in the inventory; Cure was added to the order,
  // and L swapped the first two.
  bool dagger = false;
  for (int16_t n : PartyItems) dagger |= n == 110;
  EXPECT_TRUE(dagger);
  EXPECT_EQ(SpellList(0), 22);
  EXPECT_EQ(SpellList(1), 21);
  for (const char* shot :
       {"market.png", "shop_buy.png", "shop_panel.png", "shop_sell.png", "inn.png", "trainer.png",
        "spell_shop.png", "heal.png", "spell_list.png"}) {
    EXPECT_TRUE(dir.Exists(shot)) << shot;
  }
}

}  // namespace
}  // namespace kel
