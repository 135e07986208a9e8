// The time-gauge engine and the end of a battle, on small fixtures with
// scripted commands and rolls.
#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;
using test::Roll;

const char kImp[] = "3,0,20,5,7,0,10,3,\"Imp\",1\r\n";

class TurnEngine : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    std::string lines;
    for (int i = 0; i < 120; ++i) lines += kImp;
    dir.Write("data/mstats.txt", lines);
    Items(1).Type = kItemWeapon;
    Items(1).Damage = 10;
    for (int k = 0; k < 3; ++k) Equipment(k).Weapon = 1;
    fallback = 0.0f;  // every blow hits
  }
  // Passes until `done` holds, at most `limit`; the number of passes run.
  template <class F>
  int PassUntil(F done, int limit = 100000) {
    int n = 0;
    while (!done() && n < limit) {
      EnginePass();
      ++n;
    }
    return n;
  }
};

TEST_F(TurnEngine, ASpeedOf16ActsInThe75thPass) {
  Table(1);
  Battlers(0).Row = 0;  // a back-row monster: its turn is a step forward
  Battlers(0).Stats.SpdEff = 16;
  for (int16_t k = 1; k <= 3; ++k) Battlers(k).Stats.SpdEff = 1;
  for (int pass = 1; pass <= 74; ++pass) EnginePass();
  EXPECT_DOUBLE_EQ(Battlers(0).Gauge, 296);
  EXPECT_EQ(Battlers(0).Row, 0);
  EnginePass();
  EXPECT_EQ(Battlers(0).Row, 1);
  EXPECT_EQ(Battlers(0).TurnsThisCycle, 1);
  EXPECT_EQ(Battlers(0).Gauge, 0);
}

TEST_F(TurnEngine, TiesActInSlotOrderMonstersFirst) {
  Table(1);
  Battlers(0).Row = 0;
  for (int16_t i = 0; i <= 3; ++i) Battlers(i).Stats.SpdEff = 100;
  std::vector<int16_t> rowWhenAsked;
  scripted.next = [&](int16_t slot) -> int16_t {
    asked.push_back(slot);
    rowWhenAsked.push_back(Battlers(0).Row);
    return 13;
  };
  PassUntil([&] { return asked.size() >= 3; });
  EXPECT_EQ(asked, (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(rowWhenAsked,
            (std::vector<int16_t>{1, 1, 1}));  // the monster had already stepped forward
}

TEST_F(TurnEngine, AtMostThreeTurnsACycleAndHoldsCountDownOnMemberTurns) {
  Table(4);
  for (int16_t i = 0; i < 3; ++i) Battlers(i).Mods[4] = 100;  // the front row held
  Battlers(3).Stats.SpdEff = 10000;                           // 100 a pass
  for (int16_t k = 4; k <= 6; ++k) Battlers(k).Stats.SpdEff = 1;
  PassUntil([&] { return Battlers(3).TurnsThisCycle == 3; });
  EXPECT_EQ(Battlers(3).TurnsThisCycle, 3);
  EXPECT_EQ(Battlers(0).Mods[4], 100);  // monster turns count nothing down
  const double gauge = Battlers(3).Gauge;
  int passes = PassUntil([&] { return asked.size() == 3; });
  EXPECT_GT(passes, 200);
  EXPECT_EQ(Battlers(3).Gauge, gauge);  // stopped gaining after its third turn
  EXPECT_EQ(Battlers(0).Mods[4], 97);   // one off per member's turn
  EXPECT_EQ(Battlers(2).Mods[4], 97);
  EnginePass();  // each able battler has acted once: a new cycle
  EXPECT_EQ(Battlers(3).TurnsThisCycle, 0);
  EXPECT_EQ(Battlers(4).TurnsThisCycle, 0);
  EXPECT_DOUBLE_EQ(Battlers(3).Gauge, 100);
  EXPECT_DOUBLE_EQ(Battlers(4).Gauge, 1);
}

TEST_F(TurnEngine, AwarenessGainsOnAMembersTurn) {
  struct Case {
    int16_t intEff;
    double before, after;
  } cases[] = {{50, 0, 20}, {30, 10, 22}, {300, 95, 100}, {0, 40, 40}, {2, 0, 0}, {3, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intEff);
    Table(1);
    Battlers(0).Row = 0;
    Battlers(0).Stats.SpdEff = 1;
    Battlers(1).Stats.IntEff = c.intEff;
    Battlers(1).Aware = c.before;
    Battlers(1).Gauge = 300;
    ProcCallback();
    EXPECT_DOUBLE_EQ(Battlers(1).Aware, c.after);
  }
}

TEST_F(TurnEngine, AWinReturnsThePotionsInPlaceOrderAndHandsBack) {
  PartyItems(0) = 5;
  PartyItems(1) = 60;
  PartyItems(2) = 7;
  PartyItems(3) = 62;
  PartyItems(4) = 60;
  PartyItems(5) = 62;
  Party(0).HP = 20;
  Party(1).BackRow = 1;
  Party(2).HP = 0;  // down from the start
  PartyAware.Fill(10);
  for (int k = 0; k < 3; ++k) Party(k).SpdEff = 100;
  BattleMonIDs(0) = 0;
  commands = {9, 11, 4};  // mage drinks, thief steps forward, ... and the next attack kills the Imp
  commands.push_back(4);
  AnswerEndScreens();
  BattleMain(1, 1);
  EXPECT_TRUE(backend.AnyTextContains("Gold gained: "));
  EXPECT_EQ(BattleOutcome, 0);
  EXPECT_EQ(Party(0).HP, 45);      // 20 + 50 / 2
  EXPECT_EQ(Party(1).BackRow, 0);  // the step forward is kept
  EXPECT_EQ(Party(2).HP, 0);
  EXPECT_EQ(PartyAware(0), 50);  // 10 + 20 on each of its two turns
  EXPECT_EQ(PartyAware(2), 0);   // dead: no gauge kept
  // One healing potion drunk; the rest back into the empty places in order,
  // the mana potions first.
  std::vector<int16_t> items(PartyItems.begin(), PartyItems.begin() + 7);
  EXPECT_EQ(items, (std::vector<int16_t>{5, 60, 7, 60, 62, 0, 0}));
  EXPECT_EQ(PartyDied, 0);
  EXPECT_EQ(MouseMaxX, 592);
  EXPECT_FALSE(Background);
}

TEST_F(TurnEngine, ALossSetsPartyDiedAndHandsNothingBack) {
  PartyItems(0) = 62;
  Party(0).HP = 1;
  Party(1).HP = 0;
  Party(2).HP = 0;
  Party(0).SpdEff = 1;  // the Imp strikes first
  BattleMonIDs(0) = 0;
  AnswerEndScreens();
  BattleMain(1, 1);
  EXPECT_EQ(loadSlots, std::vector<int16_t>{0});  // the death screen's slot menu
  EXPECT_EQ(PartyDied, 1);
  EXPECT_EQ(Party(0).HP, 1);
  EXPECT_EQ(PartyItems(0), 0);  // the loaded game brings its own inventory
  EXPECT_EQ(BattleOutcome, 0);
}

TEST_F(TurnEngine, AFlightHandsBackAndAFailedOneGivesFreeAttacks) {
  Table(4);
  Battlers(3).Mods[4] = 0;
  for (int16_t i = 0; i < 4; ++i) Battlers(i).Stats.Agl = 100;  // every monster blow hits
  CanFlee = 1;
  // Failed: the two living front-row monsters strike, left column first; the
  // back-row one does not.
  Battlers(1).Alive = 0;
  rolls = {Roll(50, 101), Roll(0, 100), 0.0f, 0.0f, Roll(0, 100), 0.0f, 0.0f};
  EXPECT_EQ(CarryOutCommand(5, 14), CommandResult::kDone);
  EXPECT_EQ(BattleOutcome, 0);
  EXPECT_EQ(Battlers(4).Stats.HP, 50 - 3 - 3);  // power 10: 5 - 5 * 10 / 40 each
  EXPECT_EQ(rolls.size(), 0u);
  rolls = {Roll(49, 101)};
  EXPECT_EQ(CarryOutCommand(5, 14), CommandResult::kDone);
  EXPECT_EQ(BattleOutcome, 3);
  CanFlee = 0;
  BattleOutcome = 0;
  EXPECT_EQ(CarryOutCommand(5, 14), CommandResult::kNotNow);
}

TEST_F(TurnEngine, CommandsThatCannotBeCarriedOut) {
  Table(2);
  HealPotions = 0;
  ManaPotions = 1;
  CanFlee = 0;
  Battlers(4).Stats.MP = 0;
  Battlers(4).Stats.MaxMP = 400;
  struct Case {
    const char* what;
    int16_t slot, cmd;
    CommandResult result;
  } cases[] = {
      {"spell in the thief's turn", 3, 7, CommandResult::kNotNow},
      {"no healing potion", 4, 9, CommandResult::kNotNow},
      {"mana potion in the warrior's turn", 4, 10, CommandResult::kDone},
      {"no mana potion left", 4, 10, CommandResult::kNotNow},
      {"step forward from the front row", 4, 11, CommandResult::kNotNow},
      {"step back", 4, 12, CommandResult::kDone},
      {"step back again", 4, 12, CommandResult::kNotNow},
      {"back-row cell without a ranged weapon", 4, 1, CommandResult::kNotNow},
      {"an empty front cell", 4, 6, CommandResult::kNotNow},
      {"pass", 4, 13, CommandResult::kDone},
      {"flight refused", 4, 14, CommandResult::kNotNow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CarryOutCommand(c.slot, c.cmd), c.result);
  }
  EXPECT_EQ(Battlers(4).Stats.MP, 100);  // 400 / 4 is above 50
  EXPECT_EQ(Battlers(4).BackRow, 1);
}

TEST_F(TurnEngine, PotionAmounts) {
  Table(1);
  struct Case {
    int16_t cmd, value, max, after;
  } cases[] = {{9, 10, 50, 35},  {9, 40, 50, 50},  {9, 10, 51, 35},
               {10, 0, 100, 50}, {10, 0, 300, 75}, {10, 90, 100, 100}};
  for (const Case& c : cases) {
    HealPotions = ManaPotions = 1;
    PartyMember& s = Battlers(1).Stats;
    if (c.cmd == 9) {
      s.HP = c.value;
      s.MaxHP = c.max;
    } else {
      s.MP = c.value;
      s.MaxMP = c.max;
    }
    EXPECT_EQ(CarryOutCommand(1, c.cmd), CommandResult::kDone);
    EXPECT_EQ(c.cmd == 9 ? s.HP : s.MP, c.after) << c.cmd << " " << c.value << " " << c.max;
  }
}

TEST_F(TurnEngine, EveryBattleStartsWithEmptyGauges) {
  for (int16_t i = 0; i <= 8; ++i) {
    Battlers(i).Gauge = 299.5;
    Battlers(i).TurnsThisCycle = 3;
  }
  BattleMonIDs(0) = 0;
  SetUpBattle(1, 1);
  for (int16_t i = 0; i <= 8; ++i) {
    EXPECT_EQ(Battlers(i).Gauge, 0) << i;
    EXPECT_EQ(Battlers(i).TurnsThisCycle, 0) << i;
  }
}

TEST_F(TurnEngine, ABattlerWithoutSpeedDoesNotStopTheCycle) {
  BattleMonIDs(0) = 0;
  SetUpBattle(1, 1);
  Battlers(0).Stats.SpdEff = 0;
  for (int n = 0; n < 12; ++n) commands.push_back(13);
  for (int n = 0; n < 10; ++n) commands.push_back(4);
  PassUntil([] { return BattleOutcome != 0; });
  EXPECT_EQ(BattleOutcome, 1);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"BattleMain,  1001, Malformed data record"}));
}

TEST_F(TurnEngine, NobodyWhoCanActEndsTheBattleAsAFlight) {
  BattleMonIDs(0) = 0;
  SetUpBattle(1, 0);
  for (int16_t i = 0; i < BattlerCount; ++i) Battlers(i).Stats.SpdEff = 0;
  PassUntil([] { return BattleOutcome != 0; }, 10);
  EXPECT_EQ(BattleOutcome, 3);
}

TEST_F(TurnEngine, AFailedFlightThatKillsTheLastMemberLosesWithEveryMonsterHeld) {
  BattleMonIDs(0) = 0;
  BattleMonIDs(1) = 0;
  Party(0).HP = 1;
  Party(1).HP = 0;
  Party(2).HP = 0;
  SetUpBattle(2, 1);
  Battlers(0).Mods[4] = Battlers(1).Mods[4] = 30000;
  Battlers(0).Stats.Agl = 100;
  commands = {14};
  rolls = {Roll(99, 101)};  // the flight fails; every later draw is 0: the Imp hits the mage
  PassUntil([] { return BattleOutcome != 0; }, 5000);
  EXPECT_EQ(BattleOutcome, 2);
  EXPECT_EQ(Battlers(2).Alive, 0);
}

TEST_F(TurnEngine, AMonsterPictureBeyondTheSheetsIsToldOnce) {
  BattleMonIDs(0) = 113;
  SetUpBattle(1, 1);
  for (int n = 0; n < 5; ++n) RefreshScreen();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"BattleMain,  9, Subscript out of range"}));
}

TEST_F(TurnEngine, CheckMonCountsLivingMonstersByRow) {
  Table(5);
  Battlers(1).Alive = 0;
  Battlers(4).Alive = 0;
  EXPECT_EQ(CheckMon(0), 3);
  EXPECT_EQ(CheckMon(1), 2);
  EXPECT_EQ(CheckMon(2), 0);
}

}  // namespace
}  // namespace kel
