#include "party/spell_list.h"

#include <gtest/gtest.h>

#include "party_fixture.h"

namespace kel {
namespace {

using test::PartyFolder;

TEST_F(PartyFolder, FixSpellListPacksTheKnownSpellsInNumberOrder) {
  for (int i = 0; i < 30; ++i)
    SpellList(i) = static_cast<int16_t>(29 - i);  // the player's own order
  Spells(3).Known = 1;
  Spells(21).Known = 1;
  Spells(7).Known = 1;
  Spells(5).Known = 2;  // not 1: not known
  Spells(9).Known = -1;

  FixSpellList();

  EXPECT_EQ(SpellList(0), 3);
  EXPECT_EQ(SpellList(1), 7);
  EXPECT_EQ(SpellList(2), 21);
  for (int i = 3; i < 30; ++i) EXPECT_EQ(SpellList(i), -1) << i;
}

TEST_F(PartyFolder, FixSpellListWithEverySpellKnown) {
  for (int i = 0; i < 30; ++i) Spells(i).Known = 1;
  FixSpellList();
  for (int i = 0; i < 30; ++i) EXPECT_EQ(SpellList(i), i);
  EXPECT_EQ(SpellFreeSlot(), -1);
}

TEST_F(PartyFolder, SpellFreeSlotFindsTheFirstEmptyPlace) {
  SpellList.Fill(-1);
  EXPECT_EQ(SpellFreeSlot(), 0);
  for (int i = 0; i < 30; ++i) SpellList(i) = 4;
  EXPECT_EQ(SpellFreeSlot(), -1);
  SpellList(29) = -1;
  EXPECT_EQ(SpellFreeSlot(), 29);
  SpellList(0) = -1;  // later places filled do not matter
  EXPECT_EQ(SpellFreeSlot(), 0);
  SpellList(0) = 0;  // spell 0 is a spell, not a free place
  SpellList(12) = -1;
  EXPECT_EQ(SpellFreeSlot(), 12);
}

}  // namespace
}  // namespace kel
