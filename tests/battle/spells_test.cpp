// The mage's battle spells: every row of the effect table, the spell list's
// rows and scrolling, the target picker by kind, and a whole cast through
// the spell command.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;

class Spells_ : public BattleTest {
 protected:
  // Four monsters (0..2 front row, 3 back row), the mage with 40 MP and
  // every spell costing 3.
  void SetUp() override {
    BattleTest::SetUp();
    for (int16_t n = 0; n <= 29; ++n) {
      Spells(n).Known = 1;
      Spells(n).Target = 2;
      Spells(n).MPCost = 3;
      Spells(n).Name = "Spell" + std::to_string(n);
      SpellList(n) = -1;
    }
    Party(0).IntEff = 50;
    Table(4);
  }
  int16_t Mage() const { return static_cast<int16_t>(BattlerCount - 3); }
  std::vector<int16_t> Amounts() const {
    std::vector<int16_t> out;
    for (int16_t i = 0; i < BattlerCount; ++i) out.push_back(DamageResults(i));
    return out;
  }
};

TEST_F(Spells_, DamageRowsReachTheirTargets) {
  struct Case {
    int16_t spell, target;
    std::vector<int16_t> amounts;  // monsters 0..3, then the party
    int16_t mode, result;
  };
  // I = 50; monster 1 is dead and reached by nothing.
  const Case cases[] = {
      {0, 0, {31, 0, 0, 0, 0, 0, 0}, 2, 1},   {1, 1, {25, 0, 25, 0, 0, 0, 0}, 2, 1},
      {2, 0, {0, 0, 0, 62, 0, 0, 0}, 2, 1},   {3, 1, {62, 0, 62, 62, 0, 0, 0}, 2, 1},
      {4, 3, {0, 0, 0, 78, 0, 0, 0}, 5, 1},   {5, 1, {100, 0, 100, 0, 0, 0, 0}, 5, 1},
      {6, 1, {25, 0, 25, 25, 0, 0, 0}, 5, 1}, {7, 1, {100, 0, 100, 100, 0, 0, 0}, 5, 1},
      {11, 0, {0, 0, 0, 150, 0, 0, 0}, 2, 1}, {14, 1, {150, 0, 150, 150, 0, 0, 0}, 5, 1},
      {19, 2, {0, 0, 100, 0, 0, 0, 0}, 5, 1}, {27, 2, {0, 0, 150, 0, 0, 0, 0}, 5, 1},
      {28, 0, {200, 0, 0, 0, 0, 0, 0}, 5, 1}, {29, 0, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell);
    Table(4);
    Battlers(1).Alive = 0;
    Battlers(1).Stats.HP = 0;
    DamageResults.Fill(0);
    SpellFxMode = 0;
    EXPECT_EQ(SpellEffects(c.spell, c.target), c.result);
    EXPECT_EQ(Amounts(), c.amounts);
    EXPECT_EQ(SpellFxMode, c.mode);
    EXPECT_EQ(Battlers(Mage()).Stats.MP, c.result == 1 ? 37 : 40);  // charged once on success
  }
}

TEST_F(Spells_, ARowWithNobodyLeftCostsNothing) {
  Battlers(3).Alive = 0;
  EXPECT_EQ(SpellEffects(2, 0), 0);
  EXPECT_EQ(Battlers(Mage()).Stats.MP, 40);
  EXPECT_EQ(DamageResults(3), 0);
}

TEST_F(Spells_, LoweringSpellsStopAtThreeQuartersOfTheValue) {
  Party(0).IntEff = 100;
  Battlers(0).Stats.Agl = 20;    // bound 15
  Battlers(0).Stats.Power = 10;  // bound 7
  Battlers(0).Stats.SpdEff = 9;  // bound 6
  SpellEffects(8, 0);
  EXPECT_EQ(Battlers(0).Mods[0], -12);
  SpellEffects(8, 0);
  EXPECT_EQ(Battlers(0).Mods[0], -15);
  SpellEffects(9, 0);
  EXPECT_EQ(Battlers(0).Mods[2], -7);
  for (int n = 0; n < 5; ++n) SpellEffects(13, 0);
  EXPECT_EQ(Battlers(0).Mods[1], -6);  // the monster still fills its gauge
  EXPECT_GT(Battlers(0).Stats.SpdEff + Battlers(0).Mods[1], 0);
  EXPECT_EQ(SpellFxMode, 0);
  EXPECT_EQ(Amounts(), std::vector<int16_t>(7, 0));
}

TEST_F(Spells_, HoldsAreSetAndMemberBonusesAdd) {
  Battlers(0).Mods[4] = 9;
  Battlers(2).Mods[4] = 2;
  SpellEffects(10, 0);
  EXPECT_EQ(Battlers(0).Mods[4], 6);
  SpellEffects(12, 1);
  for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(Battlers(i).Mods[4], 6);
  const int16_t w = static_cast<int16_t>(BattlerCount - 1);
  for (int n = 0; n < 2; ++n) {
    SpellEffects(15, w);
    SpellEffects(16, w);
    SpellEffects(17, w);
    SpellEffects(18, w);
  }
  EXPECT_EQ(Battlers(w).Mods, (std::array<int16_t, 5>{12, 6, 12, 12, 0}));  // 2 x 50/8, 2 x 50/16
  EXPECT_EQ(Battlers(Mage()).Stats.MP, 40 - 10 * 3);
}

TEST_F(Spells_, HealsAreCappedAndRevivesChangeTheRecord) {
  const int16_t m = Mage(), t = static_cast<int16_t>(m + 1), w = static_cast<int16_t>(m + 2);
  struct Case {
    int16_t intEff, spell, amount;
  };
  const Case cases[] = {{50, 21, 20},  {200, 21, 50},  {50, 22, 50}, {400, 22, 150},
                        {50, 23, 100}, {400, 23, 350}, {50, 24, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell);
    Party(0).IntEff = c.intEff;
    Battlers(t).Stats.HP = 5;
    DamageResults.Fill(0);
    EXPECT_EQ(SpellEffects(c.spell, t), 1);
    EXPECT_EQ(DamageResults(t), c.amount);
    EXPECT_EQ(SpellFxMode, 3);
  }
  // Spell 20: every living member, at most 300; the dead get nothing.
  Party(0).IntEff = 350;
  Battlers(w).Alive = 0;
  DamageResults.Fill(0);
  SpellEffects(20, 10);
  EXPECT_EQ(DamageResults(m), 300);
  EXPECT_EQ(DamageResults(t), 300);
  EXPECT_EQ(DamageResults(w), 0);
  DamageDisplay(DamageResults, SpellFxMode);
  EXPECT_EQ(Battlers(t).Stats.HP, 50);  // the display caps at MaxHP
  // Revives: a quarter (rounded down) or all.
  Battlers(w).Downed = 1;
  Battlers(w).Stats.HP = 0;
  Battlers(w).Stats.MaxHP = 7;
  EXPECT_EQ(SpellEffects(25, w), 1);
  EXPECT_EQ(Battlers(w).Alive, 1);
  EXPECT_EQ(Battlers(w).Downed, 0);
  EXPECT_EQ(Battlers(w).Stats.HP, 1);
  Battlers(w).Alive = 0;
  EXPECT_EQ(SpellEffects(26, w), 1);
  EXPECT_EQ(Battlers(w).Stats.HP, 7);
  EXPECT_EQ(Amounts(), std::vector<int16_t>(7, 0));
}

TEST_F(Spells_, AnOverflowingAmountIsLoggedAndDealsNothing) {
  Party(0).IntEff = 410;  // 410 x 80 is past 32767
  EXPECT_EQ(SpellEffects(28, 0), 1);
  EXPECT_EQ(DamageResults(0), 0);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("SpellEffects", 0), 0u) << lines[0];
}

TEST_F(Spells_, TheDeadAreMarkedAndTheCastWaits) {
  Battlers(2).Stats.HP = 0;  // left below 1 by an earlier blow
  const int64_t t = backend.Now();
  SpellEffects(17, Mage());
  EXPECT_EQ(Battlers(2).Alive, 0);
  EXPECT_GE(backend.Now() - t, 250);
}

class SpellList_ : public Spells_ {
 protected:
  // The rows of the last frame drawn, with their colours.
  std::vector<std::pair<std::string, int>> Rows() const {
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& t : backend.Frames().back().texts) {
      if (t.x == 15 && (t.y - 15) % 15 == 0) rows.push_back({t.text, t.colour});
    }
    return rows;
  }
};

TEST_F(SpellList_, RowsSkipEmptyUnknownAndNonBattleSpells) {
  SpellList(0) = -1;
  SpellList(1) = 4;
  SpellList(2) = 7;
  Spells(7).Target = 0;  // not offered in battle
  SpellList(3) = 8;
  Spells(8).Known = 0;
  SpellList(4) = 9;
  Spells(9).MPCost = 41;  // more than the mage has
  SpellList(5) = 21;
  PlayClicks({{300, 300, 1}});
  EXPECT_EQ(SpellWindow(0, 0), -1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::pair<std::string, int>{"Spell4      ", 15}));
  EXPECT_EQ(rows[1], (std::pair<std::string, int>{"Spell9      ", 7}));
  EXPECT_EQ(rows[2], (std::pair<std::string, int>{"Spell21     ", 15}));
  EXPECT_EQ(MouseButton, 0);
}

TEST_F(SpellList_, TheCastLooksTheNameUpPastEmptyPlaces) {
  SpellList(0) = -1;
  SpellList(3) = 12;
  SpellList(7) = 5;
  SpellList(9) = 9;
  Spells(9).MPCost = 41;
  // Row 1 (Spell5), cast; the first click on the unaffordable row 2 and its
  // cast do nothing.
  PlayClicks({{100, 45}, {200, 160}, {100, 30}, {200, 160}});
  EXPECT_EQ(SpellWindow(0, 0), 5);
  PlayClicks({{100, 100}, {200, 160}, {100, 13}, {200, 160}});  // an empty row, then the top row
  EXPECT_EQ(SpellWindow(0, 0), 12);
}

// The list window (piece 6) is the item picker's too, whose button there
// cancels; the spell list shows its own cast button over it, a picture from
// elsewhere on the window sheet, and the rest of the window as it is.
TEST_F(SpellList_, TheCastButtonIsItsOwnPictureOverTheSharedWindow) {
  WindowSheet->BltColorFill(platform::Rect{0, 0, 800, 480}, 41);
  WinRects(6) = SpriteRect{0, 200, 245, 390, 1, 0};
  WindowSheet->BltColorFill(platform::Rect{0, 200, 245, 390}, 40);
  PlayClicks({{400, 400, 1}});
  EXPECT_EQ(SpellWindow(0, 0), -1);
  const platform::Surface* f = backend.LastFrame();
  ASSERT_NE(f, nullptr);
  for (int y = 153; y <= 176; ++y)
    for (int x = 171; x <= 231; ++x) ASSERT_EQ(f->At(x, y), 41) << x << ", " << y;
  EXPECT_EQ(f->At(170, 165), 40);  // the window left of the button
  EXPECT_EQ(f->At(240, 185), 40);  // and below and right of it
  EXPECT_EQ(f->At(120, 100), 40);  // the rows
}

TEST_F(SpellList_, TheArrowsScrollOnePlaceAStepWithinBounds) {
  for (int16_t p = 0; p <= 29; ++p) SpellList(p) = p;
  Spells(2).Target = 0;  // position 2: a step past it leaves the view's top as it was
  auto top = [&] { return Rows().front().first; };
  PlayClicks({{228, 15}, {300, 300, 1}});  // up at the top: nothing
  SpellWindow(0, 0);
  EXPECT_EQ(top(), "Spell0      ");
  PlayClicks({{228, 120}, {228, 120}, {300, 300, 1}});
  SpellWindow(0, 0);
  EXPECT_EQ(top(), "Spell3      ");
  std::vector<Click> downs(40, Click{228, 120});
  downs.push_back({300, 300, 1});
  PlayClicks(downs);
  SpellWindow(0, 0);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 6u);  // scanning stops at the first position 24 (list place 23)
  EXPECT_EQ(rows.front().first, "Spell23     ");
  EXPECT_EQ(rows.back().first, "Spell28     ");
  // The window opens again at the top; a click on the arrow column between
  // the arrows goes to the cast button's test, with the top row highlighted.
  PlayClicks({{225, 160}});
  EXPECT_EQ(SpellWindow(0, 0), 0);
}

class Picker : public Spells_ {};

TEST_F(Picker, TargetsByKind) {
  const int16_t m = Mage(), t = static_cast<int16_t>(m + 1), w = static_cast<int16_t>(m + 2);
  Battlers(t).Stats.HP = 10;
  Battlers(w).Alive = 0;
  Battlers(w).Downed = 1;
  Battlers(w).Stats.HP = 0;
  struct Case {
    int16_t spell, kind;
    std::vector<Click> clicks;
    int16_t reached;  // the battler the spell shows an amount on
  };
  const Case cases[] = {
      // A heal: the mage is at full health, so only the thief qualifies.
      {21, 1, {{100, 400}, {300, 420}, {200, 480 - 1}}, t},
      {21, 6, {{200, 383}, {200, 384}}, t},
      {0, 2, {{50, 200}, {176, 266}}, 1},  // a monster's cell, left/top edge in
      {0, 2, {{175, 361}}, 0},             // bottom right corner of monster 0
      {1, 3, {{367, 300}}, 0},             // the front row: 0 (and 1, 2)
      {2, 4, {{368, 200}, {80, 170}}, 3},  // the back row
      {3, 5, {{79, 300}, {80, 362}, {367, 361}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spell * 10 + c.kind);
    Spells(c.spell).Target = c.kind;
    DamageResults.Fill(0);
    std::vector<Click> clicks = c.clicks;
    PlayClicks(clicks);
    EXPECT_EQ(BattleSpells(c.spell), 1);
    EXPECT_GT(DamageResults(c.reached), 0);
    EXPECT_EQ(MouseButton, 0);
  }
  // Kind 3 and 4 reach the whole row, 5 every monster.
  EXPECT_EQ(Amounts(), (std::vector<int16_t>{31 * 2, 31 * 2, 31 * 2, 31 * 2, 0, 0, 0}));
}

TEST_F(Picker, RevivesOnlyTheDownAndTheRightButtonCancels) {
  const int16_t w = static_cast<int16_t>(Mage() + 2);
  Spells(25).Target = 1;
  PlayClicks({{300, 420}, {100, 420}, {100, 420, 1}});  // the warrior is alive: nothing
  EXPECT_EQ(BattleSpells(25), 0);
  EXPECT_EQ(Battlers(Mage()).Stats.MP, 40);
  Battlers(w).Alive = 0;
  Battlers(w).Stats.HP = 0;
  PlayClicks({{300, 420}});
  EXPECT_EQ(BattleSpells(25), 1);
  EXPECT_EQ(Battlers(w).Stats.HP, 12);
  // A kind with no picker: nothing can be chosen.
  Spells(4).Target = 7;
  PlayClicks({{100, 200}, {100, 200, 1}});
  EXPECT_EQ(BattleSpells(4), 0);
}

TEST_F(Picker, TheSpellCommandCastsAndTheDisplayApplies) {
  SpellList(0) = 4;
  Spells(4).Target = 2;
  // Cancelled in the picker: the window comes again; cancelled there: back
  // to the panel. Then cast for real on monster 3 (back row).
  PlayClicks({{200, 160}, {100, 200, 1}, {300, 300, 1}});
  EXPECT_EQ(CarryOutCommand(Mage(), 7), CommandResult::kNotNow);
  EXPECT_EQ(Battlers(Mage()).Stats.MP, 40);
  PlayClicks({{200, 160}, {100, 200}});
  Battlers(3).Stats.HP = 70;
  EXPECT_EQ(CarryOutCommand(Mage(), 7), CommandResult::kDone);
  EXPECT_EQ(Battlers(3).Alive, 0);  // 78 dealt
  EXPECT_EQ(Battlers(Mage()).Stats.MP, 37);
  EXPECT_EQ(Amounts(), std::vector<int16_t>(7, 0));  // shown and cleared
  // The thief has no spell command.
  EXPECT_EQ(CarryOutCommand(static_cast<int16_t>(Mage() + 1), 7), CommandResult::kNotNow);
}

}  // namespace
}  // namespace kel
