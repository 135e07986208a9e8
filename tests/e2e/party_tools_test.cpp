// The party's hot-key tools in a whole session on the demo world: the C
// key's healing and the L key's spell order.
#include <gtest/gtest.h>

#include "session_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

class PartyTools : public test::Session {};

TEST_F(PartyTools, HealingSpellsAndTheSpellOrder) {
  session::Result r = RunFile("party_tools.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  // Heal on the thief: the mage's IntEff 20 heals 8; Revive on the warrior
  // (MaxHP 34) gives 8; the mage paid 4 + 25 MP.
  EXPECT_EQ(Party(1).HP, 9 + 8);
  EXPECT_EQ(Party(2).HP, 8);
  EXPECT_EQ(Party(0).MP, Party(0).MaxMP - 29);
  // F put the known spells in order (Fire Dart, Hold, Heal, Revive); L
  // swapped the first two.
  EXPECT_EQ(SpellList(0), 10);
  EXPECT_EQ(SpellList(1), 0);
  EXPECT_EQ(SpellList(2), 21);
  EXPECT_EQ(SpellList(3), 25);
  EXPECT_EQ(SpellList(4), -1);
  EXPECT_TRUE(DrewExactly("Heal        "));
  EXPECT_TRUE(DrewExactly("HP: 17/20"));
  EXPECT_TRUE(DrewExactly("Revive           MP: 25"));
  EXPECT_TRUE(DrewExactly("Swap"));
  for (const char* shot : {"spells.png", "targets.png", "revived.png", "spell_list.png"}) {
    EXPECT_TRUE(dir.Exists(shot)) << shot;
  }
}

}  // namespace
}  // namespace kel
