// The stat screen in a whole session of the real game on the demo world.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "session_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

using test::Drawn;

class StatSession : public test::Session {
 protected:
  // The first and last time `text` was drawn at (x, y); -1 when never.
  struct Span {
    int64_t first, last;
  };
  Span When(int x, int y, const std::string& text, int64_t from = 0, int64_t to = INT64_MAX) const {
    int64_t first = -1, last = -1;
    for (const Drawn& d : Drawings()) {
      if (d.x != x || d.y != y || d.text != text || d.ms < from || d.ms > to) continue;
      if (first < 0) first = d.ms;
      last = d.ms;
    }
    return {first, last};
  }
};

TEST_F(StatSession, EquipDrinkStepThroughTheMembersAndClose) {
  session::Result r = RunFile("stat_screen.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");

  // The mage's damage line before and after the crossbow (until the member
  // arrow at 17000).
  auto before = When(376, 175, "Damage:  2", 0, 17000);
  auto after = When(376, 175, "Damage:  3", 0, 17000);
  ASSERT_GE(before.first, 7000);
  ASSERT_GT(after.first, before.last);
  EXPECT_LT(after.first, 11000);
  // HP before and after the Strength Up.
  auto hpBefore = When(376, 60, "HP:   16/16");
  auto hpAfter = When(376, 60, "HP:   18/18");
  ASSERT_GE(hpBefore.first, 7000);
  ASSERT_GT(hpAfter.first, 16000);
  EXPECT_GT(hpAfter.first, hpBefore.last);
  // The item window of the potion and the picker's rows.
  EXPECT_GE(When(65, 61, "Strength Up              ").first, 15400);
  EXPECT_GE(When(315, 65, "Crossbow                 ").first, 8600);
  // The members shown in turn: the thief, the warrior, the thief again.
  auto thief = When(70, 36, Party(1).Name.Str());
  auto warrior = When(70, 36, Party(2).Name.Str());
  EXPECT_GT(thief.first, 16900);
  EXPECT_GT(warrior.first, thief.first);
  EXPECT_GT(thief.last, warrior.last);

  EXPECT_EQ(Equipment(0).Weapon, 7);
  EXPECT_EQ(Party(0).Str, 9);
  EXPECT_EQ(Party(0).MaxHP, 18);
  EXPECT_EQ(Party(0).HP, 18);
  int strengthUps = 0, staffs = 0;
  for (int16_t n : PartyItems) {
    strengthUps += n == 63;
    staffs += n == 1;
  }
  EXPECT_EQ(strengthUps, 0);
  EXPECT_EQ(staffs, 1);       // the staff taken off went into the inventory
  EXPECT_EQ(CurrentChar, 1);  // the member of the moment Z was pressed
  EXPECT_EQ(StatAgain, 0);
  // The options button opened the options window over the stat screen.
  EXPECT_GE(When(270, 129, "Game Speed:       2").first, 20000);
  for (const char* shot :
       {"stat_mage.png", "item_window_slot.png", "picker.png", "item_window_replacement.png",
        "potion.png", "warrior.png", "item_window_item.png", "options.png"}) {
    EXPECT_TRUE(dir.Exists(shot)) << shot;
  }
}

}  // namespace
}  // namespace kel
