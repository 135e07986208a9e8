// The stat screen's compaction of the inventory and its equip exchange.
#include "party/inventory.h"

#include <gtest/gtest.h>

#include <vector>

#include "party_fixture.h"
#include "state/party_state.h"

namespace kel {
namespace {

// Gives the tests short access to the shared 40-place inventory, in which 0 marks an empty place.
class Inventory : public test::PartyFolder {
 protected:
  // Empties all 40 places first, so nothing from an earlier case remains behind the listed ones.
  void Set(const std::vector<int16_t>& front) {
    PartyItems.Fill(0);
    for (size_t i = 0; i < front.size(); ++i) PartyItems(static_cast<long>(i)) = front[i];
  }
  std::vector<int16_t> Front(size_t n) const {
    std::vector<int16_t> out;
    for (size_t i = 0; i < n; ++i) out.push_back(PartyItems(static_cast<long>(i)));
    return out;
  }
  std::vector<int16_t> All() const { return Front(40); }
};

// Items before the first gap keep their places, and in these cases the ones behind it come out in
// reverse: {A, 0, 0, B, 0, C, D} becomes A, D, C, B. A stable compaction would give A, B, C, D.
TEST_F(Inventory, CompactionIsTheExchangeRuleNotAStableOne) {
  const int16_t A = 1, B = 2, C = 3, D = 4;
  struct Case {
    std::vector<int16_t> before, after;
  } cases[] = {
      {{A, 0, B, C}, {A, C, B, 0}},
      {{0, A, B, C}, {C, B, A, 0}},
      {{A, B, C}, {A, B, C}},  // no gap before the last item
      {{0, 0, A}, {A, 0, 0}},
      {{A, 0, 0, B, 0, C, D}, {A, D, C, B, 0, 0, 0}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    Set(c.before);
    CompactPartyItems();
    std::vector<int16_t> want = c.after;
    // The rows list only the front, so the rest is padded with empty places to compare the whole
    // inventory.
    want.resize(40, 0);
    EXPECT_EQ(All(), want) << testing::PrintToString(c.before);
  }
  // The last place is reached too.
  Set({});
  PartyItems(39) = 9;
  CompactPartyItems();
  EXPECT_EQ(Front(2), (std::vector<int16_t>{9, 0}));
  EXPECT_EQ(PartyItems(39), 0);
}

TEST_F(Inventory, EquippingExchangesTheFirstPlaceHoldingTheItemWithItsSlot) {
  // The target slot follows from the chosen item's type, so only items that get chosen need one
  // here; 2 and 45 merely sit in slots.
  Items(4).Type = kItemWeapon;
  Items(31).Type = kItemHelmet;
  Items(60).Type = kItemPotion;
  Items(70).Type = 0;  // a named item of type 0 goes to the slot last clicked
  struct Case {
    const char* what;
    int16_t chosen, slotType;
    EquipSet before;
    std::vector<int16_t> inventoryBefore;
    // Pointer to the one slot the row checks, so a single loop body can serve different slots.
    int16_t EquipSet::*slot;
    int16_t slotAfter;
    std::vector<int16_t> inventoryAfter;
  } cases[] = {
      {"a weapon replaces the weapon",
       4,
       kItemWeapon,
       EquipSet{.Weapon = 2},
       {60, 4, 4},
       &EquipSet::Weapon,
       4,
       {60, 2, 4}},
      {"by the item's type, whatever slot was clicked",
       31,
       kItemTorso,
       EquipSet{},
       {31},
       &EquipSet::Helmet,
       31,
       {0}},
      {"nothing (item 0) takes the item off into the first empty place",
       0,
       kItemHelmet,
       EquipSet{.Helmet = 31},
       {60, 0, 0},
       &EquipSet::Helmet,
       0,
       {60, 31, 0}},
      {"item 0 with an empty slot changes nothing",
       0,
       kItemRing,
       EquipSet{},
       {60, 0},
       &EquipSet::Ring,
       0,
       {60, 0}},
      {"a type 0 item goes to the remembered slot",
       70,
       kItemLegs,
       EquipSet{.Legs = 45},
       {70},
       &EquipSet::Legs,
       70,
       {45}},
      {"a potion has no slot",
       60,
       kItemWeapon,
       EquipSet{.Weapon = 2},
       {60},
       &EquipSet::Weapon,
       2,
       {60}},
  };
  // In the first row the old weapon 2 lands in the first place that held item 4, and the second 4
  // stays. Choosing item 0 works by the same exchange: the first empty place receives the helmet
  // 31.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Equipment(2) = c.before;
    Set(c.inventoryBefore);
    EquipFromInventory(3, c.chosen, c.slotType);
    EXPECT_EQ(Equipment(2).*c.slot, c.slotAfter);
    EXPECT_EQ(Front(c.inventoryAfter.size()), c.inventoryAfter);
  }
  // With no empty place, taking an item off changes nothing.
  for (int i = 0; i < 40; ++i) PartyItems(i) = 60;
  // Every place holds item 60, so a search for item 0 finds nothing to exchange with and the
  // helmet stays on.
  Equipment(0) = EquipSet{.Helmet = 31};
  EquipFromInventory(1, 0, kItemHelmet);
  EXPECT_EQ(Equipment(0).Helmet, 31);
  // An item number outside the catalogue and a member number of 0 are both reported by an
  // exception.
  EXPECT_THROW(EquipFromInventory(1, 401, kItemHelmet), KelError);
  EXPECT_THROW(EquipFromInventory(0, 4, kItemWeapon), KelError);
}

TEST_F(Inventory, TakingAPotionEmptiesOnlyTheFirstPlaceHoldingIt) {
  Set({3, 62, 5, 62});
  TakeFirstFromInventory(62);
  // The emptied place stays as a gap; the items behind it do not move up.
  EXPECT_EQ(Front(4), (std::vector<int16_t>{3, 0, 5, 62}));
  // Item 99 is not in the inventory, so the call leaves it as it was.
  TakeFirstFromInventory(99);
  EXPECT_EQ(Front(4), (std::vector<int16_t>{3, 0, 5, 62}));
}

}  // namespace
}  // namespace kel
