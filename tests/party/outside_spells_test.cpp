#include "party/outside_spells.h"

#include <gtest/gtest.h>

#include "party/kel_spell_list.h"
#include "screen_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

void HealingSpells() {
  const char* names[] = {"Heal", "Cure", "Mend", "Restore", "Revive", "Resurrect"};
  const int16_t costs[] = {4, 10, 18, 30, 25, 45};
  for (int i = 0; i < 6; ++i) {
    Spells(21 + i).Name = names[i];
    Spells(21 + i).MPCost = costs[i];
    Spells(21 + i).Known = 1;
  }
}

TEST(CastOutside, FormulasAndBounds) {
  struct Case {
    const char* what;
    int16_t spell;
    int16_t intEff;
    int16_t hp, maxHP;
    int16_t hpAfter;
  } cases[] = {
      {"21 with IntEff 30 heals 12", 21, 30, 10, 100, 22},
      {"21 with IntEff 200 heals the cap of 50", 21, 200, 10, 100, 60},
      {"21 with IntEff 2 heals 0", 21, 2, 10, 100, 10},
      {"22 with IntEff 100 heals 100", 22, 100, 10, 200, 110},
      {"22 caps at 150", 22, 400, 10, 500, 160},
      {"23 with IntEff 100 heals 200", 23, 100, 10, 500, 210},
      {"23 caps at 350", 23, 1000, 10, 500, 360},
      {"never above MaxHP", 23, 100, 90, 100, 100},
      {"24 fills", 24, 5, 1, 80, 80},
      {"21 on a member who is down: nothing", 21, 100, 0, 100, 0},
      {"24 on a member who is down: nothing", 24, 100, -3, 100, -3},
      {"25 revives MaxHP 30 to 7", 25, 5, 0, 30, 7},
      {"25 with MaxHP 3 leaves 0", 25, 5, -2, 3, 0},
      {"25 on a living member: nothing", 25, 5, 4, 30, 4},
      {"26 revives to full", 26, 5, -9, 44, 44},
      {"26 on a living member: nothing", 26, 5, 1, 44, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ClearPartyState();
    HealingSpells();
    Party(0).IntEff = c.intEff;
    Party(0).MP = 100;
    Party(1).HP = c.hp;
    Party(1).MaxHP = c.maxHP;
    CastOutside(c.spell, 1);
    EXPECT_EQ(Party(1).HP, c.hpAfter);
    EXPECT_EQ(Party(0).MP, 100 - Spells(c.spell).MPCost);  // paid with or without effect
  }
}

class OutsideTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    HealingSpells();
    for (int m = 0; m < 3; ++m) {
      Party(m).Name = m == 0 ? "Zuziv" : m == 1 ? "Syven" : "Xatar";
      Party(m).MaxHP = 40;
      Party(m).HP = 10;
    }
    Party(0).IntEff = 30;  // spell 21 heals 12
    Party(0).MP = 9;
    Party(0).MaxMP = 30;
  }
  // The colour the last frame that drew `text` drew it in.
  int ColourOf(const std::string& text) const {
    int colour = -1;
    for (const auto& t : backend.AllTexts())
      if (t.text == text) colour = t.colour;
    return colour;
  }
};

TEST_F(OutsideTest, MageDownShowsNothing) {
  Party(0).HP = 0;
  OutsideSpells();
  EXPECT_EQ(backend.Flips(), 0);
}

TEST_F(OutsideTest, HealTwiceInARowThenTheWindowClosesWhenUnaffordable) {
  Spells(22).Known = 0;
  int64_t t = Click(200, 300, 190);  // row 1: Cure, not known: no target window
  t = Click(t + 200, 300, 170);      // row 0: Heal (4 MP of 9)
  t = Click(t + 200, 300, 205);      // the thief (row 1)
  t = Click(t + 200, 300, 245);      // the warrior (row 2); 1 MP left
  t = Click(t + 200, 300, 170);      // back in the spell window: Heal now greyed
  Click(t + 200, 300, 170, 1, 300);  // a right press ends it, held
  OutsideSpells();
  EXPECT_EQ(Party(1).HP, 22);
  EXPECT_EQ(Party(2).HP, 22);
  EXPECT_EQ(Party(0).MP, 1);
  EXPECT_EQ(MouseButton, 0);  // it waited for the release
  EXPECT_GE(backend.Now(), t + 520);
  EXPECT_TRUE(Drew("HP: 22/40"));
  EXPECT_TRUE(Drew("HP: 10/40   MP: 5/30"));
  EXPECT_TRUE(Drew("Heal        "));
  EXPECT_EQ(ColourOf("Cure        "), 7);  // unknown: greyed
  EXPECT_EQ(ColourOf("Heal        "), 7);  // at the end unaffordable
  EXPECT_EQ(ColourOf("Resurrect   "), 7);
  EXPECT_EQ(CursorNo, 7);
  EXPECT_EQ(Log(), "");
}

TEST_F(OutsideTest, AWrongStateTargetCostsMPAndNothingElse) {
  Party(1).HP = 0;
  Party(0).MP = 30;
  int64_t t = Click(200, 300, 170);  // Heal
  t = Click(t + 200, 300, 205);      // on the fallen thief
  t = Click(t + 200, 450, 300);      // a left press outside: back to the spells
  Click(t + 200, 300, 170, 1);
  OutsideSpells();
  EXPECT_EQ(Party(1).HP, 0);
  EXPECT_EQ(Party(0).MP, 26);
}

class SpellListTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (int16_t s = 0; s < 30; ++s) {
      Spells(s).Name = "Spell " + std::to_string(s);
      Spells(s).MPCost = s;
    }
  }
  // A left press at (x, y) handled by one SpellLogic pass.
  void Press(KelSpellList& l, int16_t x, int16_t y) {
    MouseX = x;
    MouseY = y;
    MouseButton = 1;
    l.SpellLogic();
  }
};

TEST_F(SpellListTest, ChooseRowsTwoFiveSevenThenSwap) {
  for (int16_t i = 0; i < 8; ++i) SpellList(i) = static_cast<int16_t>(10 + i);
  KelSpellList l;
  l.CountRows();
  EXPECT_EQ(l.Count, 8);
  Press(l, 400, 415);  // Swap with nothing chosen: nothing
  Press(l, 100, 10 + 15 * 2 + 1);
  Press(l, 400, 415);  // one chosen: nothing
  EXPECT_EQ(SpellList(2), 12);
  Press(l, 100, 10 + 15 * 5 + 7);
  Press(l, 310, 10 + 15 * 7 + 14);
  EXPECT_EQ(l.Sel1, 5);
  EXPECT_EQ(l.Sel2, 7);
  Press(l, 460, 430);  // Swap
  EXPECT_EQ(SpellList(5), 17);
  EXPECT_EQ(SpellList(7), 15);
  EXPECT_EQ(SpellList(2), 12);
  EXPECT_EQ(l.Sel1, 5);        // the choices stay
  Press(l, 100, 10);           // y 10 is above the rows: nothing
  Press(l, 100, 10 + 15 * 8);  // below the last row: nothing
  EXPECT_EQ(l.Sel2, 7);
  EXPECT_EQ(l.ExitList, 0);
  Press(l, 470, 400);
  EXPECT_EQ(l.ExitList, -1);

  // Hover follows the cursor over the rows without a button, and stays.
  MouseButton = 0;
  MouseX = 200;
  MouseY = 10 + 15 * 3 + 3;
  l.SpellLogic();
  EXPECT_EQ(l.Hover, 3);
  MouseX = 600;
  l.SpellLogic();
  EXPECT_EQ(l.Hover, 3);
}

TEST_F(SpellListTest, InvalidEntriesGetNoRowAndSwapMovesTheRightPlaces) {
  SpellList(0) = 21;
  SpellList(1) = -1;  // a gap
  SpellList(2) = 35;  // outside the table
  SpellList(3) = 4;
  KelSpellList l;
  l.CountRows();
  EXPECT_EQ(l.Count, 2);
  Press(l, 100, 11);
  Press(l, 100, 26);
  Press(l, 420, 410);
  EXPECT_EQ(SpellList(0), 4);
  EXPECT_EQ(SpellList(3), 21);
  EXPECT_EQ(SpellList(1), -1);
  EXPECT_EQ(SpellList(2), 35);
}

TEST_F(SpellListTest, TheScreenRunsUntilExitAndShowsRowsAndButtons) {
  SpellList(0) = 21;
  SpellList(1) = 3;
  SpellList(5) = 99;
  int64_t t = Click(200, 100, 12);
  t = Click(t + 200, 100, 27);
  t = Click(t + 200, 430, 410);  // Swap
  Click(t + 200, 500, 415);      // Exit
  KelSpellList l;
  l.SpellMain();
  EXPECT_EQ(SpellList(0), 3);
  EXPECT_EQ(SpellList(1), 21);
  EXPECT_EQ(SpellList(5), 99);
  EXPECT_TRUE(Drew("Spell 21         MP: 21"));
  EXPECT_TRUE(Drew("Swap"));
  EXPECT_TRUE(Drew("Exit"));
  EXPECT_EQ(MouseMinX, 48);
  EXPECT_EQ(MouseMaxY, 432);
  EXPECT_EQ(CursorNo, 7);
  EXPECT_EQ(Log(), "");
}

TEST_F(SpellListTest, NoKnownSpellsShowsOnlyTheButtons) {
  Click(200, 500, 415);
  KelSpellList l;
  l.SpellMain();
  for (const auto& tx : backend.AllTexts())
    EXPECT_TRUE(tx.text == "Swap" || tx.text == "Exit") << tx.text;
}

TEST_F(SpellListTest, AFailureEndsTheToolAndStillRestoresTheRange) {
  SpellList(0) = 1;
  BackBuffer.reset();  // the first frame fails
  KelSpellList l;
  EXPECT_THROW(l.SpellMain(), KelError);
  EXPECT_EQ(MouseMinX, 48);
  EXPECT_EQ(MouseMaxX, 592);
}

}  // namespace
}  // namespace kel
