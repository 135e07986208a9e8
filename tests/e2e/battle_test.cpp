// A random battle on the demo world, from a new game to the closing screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_state.h"
#include "session_fixture.h"
#include "state/globals.h"
#include "world/map_state.h"

namespace kel {
namespace {

using test::Drawn;
using test::FirstFlip;

class BattleSession : public test::Session {};

TEST_F(BattleSession, WalkIntoAnEncounterFightAndFlee) {
  session::Result r = RunFile("battle.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  const std::vector<Drawn> texts = Drawings();
  auto first = [&](auto pred) { return FirstFlip(texts, pred); };
  auto last = [&](auto pred) {
    auto it = std::find_if(texts.rbegin(), texts.rend(), pred);
    return it == texts.rend() ? -1L : it->flip;
  };
  // The prompt on map 41, then the battle screen with its party panel and
  // monster list, the command panel with a member's banner and the potion
  // counts, and the turns' amounts.
  const long prompt = first(
      [](const Drawn& d) { return d.text == "Shall you attack?" && d.x == 165 && d.y == 210; });
  ASSERT_GT(prompt, 0);
  EXPECT_GT(first([](const Drawn& d) {
              return d.x == 470 && d.y == 54 && d.text.rfind("Aware: ", 0) == 0;
            }),
            prompt);
  EXPECT_GT(first([](const Drawn& d) {
              return d.x == 155 && d.y == 13 && d.text == "Syven               ";
            }),
            prompt);
  EXPECT_GT(first([](const Drawn& d) { return d.x == 470 && d.y == 370; }), prompt);
  EXPECT_GT(first([](const Drawn& d) {
              return d.text == "Miss!" ||
                     (d.y >= 200 && d.y <= 500 && d.x >= 100 && d.x < 460 && !d.text.empty() &&
                      std::isdigit(static_cast<unsigned char>(d.text[0])));
            }),
            prompt);
  // All three healing potions drunk, one after the other; the mana potions
  // went back into the inventory when the battle ended.
  for (const char* count : {"2", "1", "0"}) {
    EXPECT_GT(first([&](const Drawn& d) { return d.x == 516 && d.y == 245 && d.text == count; }),
              prompt)
        << count;
  }
  EXPECT_EQ(std::count(PartyItems.begin(), PartyItems.end(), int16_t{62}), 0);
  EXPECT_EQ(std::count(PartyItems.begin(), PartyItems.end(), int16_t{60}), 2);
  // The battle ended in a flight or a win: the world came back and the quit
  // question was asked there.
  const long battleEnd = last([](const Drawn& d) { return d.x == 470 && d.y == 54; });
  EXPECT_GT(first([&](const Drawn& d) { return d.text == "Exit?" && d.flip > battleEnd; }),
            battleEnd);
  EXPECT_EQ(PartyDied, 0);
  EXPECT_EQ(BattleOutcome, 0);
  for (int k = 0; k < 3; ++k) EXPECT_GE(Party(k).HP, 0);
}

TEST_F(BattleSession, AnNPCsScriptStartsAFight) {
  session::Result r = RunFile("npc_fight.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  const std::vector<Drawn> texts = Drawings();
  auto first = [&](auto pred) { return FirstFlip(texts, pred); };
  const long halt = first(
      [](const Drawn& d) { return d.text == "Halt, traveller! Show me what your blades can do."; });
  ASSERT_GT(halt, 0);
  // Record 2: four monsters, the fourth in the back row's left cell, and no
  // flight (the fight is fought out).
  const long fight =
      first([&](const Drawn& d) { return d.flip > halt && d.x == 470 && d.y == 415; });
  EXPECT_GT(fight, halt);
  const long won =
      first([&](const Drawn& d) { return d.text == "Well fought! The road is yours."; });
  EXPECT_GT(won, fight);
  // The fight's cost, then the monsters' gold that the victory screen told.
  auto victory = std::find_if(texts.begin(), texts.end(), [&](const Drawn& d) {
    return d.text.rfind("Gold gained: ", 0) == 0;
  });
  ASSERT_NE(victory, texts.end());
  EXPECT_GT(victory->flip, fight);
  EXPECT_LT(victory->flip, won);
  EXPECT_EQ(Gold, 500 - 10 + std::stoi(victory->text.substr(13)));
  // The two Bats and two Imps are worth a level to those who stood.
  EXPECT_GT(first([&](const Drawn& d) { return d.text == "Level Up!" && d.x == 400; }), fight);
  EXPECT_EQ(Party(0).Level, 2);
  EXPECT_EQ(Party(0).TP, 3 + 3);
  EXPECT_EQ(MapNo, 42);
  EXPECT_EQ(NPCs(0).Active, 0);  // won: he leaves
  EXPECT_EQ(PartyDied, 0);
}

}  // namespace
}  // namespace kel
