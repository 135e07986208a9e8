// The battle frame, the damage display and the command panel, read from
// the headless text record and the frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;

// Screen checks compare exact text and exact pixel positions. `FrameTexts` has to flip after
// composing, because the backend's text record is read from finished frames, and it returns a copy
// that stays valid when more frames follow.
class BattleScreen : public BattleTest {
 protected:
  // The texts drawn in the frame `RefreshScreen` composes now.
  std::vector<platform::DrawnText> FrameTexts() {
    RefreshScreen();
    Flip();
    return backend.Frames().back().texts;
  }
  static bool Has(const std::vector<platform::DrawnText>& texts, int32_t x, int32_t y,
                  const std::string& s) {
    return std::any_of(texts.begin(), texts.end(), [&](const platform::DrawnText& t) {
      return t.x == x && t.y == y && t.text == s;
    });
  }
  static bool HasText(const std::vector<platform::DrawnText>& texts, const std::string& s) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const platform::DrawnText& t) { return t.text == s; });
  }
};

// Lines are 13 pixels apart and a new member starts 20 below the last line. Only the mage has an
// MP line, so that block is one line longer. Awareness is cut, not rounded (37.9 shows 37), and a
// negative MP is shown as it is.
TEST_F(BattleScreen, PartyPanelAndMonsterList) {
  Table(2);
  Battlers(2).Stats.HP = 35;
  Battlers(2).Stats.MP = -3;
  Battlers(2).Aware = 37.9;
  Battlers(3).Stats.HP = 0;
  Battlers(0).Stats.Name = "  Slime";
  auto texts = FrameTexts();
  EXPECT_TRUE(Has(texts, 470, 15, "Mage"));
  EXPECT_TRUE(Has(texts, 470, 28, "HP:  35/50"));
  EXPECT_TRUE(Has(texts, 470, 41, "MP: -3/40"));
  EXPECT_TRUE(Has(texts, 470, 54, "Aware:  37%"));
  EXPECT_TRUE(Has(texts, 470, 74, "Thief"));
  EXPECT_TRUE(Has(texts, 470, 87, "HP:  0/50"));
  EXPECT_TRUE(Has(texts, 470, 100, "Aware:  0%"));
  EXPECT_TRUE(Has(texts, 470, 120, "Warrior"));
  EXPECT_TRUE(Has(texts, 470, 133, "HP:  50/50"));
  EXPECT_TRUE(Has(texts, 470, 146, "Aware:  0%"));
  EXPECT_TRUE(Has(texts, 470, 370, "Slime             "));  // without its leading blanks
  EXPECT_TRUE(Has(texts, 470, 385, "Monster1            "));
  // A dead monster leaves its line empty; the lines below stay.
  Battlers(0).Alive = 0;
  texts = FrameTexts();
  EXPECT_FALSE(HasText(texts, "Slime             "));
  EXPECT_TRUE(Has(texts, 470, 385, "Monster1            "));
}

TEST_F(BattleScreen, HealthBars) {
  Table(3);
  // A full bar is 43 pixels wide, and 10 of 20 HP gives 21.5, drawn as 22: 581..602 are lit.
  Battlers(0).Stats.HP = 10;  // half: 581 + 21.5, halves to even: 603, exclusive
  Battlers(1).Stats.HP = -4;  // below 0: an empty bar
  // A maximum of 0 must give an empty bar too, and not a division by zero.
  Battlers(2).Stats.MaxHP = 0;
  RefreshScreen();
  // The pixels are read from the back buffer straight after composing, with no flip in between.
  const platform::Surface& bb = *BackBuffer;
  EXPECT_EQ(bb.At(581, 375), 70);
  EXPECT_EQ(bb.At(602, 380), 70);
  EXPECT_NE(bb.At(603, 377), 70);
  EXPECT_NE(bb.At(581, 381), 70);
  EXPECT_NE(bb.At(585, 392), 70);
  EXPECT_NE(bb.At(585, 407), 70);
}

TEST_F(BattleScreen, DamageDisplayShowsThenApplies) {
  Table(2);
  Battlers(2).Stats.HP = 5;
  DamageResults(0) = 27;  // a monster to -7
  DamageResults(1) = -1;  // a miss
  DamageResults(2) = 5;   // a member to exactly 0
  DamageResults(3) = 9;
  int16_t mode = 1;
  const int64_t start = backend.Now();
  // Taken before the call, this count is also the index of the first frame the display adds.
  const size_t frames = backend.Frames().size();
  DamageDisplay(DamageResults, mode);
  EXPECT_EQ(backend.Frames().size() - frames, 9u);  // eight frames and the extra flip
  EXPECT_GE(backend.Now() - start, 400);
  EXPECT_EQ(Battlers(0).Stats.HP, -7);
  EXPECT_EQ(Battlers(0).Alive, 0);
  // `Downed` is set for party members only; a slain monster just stops being alive.
  EXPECT_EQ(Battlers(0).Downed, 0);
  EXPECT_EQ(Battlers(1).Stats.HP, 20);
  EXPECT_EQ(Battlers(2).Stats.HP, 0);
  EXPECT_EQ(Battlers(2).Alive, 0);
  EXPECT_EQ(Battlers(2).Downed, 1);
  EXPECT_EQ(Battlers(3).Stats.HP, 41);
  EXPECT_EQ(mode, 0);
  // The amounts are cleared after use, or the next display would apply them a second time.
  for (int i = 0; i <= 8; ++i) EXPECT_EQ(DamageResults(i), 0);
  // The numbers rise 6 pixels a frame from 42 below; shadow in colour 0.
  const auto& first = backend.Frames()[frames].texts;
  const auto& last = backend.Frames()[frames + 7].texts;
  // A two-digit amount (" 27", three characters) starts 12 left of 96c + 128.
  EXPECT_TRUE(Has(first, 116, 96 + 200 + 42, "27"));
  // Seven steps of 6 pixels bring the number from 338 up to 296. The shadow is at 116 and the
  // number itself one pixel right and down, at 117, 297.
  EXPECT_TRUE(Has(last, 116, 96 + 200, "27"));
  EXPECT_TRUE(Has(last, 117, 96 + 201, "27"));
  // Text starts 4 pixels left of the column's centre for each character: five characters in column
  // 1 give 96 + 128 - 20 = 204.
  EXPECT_TRUE(Has(last, 96 + 108, 296, "Miss!"));
  EXPECT_TRUE(Has(last, 96 * 1 + 129 - 8, 2 * 96 + 201, "9"));
  auto shadow = std::find_if(last.begin(), last.end(), [](auto& t) { return t.x == 116; });
  ASSERT_NE(shadow, last.end());
  EXPECT_EQ(shadow->colour, 0);
}

// Mode 3 adds the amounts instead of taking them off, up to the maximum: 45 + 30 stops at 60. A
// downed member gains HP but stays down, so HP above 0 does not prove that a battler is alive.
TEST_F(BattleScreen, HealingNeverRevives) {
  Table(1);
  PartyMember& s = Battlers(1).Stats;
  s.HP = 45;
  s.MaxHP = 60;
  Battlers(2).Stats.HP = 0;
  Battlers(2).Alive = 0;
  Battlers(2).Downed = 1;
  DamageResults(1) = 30;
  DamageResults(2) = 10;
  SpellFxMode = 3;
  DamageDisplay(DamageResults, SpellFxMode);
  EXPECT_EQ(s.HP, 60);
  EXPECT_EQ(Battlers(2).Stats.HP, 10);
  EXPECT_EQ(Battlers(2).Alive, 0);
  EXPECT_EQ(Battlers(2).Downed, 1);
  EXPECT_EQ(SpellFxMode, 0);
}

// Cells are 96 pixel squares from (80, 170), numbered 1..3 in the upper row and 4..6 in the lower.
// Commands are bands 40 pixels high from y 193 in two columns, odd numbers left and even right,
// with x 543..546 between them giving nothing.
TEST(PanelHitTables, CellsAndCommandBands) {
  struct Case {
    int32_t x, y;
    int16_t cell, cmd;
  } cases[] = {
      {80, 170, 1, 0},   {175, 265, 1, 0},  {176, 170, 2, 0},  {367, 361, 6, 0},  {368, 300, 0, 0},
      {80, 266, 4, 0},   {79, 200, 0, 0},   {100, 169, 0, 0},  {100, 362, 0, 0},  {463, 193, 0, 7},
      {542, 232, 0, 7},  {547, 193, 0, 8},  {630, 232, 0, 8},  {543, 200, 0, 0},  {500, 233, 0, 9},
      {600, 272, 0, 10}, {500, 273, 0, 11}, {600, 312, 0, 12}, {500, 352, 0, 13}, {630, 313, 0, 14},
      {631, 320, 0, 0},  {500, 192, 0, 0},  {500, 353, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(CommandAt(c.x, c.y), c.cmd) << c.x << "," << c.y;
  }
}

// `ClickAt` places the cursor and queues the press 40 ms ahead before it calls `PlayerClick`,
// which waits for that press; the other way round the wait would have nothing to end it. The last
// slot, the warrior, is the acting member.
class CommandPanel : public BattleScreen {
 protected:
  int16_t ClickAt(int16_t x, int16_t y, int button = 0) {
    MouseX = x;
    MouseY = y;
    backend.ClickAt(backend.Now() + 40, button);
    return PlayerClick(static_cast<int16_t>(BattlerCount - 1));
  }
};

TEST_F(CommandPanel, ClicksGiveCellsAndCommands) {
  // Slots 0..2 stand in cells 4..6 and slot 3 in cell 1, so cell numbers and slot numbers do not
  // run in the same order.
  Table(4);
  Battlers(1).Alive = 0;
  EXPECT_EQ(ClickAt(100, 300), 4);
  EXPECT_EQ(ClickAt(200, 300), 0);  // its monster is dead
  EXPECT_EQ(ClickAt(100, 200), 1);  // the back-row monster
  EXPECT_EQ(ClickAt(300, 200), 0);  // an empty cell
  EXPECT_EQ(ClickAt(500, 200), 7);  // given whether or not it is available
  EXPECT_EQ(ClickAt(600, 340), 14);
  EXPECT_EQ(ClickAt(10, 10), 0);
  EXPECT_EQ(ClickAt(100, 300, 1), -1);
  EXPECT_EQ(MouseButton, 0);  // returned only after the release
}

TEST_F(CommandPanel, ButtonsCountsAndTheActingMember) {
  Table(1);
  HealPotions = 0;
  ManaPotions = 3;
  CanFlee = 1;
  // The point lies outside cells and commands; the click only ends the wait so that the last frame
  // can be read.
  ClickAt(10, 10);
  const auto& texts = backend.Frames().back().texts;
  EXPECT_TRUE(Has(texts, 155, 13, "Warrior             "));
  EXPECT_TRUE(Has(texts, 516, 245, "0"));
  EXPECT_TRUE(Has(texts, 605, 245, "3"));
}

TEST_F(CommandPanel, HoveringAStatusLineShowsTheBonuses) {
  Table(1);
  // Bonuses of 0 get no line, and the others stack upwards from y 432 in steps of 12: Agl comes
  // first and Str, the next that is not 0, sits at 420.
  Battlers(3).Mods = {2, 0, 3, 0, 0};
  Battlers(2).Mods = {0, 0, 0, 4, 0};
  MouseX = 300;
  MouseY = 450;
  backend.ClickAt(backend.Now() + 40, 0);
  PlayerClick(3);
  const auto& texts = backend.Frames().back().texts;
  EXPECT_TRUE(Has(texts, 272, 432, "Agl: +2"));
  EXPECT_TRUE(Has(texts, 272, 420, "Str: +3"));
  EXPECT_FALSE(HasText(texts, "Arm: +4"));
  MouseX = 200;
  backend.ClickAt(backend.Now() + 40, 0);
  PlayerClick(3);
  // The last frame is fetched again, as `texts` belongs to the first call.
  EXPECT_TRUE(Has(backend.Frames().back().texts, 176, 432, "Arm: +4"));
}

TEST_F(CommandPanel, TheGKeyTakesOneShotPerPress) {
  Table(1);
  // 199 is the last shot number and the next is 0. A key held for 280 ms spans several passes, so
  // a second shot would show up as Kel-0.bmp.
  ShotNo = 199;
  MouseX = 10;
  MouseY = 10;
  const int64_t t = backend.Now();
  backend.KeyDownAt(t + 20, 34);
  backend.KeyUpAt(t + 300, 34);
  backend.ClickAt(t + 600, 0);
  PlayerClick(3);
  EXPECT_TRUE(dir.Exists("Kel-199.bmp"));
  EXPECT_FALSE(dir.Exists("Kel-0.bmp"));
  EXPECT_EQ(ShotNo, 0);
}

// An encounter comes when the draw, scaled by the divisor and cut to a whole number, is below 50.
// With divisor 1 it is always 0, so a map with a battle record always meets one.
TEST_F(BattleScreen, AmbushAndThePrompt) {
  RandBat.Fill(0);
  RandBat(41) = 5;
  struct Case {
    const char* what;
    int16_t map;
    int32_t divisor;
    float roll;
    bool prompt;
  } cases[] = {
      {"no random battles", 40, 1, 0.0f, false},
      {"49 of 10000 draws an encounter", 41, 10000, 49.5f / 10000, true},
      {"50 of 10000 does not", 41, 10000, 50.5f / 10000, false},
      {"divisor 1: always", 41, 1, 0.999f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The step count goes back to 0 only when an encounter comes, which is how each case tells
    // whether the prompt was reached.
    StepCount = 99;
    // The prompt, if it comes, is declined.
    rolls = {c.roll, test::Roll(50, 100)};
    MouseX = 340;
    MouseY = 310;
    backend.ClickAt(backend.Now() + 40, 0);
    CheckBattle(c.map, c.divisor);
    EXPECT_EQ(StepCount == 0, c.prompt);
    // Lets a click that no prompt took run out, so that it cannot answer the next case.
    backend.Advance(200);
  }
  // 51 is an ambush: no question, a battle follows.
  rolls = {test::Roll(51, 100)};
  const int64_t t = backend.Now();
  EXPECT_EQ(BattleQuery(50), 1);
  EXPECT_GE(backend.Now() - t, 600);
  EXPECT_TRUE(backend.AnyTextContains("Enemies surprise you!"));
  // 50 asks; x 257..317 and y 303..327 is Yes, 318..320 nothing.
  struct Answer {
    int16_t x, y, answer;
  } answers[] = {{257, 303, 1}, {317, 327, 1}, {321, 303, 0}, {382, 327, 0}};
  for (const Answer& a : answers) {
    rolls = {test::Roll(50, 100)};
    MouseX = a.x;
    MouseY = a.y;
    backend.ClickAt(backend.Now() + 40, 0);
    EXPECT_EQ(BattleQuery(50), a.answer) << a.x << "," << a.y;
  }
  EXPECT_TRUE(backend.AnyTextContains("Shall you attack?"));
}

}  // namespace
}  // namespace kel
