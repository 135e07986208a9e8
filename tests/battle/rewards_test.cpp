// The end of a battle: the experience shares, the level-ups, the victory
// screen and the death screen's three ways.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;

class Rewards : public BattleTest {
 protected:
  // `levels` monsters of those levels, each worth `exp` and `gold`.
  void Monsters(std::initializer_list<int16_t> levels, int16_t exp, int16_t gold) {
    Table(static_cast<int>(levels.size()));
    int16_t i = 0;
    for (int16_t l : levels) {
      Battlers(i).Stats.Level = l;
      Battlers(i).Stats.EXP = exp;
      Battlers(i).GoldReward = gold;
      Battlers(i).Alive = 0;
      ++i;
    }
  }
  std::vector<platform::DrawnText> VictoryTexts() const {
    std::vector<platform::DrawnText> out;
    for (const auto& f : backend.Frames()) {
      bool victory = std::any_of(f.texts.begin(), f.texts.end(), [](const auto& t) {
        return t.text.rfind("Gold gained: ", 0) == 0;
      });
      if (victory) out = f.texts;
    }
    return out;
  }
};

TEST_F(Rewards, TheLevelFactorOnBothSidesOfNought) {
  struct Case {
    double d, factor;
  };
  const Case cases[] = {
      {-100, 0.1}, {-14, 0.1}, {-9.5, 0.1},         {-9, 0.1}, {-5, 0.5},
      {-4, 0.6},   {0, 1},     {1, 7 - 150.0 / 26}, {25, 4},   {1000, 7 - 150.0 / 1025}};
  for (const Case& c : cases) EXPECT_NEAR(LevelFactor(c.d), c.factor, 1e-12) << c.d;
}

TEST_F(Rewards, SharesByLevelDifferenceRoundedHalfEven) {
  // Two level-2 monsters (M = 2, 3M = 6), 10 experience in all, three
  // living members: a share of 10/3 each, weighted by 6 - level.
  struct Case {
    int16_t level;
    int16_t gain;
  };
  const Case cases[] = {{6, 3}, {5, 4}, {10, 2}, {20, 0}};  // factors 1, 1.231, 0.6, 0.1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    for (int k = 0; k < 3; ++k) {
      Party(k).Level = c.level;
      Party(k).EXP = 0;
    }
    Monsters({2, 2}, 5, 0);
    AnswerEndScreens();
    BonusScreen();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Party(k).EXP, c.gain);
  }
}

TEST_F(Rewards, ExactHalvesGoToTheEvenNeighbour) {
  // Level 8 against M = 1: d = -5, factor 0.5. Three living members share
  // 15 (5 each: 2.5 -> 2) or 21 (7 each: 3.5 -> 4).
  const std::pair<int16_t, int16_t> cases[] = {{15, 2}, {21, 4}, {3, 0}, {9, 2}};
  for (auto [total, gain] : cases) {
    SCOPED_TRACE(total);
    for (int k = 0; k < 3; ++k) {
      Party(k).Level = 8;
      Party(k).EXP = 0;
    }
    Monsters({1}, total, 0);
    AnswerEndScreens();
    BonusScreen();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Party(k).EXP, gain);
  }
}

TEST_F(Rewards, TheDeadGetNoShareAndNoLine) {
  for (int k = 0; k < 3; ++k) Party(k).Level = 3;  // 3M - L = 0: factor 1
  Monsters({1, 1}, 30, 7);
  Battlers(BattlerCount - 2).Alive = 0;  // the thief
  Party(0).EXP = 480;
  AnswerEndScreens();
  BonusScreen();
  EXPECT_EQ(Party(0).EXP, 10);  // 480 + 30, then the level takes 500
  EXPECT_EQ(Party(1).EXP, 0);
  EXPECT_EQ(Party(2).EXP, 30);
  EXPECT_EQ(Gold, 1014);
  const auto texts = VictoryTexts();
  auto at = [&](int32_t x, int32_t y) {
    for (const auto& t : texts) {
      if (t.x == x && t.y == y) return t;
    }
    return platform::DrawnText{};
  };
  EXPECT_EQ(at(50, 50).text, "Mage                 + 30 Experience");
  EXPECT_EQ(at(400, 50).text, "Level Up!");
  EXPECT_EQ(at(400, 50).colour, 120);
  EXPECT_EQ(at(50, 70).text, "Warrior              + 30 Experience");
  EXPECT_EQ(at(400, 70).text, "");  // no level for the warrior
  EXPECT_EQ(at(50, 90).text, "");   // two lines only
  EXPECT_EQ(at(50, 130).text, "Gold gained:  14");
  EXPECT_EQ(MouseButton, 0);  // returned after the release
}

TEST_F(Rewards, AWinWithNobodyAliveStillPaysTheGold) {
  Monsters({1}, 100, 25);
  for (int k = 0; k < 3; ++k) Battlers(BattlerCount - 3 + k).Alive = 0;
  AnswerEndScreens();
  BonusScreen();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Party(k).EXP, 0);
  EXPECT_EQ(Gold, 1025);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(Rewards, AGainPastTheLimitIsLoggedAndLeavesTheExperience) {
  for (int k = 0; k < 3; ++k) Party(k).Level = 3;
  Party(0).EXP = 32000;
  Party(0).Level = 1;  // d = 2: factor 7 - 150/27, a gain of about 1240
  Monsters({1}, 900, 0);
  Battlers(BattlerCount - 2).Alive = 0;
  Battlers(BattlerCount - 1).Alive = 0;
  AnswerEndScreens();
  BonusScreen();
  EXPECT_EQ(Party(0).EXP, 32000 - 500);  // unchanged by the share; the level-up still comes
  EXPECT_EQ(Party(0).Level, 2);
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("BonusScreen", 0), 0u) << lines[0];
}

TEST_F(Rewards, OneLevelPerCallWithTrainingPointsAndSkillRanks) {
  struct Case {
    int16_t exp, level;
    int16_t expAfter, levelAfter, tpAfter, rankAfter;
  };
  const Case cases[] = {
      {499, 5, 499, 5, 0, 0}, {500, 5, 0, 6, 3, 0},     {1200, 5, 700, 6, 3, 0},
      {500, 9, 0, 10, 3, 1},  {600, 19, 100, 20, 3, 1}, {500, 10, 0, 11, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp);
    for (int k = 0; k < 3; ++k) {
      Party(k).EXP = c.exp;
      Party(k).Level = c.level;
      Party(k).TP = 0;
      Party(k).SkillRank = 0;
      Party(k).HP = k == 1 ? 0 : 10;  // the dead level up too
    }
    CheckLevelUp();
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Party(k).EXP, c.expAfter);
      EXPECT_EQ(Party(k).Level, c.levelAfter);
      EXPECT_EQ(Party(k).TP, c.tpAfter);
      EXPECT_EQ(Party(k).SkillRank, c.rankAfter);
    }
  }
  CheckLevelUp();  // 700 left from 1200 gives the next level on the next call
}

class DeathScreenTest : public BattleTest {
 protected:
  void ClickAtFlip(int64_t flip, int32_t x, int32_t y) { clicks.push_back({flip, x, y}); }
  void Install() {
    backend.OnFrame(
        [this](const platform::FrameRecord& f, const platform::Surface&, const platform::Palette&) {
          for (const auto& c : clicks) {
            if (c.flip == f.flipNo) {
              MouseX = c.x;
              MouseY = c.y;
              backend.ClickAt(backend.Now() + 5, 0, 20);
            }
          }
        });
  }
  struct Click {
    int64_t flip;
    int32_t x, y;
  };
  std::vector<Click> clicks;
};

TEST_F(DeathScreenTest, YesWithACancelledMenuComesBackThenLoads) {
  std::vector<int16_t> answers = {0, 1};  // cancelled, then a slot loaded
  int asks = 0;
  deathExits.load = [&](int16_t slot) -> int16_t {
    EXPECT_EQ(slot, 0);
    // Between the two answers the death screen came back.
    return answers[static_cast<size_t>(asks++)];
  };
  const int64_t f = backend.Flips();
  ClickAtFlip(f + 1, 319, 315);   // between the buttons: neither
  ClickAtFlip(f + 3, 257, 303);   // yes, at its corner: cancelled
  ClickAtFlip(f + 30, 317, 327);  // yes again: loaded
  Install();
  DeathScreen();
  EXPECT_EQ(asks, 2);
  EXPECT_EQ(QuitFlag, 0);
  EXPECT_TRUE(backend.AnyTextContains("You died. That stinks. The"));
  const auto& last = backend.Frames().back().texts;
  EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const auto& t) {
    return t.x == 165 && t.y == 210 && t.text == "Unless you want to reload?";
  }));
}

TEST_F(DeathScreenTest, NoEndsTheProgramThroughTheClosingScreen) {
  int closing = 0;
  deathExits.done = [&] { ++closing; };
  deathExits.load = [](int16_t) -> int16_t {
    ADD_FAILURE() << "no load on no";
    return 1;
  };
  const int64_t f = backend.Flips();
  ClickAtFlip(f + 1, 383, 315);  // just past no
  ClickAtFlip(f + 3, 350, 302);  // above the buttons
  ClickAtFlip(f + 5, 321, 327);
  Install();
  EXPECT_THROW(DeathScreen(), ProgramEnd);
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(QuitFlag, -1);
  EXPECT_EQ(MouseButton, 0);
}

}  // namespace
}  // namespace kel
