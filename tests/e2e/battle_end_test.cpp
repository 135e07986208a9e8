// The ends of the NPC's fight on map 42: won with the mage's spell and a
// level gained, and lost, the death screen's Yes opening the slot menu and
// the loaded game going on on the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "session_fixture.h"
#include "state/globals.h"
#include "world/map_state.h"

namespace kel {
namespace {

using test::Drawn;
using test::FirstFlip;

class BattleEnd : public test::Session {};

TEST_F(BattleEnd, AFightWonWithTheMagesSpellGivesALevel) {
  session::Result r = RunFile("spell_fight.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  const std::vector<Drawn> texts = Drawings();
  auto first = [&](auto pred) { return FirstFlip(texts, pred); };
  const long halt = first(
      [](const Drawn& d) { return d.text == "Halt, traveller! Show me what your blades can do."; });
  ASSERT_GT(halt, 0);
  const long fight =
      first([&](const Drawn& d) { return d.flip > halt && d.x == 470 && d.y == 415; });
  EXPECT_GT(fight, halt);
  // F put both known battle spells in the order: the window's first two rows.
  const long window = first([&](const Drawn& d) {
    return d.flip > fight && d.x == 15 && d.y == 15 && d.text.rfind("Fire Dart", 0) == 0;
  });
  EXPECT_GT(window, fight);
  EXPECT_GT(first([&](const Drawn& d) {
              return d.flip >= window && d.x == 15 && d.y == 30 && d.text.rfind("Hold", 0) == 0;
            }),
            0);
  const long won =
      first([&](const Drawn& d) { return d.text == "Well fought! The road is yours."; });
  EXPECT_GT(won, window);
  const long levelUp = first([&](const Drawn& d) { return d.text == "Level Up!" && d.x == 400; });
  EXPECT_GT(levelUp, window);
  EXPECT_LT(levelUp, won);
  // Fire Dart costs 3 MP: the mage (46 of 46 MP at the start) cast it at
  // least once and nothing else spent his MP.
  EXPECT_LT(Party(0).MP, 46);
  EXPECT_EQ((46 - Party(0).MP) % 3, 0);
  EXPECT_EQ(Party(0).MaxMP, 46);
  // The level gained by those who stood: the mage and the thief; the
  // warrior, down from the start, gets none.
  EXPECT_EQ(Party(0).Level, 2);
  EXPECT_EQ(Party(0).TP, 3 + 3);
  EXPECT_EQ(Party(1).Level, 2);
  EXPECT_EQ(Party(2).Level, 1);
  EXPECT_EQ(MapNo, 42);
  EXPECT_EQ(NPCs(0).Active, 0);
  EXPECT_EQ(PartyDied, 0);
}

TEST_F(BattleEnd, ALostFightLoadsASavedGameFromTheDeathScreen) {
  session::Result r = RunFile("death_load.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  const std::vector<Drawn> texts = Drawings();
  auto first = [&](auto pred) { return FirstFlip(texts, pred); };
  // Both saves were made beside the NPC on map 42, before his fight.
  const std::string saved = dir.Read("data/save11/loc.dat");
  EXPECT_EQ(saved, "635,450,42\r\n");
  EXPECT_EQ(dir.Read("data/save1/loc.dat"), saved);
  EXPECT_EQ(dir.Read("data/save1/pstats.txt"), dir.Read("data/save11/pstats.txt"));
  EXPECT_EQ(dir.Read("data/saves.txt").substr(0, 8), "\"Ogre\"\r\n");
  const long halt = first(
      [](const Drawn& d) { return d.text == "Halt, traveller! Show me what your blades can do."; });
  ASSERT_GT(halt, 0);
  const long fight =
      first([&](const Drawn& d) { return d.flip > halt && d.x == 470 && d.y == 415; });
  EXPECT_GT(fight, halt);
  // The party only passed: the monsters won, and no victory was told.
  auto deathAfter = [&](long flip) {
    return first([&](const Drawn& d) {
      return d.flip > flip && d.text == "You died. That stinks. The" && d.x == 165 && d.y == 165;
    });
  };
  auto slotMenuAfter = [&](long flip) {
    return first(
        [&](const Drawn& d) { return d.flip > flip && d.text == "Right-click to go back."; });
  };
  const long died = deathAfter(fight);
  ASSERT_GT(died, fight);
  EXPECT_EQ(first([](const Drawn& d) { return d.text.rfind("Gold gained: ", 0) == 0; }), -1);
  EXPECT_EQ(first([](const Drawn& d) { return d.text == "Well fought! The road is yours."; }), -1);
  // Yes: the slot menu with slot 1's description; a right click there goes
  // back to the death screen.
  const long menu = slotMenuAfter(died);
  ASSERT_GT(menu, died);
  EXPECT_GT(first([&](const Drawn& d) {
              return d.flip >= menu && d.text == "Ogre" && d.x == 180 && d.y == 105;
            }),
            0);
  const long again = deathAfter(menu);
  ASSERT_GT(again, menu);
  // Yes again and slot 1: the saved game goes on on map 42, where the quit
  // question was asked; the fight's cost is not paid in it.
  const long menu2 = slotMenuAfter(again);
  ASSERT_GT(menu2, again);
  const long quit = first([&](const Drawn& d) { return d.text == "Exit?" && d.flip > menu2; });
  EXPECT_GT(quit, menu2);
  EXPECT_EQ(deathAfter(menu2), -1);
  EXPECT_EQ(std::to_string(PlayerX) + "," + std::to_string(PlayerY) + "," + std::to_string(MapNo) +
                "\r\n",
            saved);
  EXPECT_EQ(Gold, 500);
  EXPECT_EQ(PartyDied, 0);
  EXPECT_EQ(NPCs(0).Active, 1);
}

}  // namespace
}  // namespace kel
