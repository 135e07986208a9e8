// The hit and damage rules of blows, with every draw scripted.
#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;
using test::Roll;

// Blows are worked out against a fixed table, monsters in slots 0..2 and the party in 3..5, with
// `rolls` supplying the hit draw first and the damage draw second. Tests change `Battlers`
// directly because `Table` has already copied `Party` into it, so a later change to `Party` would
// not reach the blow.
class AttackRules : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    Table(3);
    // The warrior (slot 5) with a sword of damage 10, balance 0.
    Items(1).Type = kItemWeapon;
    Items(1).Damage = 10;
    Items(2) = Items(1);
    Items(2).Ranged = -1;
    // Equipment goes by party position 0..2, not by battle slot. Everyone starts with the melee
    // item 1.
    for (int k = 0; k < 3; ++k) Equipment(k).Weapon = 1;
  }
  int16_t Warrior() const { return static_cast<int16_t>(BattlerCount - 1); }
  int16_t Thief() const { return static_cast<int16_t>(BattlerCount - 2); }
};

// The chance is 3 * (member level - 3 * monster level) + 80 + balance, at least 5, and a draw from
// 0..100 hits when it is below that. Level 5 against 1 gives 3 * 2 + 80 = 86, so 85 hits and 86
// misses.
TEST_F(AttackRules, MemberHitChanceFromTheLevels) {
  struct Case {
    int16_t memberLevel, monsterLevel, balance;
    int roll;
    bool hits;
  } cases[] = {
      {5, 1, 0, 85, true},   {5, 1, 0, 86, false},  // hit = 86: rolls 0..85
      {5, 10, 0, 4, true},   {5, 10, 0, 5, false},  // 3 * (5 - 30) + 80 = 5, the floor
      {1, 20, 0, 4, true},   {1, 20, 0, 5, false},  // far below the floor: still 5
      {5, 1, 20, 100, true},                        // balance 20: hit 106, every roll hits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.memberLevel << " vs " << c.monsterLevel << " roll " << c.roll);
    Battlers(Warrior()).Stats.Level = c.memberLevel;
    Battlers(0).Stats.Level = c.monsterLevel;
    Items(1).Balance = c.balance;
    // A fresh queue for each case keeps a damage draw left over by a miss from becoming the next
    // case's hit draw.
    rolls = {Roll(c.roll, 101), 0.0f};
    EXPECT_EQ(PlayerAttack(Warrior(), 0) > 0, c.hits);
  }
}

TEST_F(AttackRules, MemberDamageRanges) {
  // StrEff 30, weapon damage 10: the warrior's base 16 (damage 14..16), the
  // thief's 11 (10..11); from the back row with a weapon that is not ranged
  // they are halved to the nearest, halves to even (14, 15, 16 -> 7, 8, 8).
  struct Case {
    const char* what;
    bool thief;
    int16_t backRow;
    int16_t weapon;
    float r;
    int16_t damage;
  } cases[] = {
      {"warrior, lowest", false, 0, 1, 0.0f, 14},
      {"warrior, highest", false, 0, 1, 0.9999999f, 16},
      {"warrior, middle", false, 0, 1, 0.5f, 15},
      {"thief, lowest", true, 0, 1, 0.0f, 10},
      {"thief, highest", true, 0, 1, 0.9999999f, 11},
      {"warrior back row 14 -> 7", false, 1, 1, 0.0f, 7},
      {"warrior back row 15 -> 8", false, 1, 1, 0.5f, 8},
      {"warrior back row 16 -> 8", false, 1, 1, 0.9999999f, 8},
      {"back row with a ranged weapon: full", false, 1, 2, 0.0f, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int16_t a = c.thief ? Thief() : Warrior();
    Battlers(a).BackRow = c.backRow;
    // Turns the battle slot into a party position: with six battlers the warrior's slot 5 becomes
    // 5 - 3 = 2.
    Equipment(a - (BattlerCount - 3)).Weapon = c.weapon;
    // A first draw of 0 lies below even the lowest hit chance, so `c.r` alone decides the damage.
    rolls = {0.0f, c.r};
    EXPECT_EQ(PlayerAttack(a, 0), c.damage);
    // The table is built once for the whole loop, so the row and the weapon go back before the
    // next case.
    Battlers(a).BackRow = 0;
    Equipment(a - (BattlerCount - 3)).Weapon = 1;
  }
}

// Strength times weapon damage must fit 16 bits. When it does not, the error is logged and the
// blow still lands for 1, whatever the damage draw.
TEST_F(AttackRules, AnOverflowingProductGivesABlowOfOne) {
  Items(1).Damage = 1000;
  Battlers(Warrior()).Stats.StrEff = 40;  // 40000 > 32767
  rolls = {0.0f, 0.9f};
  EXPECT_EQ(PlayerAttack(Warrior(), 0), 1);
  EXPECT_NE(Log().find("PlayerAttack,  6, Overflow"), std::string::npos);
  Battlers(Warrior()).Stats.StrEff = 0;  // no strength at all: base 1, damage 1
  Items(1).Damage = 10;
  rolls = {0.0f, 0.9f};
  EXPECT_EQ(PlayerAttack(Warrior(), 0), 1);
}

// Each full 50 of the sum is a blow and the rest is the chance of one more, with a minimum of one.
// 160 is 3.2, so a draw of 0.1 is below 0.2 and gives a fourth blow.
TEST_F(AttackRules, ThiefBlowCounts) {
  struct Case {
    int32_t sum;
    float r;
    int16_t blows;
  } cases[] = {
      {75, 0.49f, 2}, {75, 0.5f, 1}, {100, 0.0f, 2}, {100, 0.9999f, 2}, {50, 0.0f, 1},
      {50, 0.99f, 1}, {20, 0.3f, 1}, {20, 0.5f, 1},  {0, 0.0f, 1},      {160, 0.1f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sum << " r " << c.r);
    rolls = {c.r};
    EXPECT_EQ(ThiefBlows(c.sum), c.blows);
  }
}

// Unlike a member's blow, a draw equal to the chance still hits: at the floor of 25 the draw 25
// lands. With no strength the last divisor would be 0, and the lowest chance is used instead.
TEST_F(AttackRules, MonsterHitChanceClampsTo25And95) {
  // h = 60 - 4 * level + agl + mods0 - (AglEff + mods0) / 2 - EncWeight / ((StrEff + mods2) / 4)
  // With AglEff 20, EncWeight 10, StrEff 30: 60 - 4L + agl - 10 - 1.33
  struct Case {
    const char* what;
    int16_t level, agl, strEff;
    int roll;
    bool hits;
  } cases[] = {
      {"h below the floor: 25 hits on 0..25", 15, 10, 30, 25, true},
      {"h below the floor: 26 misses", 15, 10, 30, 26, false},
      {"h far below: also 25", 25, 0, 30, 25, true},
      {"h 124: 95 hits", 1, 80, 30, 95, true},
      {"h 124: 96 misses", 1, 80, 30, 96, false},
      {"h 44.67 -> 44", 1, 0, 30, 44, true},
      {"h 44.67 -> 44, 45 misses", 1, 0, 30, 45, false},
      {"no strength: the lowest chance", 1, 80, 0, 25, true},
      {"no strength: 26 misses", 1, 80, 0, 26, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battlers(0).Stats.Level = c.level;
    Battlers(0).Stats.Agl = c.agl;
    Battlers(Warrior()).Stats.StrEff = c.strEff;
    rolls = {Roll(c.roll, 101), 0.0f};
    EXPECT_EQ(MonsterAttack(0, Warrior()) > 0, c.hits);
  }
}

TEST_F(AttackRules, MonsterDamageAgainstArmourAndTheBackRow) {
  struct Case {
    const char* what;
    int16_t power, level, al, backRow;
    float r;
    int16_t damage;
  } cases[] = {
      {"power 20 level 2 AL 40: lowest", 20, 2, 40, 0, 0.0f, 5},
      {"power 20 level 2 AL 40: highest", 20, 2, 40, 0, 0.9999f, 9},
      {"AL 80: nothing gets through, 1", 20, 2, 80, 0, 0.9999f, 1},
      {"no armour, back row: 10 -> 5", 20, 2, 0, 1, 0.0f, 5},
      {"no armour, back row: 15 -> 8 (7.5, halves to even)", 20, 2, 0, 1, 0.5f, 8},
      {"back row: 5 -> 2 (2.5 to even)", 10, 2, 0, 1, 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battlers(0).Stats.Power = c.power;
    Battlers(0).Stats.Level = c.level;
    Battlers(0).Stats.Agl = 100;  // always hits
    Battlers(Warrior()).Stats.AL = c.al;
    Battlers(Warrior()).BackRow = c.backRow;
    // Agl 100 takes h to about 140, which is clamped to 95, so the draw 0 hits and `c.r` picks the
    // damage.
    rolls = {0.0f, c.r};
    EXPECT_EQ(MonsterAttack(0, Warrior()), c.damage);
  }
}

// The draw splits 15 / 30 / 55 between mage, thief and warrior, and the result is a battle slot,
// not a party position.
TEST_F(AttackRules, MonsterTargetSplit) {
  struct Case {
    int d;
    int16_t member;
  } cases[] = {{0, 0}, {14, 0}, {15, 1}, {44, 1}, {45, 2}, {99, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    rolls = {Roll(c.d, 100)};
    EXPECT_EQ(PickMemberTarget(), BattlerCount - 3 + c.member);
  }
  // Dead picks are drawn again; thirty of them and the monster does nothing.
  Battlers(Thief()).Alive = 0;
  Battlers(Warrior()).Alive = 0;
  // 20 falls on the dead thief and 50 on the dead warrior; only the third draw finds the living
  // mage.
  rolls = {Roll(20, 100), Roll(50, 100), Roll(3, 100)};
  EXPECT_EQ(PickMemberTarget(), BattlerCount - 3);
  rolls.clear();
  // With the queue empty, each draw gives 60, the dead warrior. The mage is still alive, so -1
  // comes from the limit of thirty draws and not from an empty party.
  fallback = Roll(60, 100);
  draws = 0;
  EXPECT_EQ(PickMemberTarget(), -1);
  EXPECT_EQ(draws, 30);
}

}  // namespace
}  // namespace kel
