// The members' skills: the window's rows and gauge thresholds, every skill
// of the three members on a fixture with scripted rolls and targets, and
// the skill command through the turn engine.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;
using test::Roll;

class Skills : public BattleTest {
 protected:
  // Four monsters (0..2 front row, 3 back row, 20 HP each).
  void SetUp() override {
    BattleTest::SetUp();
    Items(1).Damage = 30;  // a melee weapon
    Items(2).Damage = 30;
    Items(2).Ranged = -1;  // a bow
    for (int k = 0; k < 3; ++k) Equipment(k).Weapon = 1;
    Table(4);
  }
  int16_t Mage() const { return static_cast<int16_t>(BattlerCount - 3); }
  int16_t Thief() const { return static_cast<int16_t>(BattlerCount - 2); }
  int16_t Warrior() const { return static_cast<int16_t>(BattlerCount - 1); }
  // A hit that always lands (0) and then the damage draw `r`.
  void Hits(std::initializer_list<float> damage) {
    for (float r : damage) {
      rolls.push_back(0.0f);
      rolls.push_back(r);
    }
  }
  std::vector<int16_t> HPs() const {
    std::vector<int16_t> out;
    for (int16_t i = 0; i < 4; ++i) out.push_back(Battlers(i).Stats.HP);
    return out;
  }
};

TEST_F(Skills, ThresholdsByRank) {
  struct Case {
    int16_t known;
    std::vector<int> needs;  // the least gauge for skills 1..known
  };
  const Case cases[] = {{1, {100}},
                        {2, {50, 100}},
                        {3, {33, 66, 100}},
                        {6, {16, 33, 50, 66, 83, 100}},
                        {7, {14, 28, 42, 57, 71, 85}}};
  for (const Case& c : cases) {
    for (int16_t i = 1; i <= 6; ++i) {
      if (i > c.known) {
        EXPECT_FALSE(SkillUsable(i, c.known, 100));
        continue;
      }
      const int need = c.needs[static_cast<size_t>(i - 1)];
      EXPECT_TRUE(SkillUsable(i, c.known, need)) << c.known << " " << i;
      EXPECT_FALSE(SkillUsable(i, c.known, need - 0.5)) << c.known << " " << i;
    }
  }
  // A rank of -1 or lower knows no skill (and divides by nothing).
  for (int16_t k : {0, -1, -5}) EXPECT_FALSE(SkillUsable(1, k, 100));
}

class SkillWindowTest : public Skills {
 protected:
  std::vector<std::pair<std::string, int>> Rows() const {
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& t : backend.Frames().back().texts) {
      if (t.x == 15 && (t.y - 15) % 20 == 0) rows.push_back({t.text, t.colour});
    }
    return rows;
  }
};

TEST_F(SkillWindowTest, RowsGreyAndTheUseButton) {
  Battlers(Thief()).Stats.SkillRank = 2;  // three skills: 33, 66, 100
  Battlers(Thief()).Aware = 70;
  // Row 2 needs 100: use does nothing; row 1 is highlighted, and a click
  // on row 3, beyond the known skills, leaves it so.
  PlayClicks({{100, 55}, {200, 160}, {100, 35}, {100, 75}, {200, 160}});
  EXPECT_EQ(SkillWindow(0, 0, Thief()), 2);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::pair<std::string, int>{"Escape", 15}));
  EXPECT_EQ(rows[1], (std::pair<std::string, int>{"Quick Jabs", 15}));
  EXPECT_EQ(rows[2], (std::pair<std::string, int>{"Stab Leg", 7}));
  // The names of the other two members.
  Battlers(Mage()).Stats.SkillRank = 5;
  Battlers(Warrior()).Stats.SkillRank = 9;
  PlayClicks({{100, 100, 1}});
  EXPECT_EQ(SkillWindow(0, 0, Mage()), 0);
  EXPECT_EQ(Rows().back().first, "Two Spells");
  PlayClicks({{100, 100, 1}});
  EXPECT_EQ(SkillWindow(0, 0, Warrior()), 0);
  EXPECT_EQ(Rows().size(), 6u);
  EXPECT_EQ(Rows().front().first, "Berserk");
  EXPECT_EQ(Rows().back().first, "Annihilate");
}

// The strip under the list (piece 2) is the item window's too, whose button
// there closes; the skill window shows its own use button over it, a picture
// from elsewhere on the window sheet, and the rest of the strip as it is.
TEST_F(SkillWindowTest, TheUseButtonIsItsOwnPictureOverTheSharedStrip) {
  WindowSheet->BltColorFill(platform::Rect{0, 0, 800, 480}, 41);
  WinRects(1) = SpriteRect{0, 0, 245, 140, 1, 0};
  WinRects(2) = SpriteRect{0, 200, 245, 250, 1, 0};
  WindowSheet->BltColorFill(platform::Rect{0, 0, 245, 140}, 39);
  WindowSheet->BltColorFill(platform::Rect{0, 200, 245, 250}, 40);
  PlayClicks({{400, 400, 1}});
  EXPECT_EQ(SkillWindow(0, 0, Thief()), 0);
  const platform::Surface* f = backend.LastFrame();
  ASSERT_NE(f, nullptr);
  for (int y = 153; y <= 176; ++y)
    for (int x = 171; x <= 231; ++x) ASSERT_EQ(f->At(x, y), 41) << x << ", " << y;
  EXPECT_EQ(f->At(170, 165), 40);  // the strip left of the button
  EXPECT_EQ(f->At(240, 185), 40);  // and below and right of it
  EXPECT_EQ(f->At(120, 100), 39);  // the list frame
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(SkillWindowTest, RankZeroNeedsAFullGaugeAndANegativeRankOffersNothing) {
  Battlers(Warrior()).Aware = 99;
  PlayClicks({{200, 160}, {100, 20, 1}});
  EXPECT_EQ(SkillWindow(0, 0, Warrior()), 0);
  EXPECT_EQ(Rows().size(), 1u);
  Battlers(Warrior()).Aware = 100;
  PlayClicks({{200, 160}});
  EXPECT_EQ(SkillWindow(0, 0, Warrior()), 1);
  Battlers(Warrior()).Stats.SkillRank = -3;
  PlayClicks({{200, 160}, {100, 20}, {200, 160}, {100, 20, 1}});
  EXPECT_EQ(SkillWindow(0, 0, Warrior()), 0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(Skills, TheMagesSelfSkills) {
  struct Case {
    int16_t skill, hp, mp, hpAfter, mpAfter;
  };
  // MaxHP 50, MaxMP 40.
  const Case cases[] = {
      {1, 10, 1, 10, 1},   {1, 10, 30, 17, 15}, {1, 48, 30, 50, 15},  // MP to HP
      {2, 10, 35, 10, 39}, {2, 10, 38, 10, 40},                       // Relax Mind
      {3, 21, 0, 11, 5},   {3, 50, 30, 25, 40},                       // HP to MP
      {4, 40, 10, 50, 14}, {4, 10, 39, 22, 40},                       // Revitilize
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill * 1000 + c.hp);
    Battlers(Mage()).Stats.HP = c.hp;
    Battlers(Mage()).Stats.MP = c.mp;
    EXPECT_EQ(SkillList(Mage(), c.skill), 1);
    EXPECT_EQ(Battlers(Mage()).Stats.HP, c.hpAfter);
    EXPECT_EQ(Battlers(Mage()).Stats.MP, c.mpAfter);
  }
}

TEST_F(Skills, HalfLifeHalvesToTheEvenNeighbour) {
  const std::pair<int16_t, int16_t> cases[] = {{1, 1}, {3, 1}, {5, 3}, {20, 10}};
  for (auto [hp, after] : cases) {
    Table(4);
    Battlers(3).Stats.HP = hp;
    commands = {0, 5, 1};  // nothing, monster 1 (dead), then the back row
    Battlers(1).Alive = 0;
    EXPECT_EQ(SkillList(Mage(), 5), 1);
    EXPECT_EQ(Battlers(3).Stats.HP, after) << hp;
  }
  commands = {-1};
  EXPECT_EQ(SkillList(Mage(), 5), 0);
  for (int16_t i = 0; i < 4; ++i) Battlers(i).Alive = 0;
  commands = {4};
  EXPECT_EQ(SkillList(Mage(), 5), 0);  // nobody to aim at: no question
  EXPECT_EQ(commands.size(), 1u);
}

TEST_F(Skills, EscapeOnlyWhereFleeingIsAllowed) {
  CanFlee = 0;
  EXPECT_EQ(SkillList(Thief(), 1), 0);
  EXPECT_EQ(BattleOutcome, 0);
  CanFlee = 1;
  const int before = draws;
  EXPECT_EQ(SkillList(Thief(), 1), 1);
  EXPECT_EQ(BattleOutcome, 3);
  EXPECT_EQ(draws, before);  // no roll
}

TEST_F(Skills, ThiefVolleysCountAndAdjustTheirBlows) {
  // PlayerAttack's damage for StrEff 30, weapon 30 (divisor 30): base 31,
  // low 26.35: r = 0 gives 27. Each volley draws once for its blow count,
  // then each blow its hit and damage.
  Battlers(Thief()).Stats.AglEff = 50;  // exactly one blow a volley
  Battlers(0).Stats.HP = 200;
  rolls = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  commands = {4};
  EXPECT_EQ(SkillList(Thief(), 2), 1);  // Quick Jabs: two volleys, 27 x 3/4 = 20
  EXPECT_EQ(Battlers(0).Stats.HP, 200 - 2 * 20);
  EXPECT_TRUE(rolls.empty());
  rolls = {0.0f, 0.0f, 0.0f};
  commands = {4};
  EXPECT_EQ(SkillList(Thief(), 4), 1);  // Stab Torso: one volley, x 2
  EXPECT_EQ(Battlers(0).Stats.HP, 160 - 54);
  EXPECT_TRUE(rolls.empty());
  // Agility 100: exactly two blows a volley; the first kills, so no second.
  Battlers(Thief()).Stats.AglEff = 100;
  rolls = {0.99f, 0.0f, 0.0f};
  commands = {5};
  EXPECT_EQ(SkillList(Thief(), 4), 1);
  EXPECT_EQ(Battlers(1).Alive, 0);
  EXPECT_TRUE(rolls.empty());
  Battlers(2).Stats.HP = 500;
  rolls = {0.99f, 0.0f, 0.0f, 0.0f, 0.0f};
  commands = {6};
  EXPECT_EQ(SkillList(Thief(), 4), 1);
  EXPECT_EQ(Battlers(2).Stats.HP, 500 - 2 * 54);
  EXPECT_TRUE(rolls.empty());
}

TEST_F(Skills, BackRowPositionsNeedARangedWeaponWhichHalvesAtTheFront) {
  // The warrior's blow (divisor 20): base 46, low 39.1; r = 0 gives 40.
  Battlers(3).Stats.HP = 200;
  Battlers(0).Stats.HP = 200;
  // Melee: the back-row position 1 is refused and asked again.
  Hits({0.0f, 0.0f});
  commands = {1, 4};
  EXPECT_EQ(SkillList(Warrior(), 2), 1);  // Pummel: two blows
  EXPECT_TRUE(commands.empty());
  EXPECT_EQ(Battlers(0).Stats.HP, 200 - 2 * 40);
  // A bow: the back row is allowed and not halved; the front row is.
  Equipment(2).Weapon = 2;
  Hits({0.0f, 0.0f});
  commands = {1};
  EXPECT_EQ(SkillList(Warrior(), 2), 1);
  EXPECT_EQ(Battlers(3).Stats.HP, 200 - 2 * 40);
  Hits({0.0f, 0.0f});
  commands = {4};
  EXPECT_EQ(SkillList(Warrior(), 2), 1);
  EXPECT_EQ(Battlers(0).Stats.HP, 120 - 2 * 20);
  // The first blow kills: no second.
  Battlers(1).Stats.HP = 20;
  Hits({0.0f});
  commands = {5};
  EXPECT_EQ(SkillList(Warrior(), 2), 1);
  EXPECT_EQ(Battlers(1).Alive, 0);
  EXPECT_TRUE(rolls.empty());
}

TEST_F(Skills, AJabOfOneBecomesAMiss) {
  Battlers(Thief()).Stats.AglEff = 50;
  Battlers(Thief()).Stats.StrEff = 0;  // base 1: every hit deals 1
  Equipment(1).Weapon = 2;             // a bow at the front row: 1 halved to 0
  Battlers(0).Stats.HP = 20;
  rolls = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  commands = {4};
  EXPECT_EQ(SkillList(Thief(), 2), 1);
  EXPECT_EQ(Battlers(0).Stats.HP, 20);
  Equipment(1).Weapon = 1;  // melee: 1 x 3 / 4 = 0
  rolls = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  commands = {4};
  EXPECT_EQ(SkillList(Thief(), 2), 1);
  EXPECT_EQ(Battlers(0).Stats.HP, 20);
}

TEST_F(Skills, StabsLowerWithinTheirBoundOnlyAtTheFront) {
  Battlers(0).Stats.SpdEff = 9;  // -4 a stab, bound -6
  Battlers(0).Stats.Power = 10;  // -5, bound -7
  commands = {1};
  EXPECT_EQ(SkillList(Thief(), 3), 0);  // a back-row position: no effect
  EXPECT_EQ(Battlers(3).Mods[1], 0);
  for (int n = 0; n < 3; ++n) {
    commands = {4};
    EXPECT_EQ(SkillList(Thief(), 3), 1);
    commands = {4};
    EXPECT_EQ(SkillList(Thief(), 5), 1);
  }
  EXPECT_EQ(Battlers(0).Mods[1], -6);
  EXPECT_EQ(Battlers(0).Mods[2], -7);
  // With the speed-down spell on top, the gauge still fills.
  Party(0).IntEff = 200;
  SpellEffects(13, 0);
  EXPECT_EQ(Battlers(0).Mods[1], -6);
}

TEST_F(Skills, RandomTargetsAreDrawnUntilACandidate) {
  Battlers(Thief()).Stats.AglEff = 50;
  for (int16_t i = 0; i < 4; ++i) Battlers(i).Stats.HP = 500;
  // Flurry, melee: the back-row monster 3 is drawn and drawn again.
  // Each volley: the target draws, the blow count's draw, hit and damage.
  rolls = {Roll(3, 4), Roll(1, 4), 0.0f, 0.0f,       0.0f, Roll(3, 4), Roll(2, 4),
           0.0f,       0.0f,       0.0f, Roll(0, 4), 0.0f, 0.0f,       0.0f};
  EXPECT_EQ(SkillList(Thief(), 6), 1);
  EXPECT_EQ(HPs(), (std::vector<int16_t>{473, 473, 473, 500}));
  EXPECT_TRUE(rolls.empty());
  // Only the back row left: Flurry counts as used, Maraud and Annihilate not.
  for (int16_t i = 0; i < 3; ++i) Battlers(i).Alive = 0;
  EXPECT_EQ(SkillList(Thief(), 6), 1);
  EXPECT_EQ(SkillList(Warrior(), 5), 0);
  EXPECT_EQ(SkillList(Warrior(), 6), 0);
  // With a bow the back row is a candidate: five strikes, halved nowhere.
  Equipment(2).Weapon = 2;
  for (int n = 0; n < 5; ++n) {
    rolls.push_back(Roll(3, 4));
    rolls.push_back(0.0f);
    rolls.push_back(0.0f);
  }
  EXPECT_EQ(SkillList(Warrior(), 6), 1);
  EXPECT_EQ(Battlers(3).Stats.HP, 500 - 5 * 40);
  // Maraud ends with 1 when its targets run out.
  Battlers(3).Stats.HP = 40;
  rolls = {Roll(3, 4), 0.0f, 0.0f};
  EXPECT_EQ(SkillList(Warrior(), 5), 1);
  EXPECT_EQ(Battlers(3).Alive, 0);
}

TEST_F(Skills, TheWarriorsSkills) {
  Battlers(Warrior()).Stats.Spd = 9;
  EXPECT_EQ(SkillList(Warrior(), 1), 1);  // Berserk, without bound
  EXPECT_EQ(SkillList(Warrior(), 1), 1);
  EXPECT_EQ(Battlers(Warrior()).Mods[1], 8);
  Battlers(Warrior()).Stats.HP = 45;
  EXPECT_EQ(SkillList(Warrior(), 3), 1);  // Catch Breath, at most MaxHP
  EXPECT_EQ(Battlers(Warrior()).Stats.HP, 50);
  // Great Swing: every living front-row monster in index order.
  Battlers(1).Alive = 0;
  Hits({0.0f, 0.0f});
  EXPECT_EQ(SkillList(Warrior(), 4), 1);
  EXPECT_EQ(Battlers(0).Alive, 0);
  EXPECT_EQ(Battlers(2).Alive, 0);
  EXPECT_EQ(Battlers(3).Stats.HP, 20);
  EXPECT_EQ(SkillList(Warrior(), 4), 0);  // no front row left
}

TEST_F(Skills, TwoSpellsCastsTwiceOrEndsTheBattle) {
  for (int16_t n = 0; n <= 29; ++n) SpellList(n) = -1;
  SpellList(0) = 3;  // all monsters
  Spells(3) = Spell{1, 5, 4, FixedText<12>("Storm")};
  Party(0).IntEff = 8;  // 10 a cast
  // The first cast is skipped with the right button; the second strikes.
  PlayClicks({{300, 300, 1}, {200, 160}, {200, 300}});
  EXPECT_EQ(SkillList(Mage(), 6), 1);
  EXPECT_EQ(HPs(), (std::vector<int16_t>{10, 10, 10, 10}));
  EXPECT_EQ(Battlers(Mage()).Stats.MP, 36);
  // The first cast kills every monster: won, no second cast.
  PlayClicks({{200, 160}, {200, 300}, {200, 160}, {200, 300}});
  EXPECT_EQ(SkillList(Mage(), 6), 1);
  EXPECT_EQ(BattleOutcome, 1);
  EXPECT_EQ(Battlers(Mage()).Stats.MP, 32);
  for (int16_t i = 0; i < 4; ++i) EXPECT_EQ(Battlers(i).Mods, (std::array<int16_t, 5>{}));
}

TEST_F(Skills, TheSkillCommandEmptiesTheGaugeOnlyWhenUsed) {
  CanFlee = 0;
  Battlers(Thief()).Aware = 100;
  // Escape is refused: the window comes again with the gauge kept; then
  // cancelled.
  PlayClicks({{200, 160}, {300, 300, 1}});
  EXPECT_EQ(CarryOutCommand(Thief(), 8), CommandResult::kNotNow);
  EXPECT_EQ(Battlers(Thief()).Aware, 100);
  CanFlee = 1;
  PlayClicks({{200, 160}});
  EXPECT_EQ(CarryOutCommand(Thief(), 8), CommandResult::kEndTurn);
  EXPECT_EQ(Battlers(Thief()).Aware, 0);
  EXPECT_EQ(BattleOutcome, 3);
}

}  // namespace
}  // namespace kel
