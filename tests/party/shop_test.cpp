#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "party/shop_rules.h"
#include "party/shop_screen.h"
#include "screen_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

using test::ClearPartyState;

Item MakeItem(const char* name, int16_t type, int32_t price) {
  Item it;
  it.Name = name;
  it.Type = type;
  it.Price = price;
  return it;
}

// A catalogue with one item of each type 1..9 at numbers 101..109, price
// 10 × type + 3, and a few more.
void FillCatalogue() {
  const char* names[] = {"Sword",   "Shield",  "Vest", "Cap",   "Boots",
                         "Bracers", "Greaves", "Ring", "Elixir"};
  for (int16_t t = 1; t <= 9; ++t) Items(100 + t) = MakeItem(names[t - 1], t, 10 * t + 3);
  Items(120) = MakeItem("Pebble", 2, 5);
  Items(121) = MakeItem("Twig", 2, 3);
}

TEST(ShopTakes, KindTableWithTheRingQuirk) {
  // For each kind, the types 1..9 listed when the tab opens and after a sale.
  struct Case {
    int16_t kind;
    const char* opened;  // type k listed: char k-1 is 'x'
    const char* afterSale;
  } cases[] = {
      {0, ".........", "........."},  {1, "x........", "x........"},
      {5, "....x....", "....x...."},  {8, ".......x.", ".......x."},
      {9, "........x", "........x"},  {10, ".xxxxxx..", ".xxxxxxx."},
      {11, "xxxxxxx..", "xxxxxxxx."}, {12, "xxxxxxxxx", "xxxxxxxxx"},
      {13, ".......xx", ".......xx"}, {14, ".........", "........."},
      {-1, ".........", "........."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_FALSE(ShopTakes(c.kind, 0, false));
    EXPECT_FALSE(ShopTakes(c.kind, 0, true));
    for (int16_t t = 1; t <= 9; ++t) {
      EXPECT_EQ(ShopTakes(c.kind, t, false), c.opened[t - 1] == 'x') << "type " << t;
      EXPECT_EQ(ShopTakes(c.kind, t, true), c.afterSale[t - 1] == 'x') << "type " << t;
    }
  }
}

class ShopRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearPartyState();
    FillCatalogue();
  }
};

TEST_F(ShopRules, BuyingTable) {
  struct Case {
    const char* what;
    int32_t gold;
    std::vector<int16_t> inventory;  // the first places; the rest 0 unless `full`
    bool full;
    BuyResult result;
    int32_t goldAfter;
    int place;  // where the item lands, -1 none
  } cases[] = {
      {"gold equal to the price is not enough", 13, {}, false, BuyResult::NotEnoughGold, 13, -1},
      {"gold one above buys into place 0", 14, {}, false, BuyResult::Bought, 1, 0},
      {"the lowest empty place", 100, {5, 6, 0, 7, 0}, false, BuyResult::Bought, 87, 2},
      {"a full inventory", 100, {}, true, BuyResult::InventoryFull, 100, -1},
      {"too poor and full: the gold is told first", 5, {}, true, BuyResult::NotEnoughGold, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PartyItems.Fill(c.full ? 9 : 0);
    for (size_t i = 0; i < c.inventory.size(); ++i)
      PartyItems(static_cast<long>(i)) = c.inventory[i];
    auto before = PartyItems.raw();
    Gold = c.gold;
    EXPECT_EQ(BuyItem(101), c.result);
    EXPECT_EQ(Gold, c.goldAfter);
    for (long i = 0; i < 40; ++i) {
      EXPECT_EQ(PartyItems(i), i == c.place ? 101 : before[static_cast<size_t>(i)]) << i;
    }
  }
  // Buying again fills the next place.
  PartyItems.Fill(0);
  Gold = 100;
  EXPECT_EQ(BuyItem(101), BuyResult::Bought);
  EXPECT_EQ(BuyItem(101), BuyResult::Bought);
  EXPECT_EQ(PartyItems(0), 101);
  EXPECT_EQ(PartyItems(1), 101);
  EXPECT_EQ(Gold, 74);
}

TEST_F(ShopRules, SellingEmptiesTheLowestHolderAtAQuarterRoundedDown) {
  struct Price {
    int32_t price, paid;
  } prices[] = {{5, 1}, {3, 0}, {4, 1}, {103, 25}, {0, 0}, {-5, -2}};
  for (const Price& p : prices) {
    Items(130).Price = p.price;
    EXPECT_EQ(SellPrice(130), p.paid) << p.price;
  }
  PartyItems(3) = 120;
  PartyItems(7) = 120;
  Gold = 10;
  SellItem(120);
  EXPECT_EQ(Gold, 11);
  EXPECT_EQ(PartyItems(3), 0);
  EXPECT_EQ(PartyItems(7), 120);
  SellItem(121);  // not held: still paid, nothing emptied
  EXPECT_EQ(Gold, 11);
  EXPECT_EQ(PartyItems(7), 120);
}

TEST_F(ShopRules, SellListKeepsInventoryOrderAndOnlyTheKindsItems) {
  PartyItems(0) = 108;  // ring
  PartyItems(2) = 102;  // shield
  PartyItems(5) = 101;  // weapon
  PartyItems(6) = 102;
  PartyItems(9) = 109;  // potion
  ShopList list;
  list.Fill(77);
  EXPECT_EQ(BuildSellList(10, false, list), 2);
  EXPECT_EQ(list(1), 102);
  EXPECT_EQ(list(2), 102);
  EXPECT_EQ(list(3), 0);
  EXPECT_EQ(BuildSellList(10, true, list), 3);
  EXPECT_EQ(list(1), 108);
  EXPECT_EQ(BuildSellList(12, false, list), 5);
  PartyItems(11) = 999;  // outside the catalogue: not offered
  EXPECT_EQ(BuildSellList(12, true, list), 5);
  EXPECT_EQ(BuildSellList(0, false, list), 0);
  EXPECT_EQ(list(1), 0);
}

// The click areas, on the state alone.
class ShopAreas : public ShopRules {
 protected:
  void SetUp() override {
    ShopRules::SetUp();
    s.kind = 12;
    for (int16_t t = 1; t <= 4; ++t) {
      Guard g("test");
      ShopAddStock(g, s, static_cast<int16_t>(100 + t));
    }
    ShopOpenBuyTab(s);
  }
  ShopState s;
};

TEST_F(ShopAreas, RowsTabsAndPanelButtons) {
  struct Press {
    int16_t x, y;
    int16_t tab, selection;
    ShopHit hit;
  } presses[] = {
      {60, 65, 0, 1, ShopHit::Nothing},    // first row
      {255, 109, 0, 3, ShopHit::Nothing},  // third row, its last pixel line
      {150, 125, 0, 3, ShopHit::Nothing},  // row 5 has no stock: the selection stays
      {256, 80, 0, 3, ShopHit::Nothing},   // right of the rows
      {457, 203, 0, 3, ShopHit::Yes},      // Yes, for the caller
      {521, 227, 0, 0, ShopHit::Nothing},  // No
      {460, 210, 0, 0, ShopHit::Nothing},  // Yes without a selection: nothing
      {70, 80, 0, 2, ShopHit::Nothing},
      {127, 318, 1, 0, ShopHit::Nothing},  // Sell tab clears the selection
      {73, 342, 0, 0, ShopHit::Nothing},   // Buy tab
      {337, 330, 0, 0, ShopHit::Exit},
      {338, 330, 0, 0, ShopHit::Nothing},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(ShopPress(s, p.x, p.y), p.hit);
    EXPECT_EQ(s.tab, p.tab);
    EXPECT_EQ(s.selection, p.selection);
  }
}

TEST_F(ShopAreas, SellListShowsFifteenRowsAndScrollsWithinItsEnds) {
  for (long i = 0; i < 20; ++i) PartyItems(i) = 101;
  ShopOpenSellTab(s, false);
  EXPECT_EQ(s.sellCount, 20);
  EXPECT_EQ(s.first, 1);
  EXPECT_EQ(s.last, 15);
  ShopPress(s, 265, 60);  // up at the top: nothing
  EXPECT_EQ(s.first, 1);
  for (int n = 0; n < 9; ++n) ShopPress(s, 257, 296);  // down, nine presses
  EXPECT_EQ(s.first, 6);
  EXPECT_EQ(s.last, 20);
  ShopPress(s, 100, 289);  // the 15th row shown is entry 20
  EXPECT_EQ(s.selection, 20);
  ShopPress(s, 273, 75);
  EXPECT_EQ(s.first, 5);
  EXPECT_EQ(s.last, 19);
  // The Buy tab has no arrows.
  ShopOpenBuyTab(s);
  ShopPress(s, 265, 60);
  EXPECT_EQ(s.tab, 0);

  // Few items: no scrolling, and rows below the last cannot be chosen.
  PartyItems.Fill(0);
  PartyItems(4) = 102;
  ShopOpenSellTab(s, false);
  EXPECT_EQ(s.last, 1);
  ShopPress(s, 265, 290);
  EXPECT_EQ(s.first, 1);
  ShopPress(s, 100, 80);
  EXPECT_EQ(s.selection, 0);
  ShopPress(s, 100, 66);
  EXPECT_EQ(s.selection, 1);
}

TEST_F(ShopAreas, KindZeroSellsNothing) {
  s.kind = 0;
  for (long i = 0; i < 40; ++i) PartyItems(i) = static_cast<int16_t>(101 + i % 9);
  ShopPress(s, 150, 330);
  EXPECT_EQ(s.tab, 1);
  EXPECT_EQ(s.sellCount, 0);
  ShopPress(s, 100, 66);
  EXPECT_EQ(s.selection, 0);
}

TEST_F(ShopAreas, TheStockKeepsTenAndLogsEachItemBeyond) {
  test::TempProgramDir dir;
  ShopState big;
  Guard g("Shopping");
  for (int16_t n = 0; n < 14; ++n) ShopAddStock(g, big, static_cast<int16_t>(101 + n % 9));
  EXPECT_EQ(big.stockCount, 10);
  EXPECT_EQ(g.failures(), 4);
  EXPECT_EQ(big.stock(9), 101);
  ShopState bad;
  Guard g2("Shopping");
  ShopAddStock(g2, bad, 401);
  ShopAddStock(g2, bad, -1);
  ShopAddStock(g2, bad, 102);
  EXPECT_EQ(bad.stockCount, 1);
  EXPECT_EQ(bad.stock(0), 102);
  EXPECT_EQ(g2.failures(), 2);
  ShopOpenBuyTab(big);
  ShopPress(big, 100, 214);  // the tenth row
  EXPECT_EQ(big.selection, 10);
}

// The screen itself, driven by scripted clicks.
class ShopScreenTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    FillCatalogue();
  }
  void Stock(std::initializer_list<int16_t> items) {
    Guard g("test");
    for (int16_t n : items) ShopAddStock(g, s, n);
  }
  ShopState s;
};

TEST_F(ShopScreenTest, BuyWithYesHeldBuysOnceThenAgainAndExitRestoresTheRange) {
  s.kind = 1;
  Stock({101, 102});
  Gold = 100;
  int64_t t = Click(200, 100, 81);        // second row: the shield (23)
  t = Click(t + 100, 480, 210, 0, 1500);  // Yes, held 1.5 s: one purchase
  t = Click(t + 200, 320, 240);           // the notice's click
  t = Click(t + 200, 480, 210);           // Yes again: the selection stayed
  t = Click(t + 200, 320, 240);
  Click(t + 200, 300, 330);  // Exit
  ShopScreen(s);
  EXPECT_EQ(Gold, 100 - 2 * 23);
  EXPECT_EQ(PartyItems(0), 102);
  EXPECT_EQ(PartyItems(1), 102);
  EXPECT_EQ(PartyItems(2), 0);
  EXPECT_EQ(MouseMinX, 48);
  EXPECT_EQ(MouseMaxY, 432);
  EXPECT_EQ(CursorNo, 7);
  EXPECT_TRUE(Drew("Sold!"));
  EXPECT_TRUE(Drew("Buy Shield?"));
  EXPECT_TRUE(Drew("Buying with 100 Gold."));
  EXPECT_TRUE(Drew("Buying with 54 Gold."));
  EXPECT_TRUE(Drew(" 23"));
  EXPECT_TRUE(Drew("Users: All"));
  EXPECT_TRUE(Drew("Shield"));
  EXPECT_TRUE(Drew("Speed Mod.: 0"));
  EXPECT_EQ(Log(), "");
}

TEST_F(ShopScreenTest, RefusalsShowTheirNoticesAndChangeNothing) {
  s.kind = 1;
  Stock({101});
  struct Case {
    const char* notice;
    int32_t gold;
    bool full;
  } cases[] = {{"Not enough Gold!", 13, false}, {"Inventory Full!", 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    Gold = c.gold;
    PartyItems.Fill(c.full ? 9 : 0);
    int64_t t = Click(backend.Now() + 100, 100, 66);
    t = Click(t + 100, 480, 210);
    t = Click(t + 200, 320, 240);
    Click(t + 200, 300, 330);
    ShopScreen(s);
    EXPECT_EQ(Gold, c.gold);
    EXPECT_EQ(PartyItems(0), c.full ? 9 : 0);
    bool shown = false;
    for (const auto& tx : backend.AllTexts()) {
      if (tx.text == c.notice) shown = tx.x == 250 && tx.y == 215;
    }
    EXPECT_TRUE(shown);
  }
}

TEST_F(ShopScreenTest, SellingInARingShopListsRingsOnlyAfterTheFirstSale) {
  s.kind = 10;
  Stock({120, 121});
  PartyItems(0) = 108;  // a ring
  PartyItems(1) = 120;  // price 5: sells for 1
  PartyItems(2) = 121;  // price 3: sells for 0
  Gold = 7;
  int64_t t = Click(200, 150, 330);                  // Sell tab
  t = Click(t + 100, 100, 66);                       // Pebble
  t = Click(t + 100, 480, 210);                      // Yes
  t = Click(t + 200, 320, 240);                      // notice
  t = Click(t + 200, 300, 330);                      // Exit
  std::vector<std::vector<std::string>> sellFrames;  // the rows of each Sell frame
  backend.OnFrame(
      [&](const platform::FrameRecord& f, const platform::Surface&, const platform::Palette&) {
        for (const auto& tx : f.texts) {
          if (tx.text.rfind("Selling with", 0) == 0) {
            std::vector<std::string> rows;
            for (const auto& r : f.texts)
              if (r.x == 65) rows.push_back(r.text);
            sellFrames.push_back(rows);
          }
        }
      });
  ShopScreen(s);
  EXPECT_EQ(Gold, 8);
  EXPECT_EQ(PartyItems(1), 0);
  EXPECT_EQ(PartyItems(0), 108);
  ASSERT_FALSE(sellFrames.empty());
  EXPECT_EQ(sellFrames.front(), (std::vector<std::string>{"Pebble", "Twig"}));
  EXPECT_EQ(sellFrames.back(), (std::vector<std::string>{"Ring", "Twig"}));
  EXPECT_TRUE(Drew("Selling with 8 Gold."));
  EXPECT_TRUE(Drew("Sell Pebble?"));
  EXPECT_TRUE(Drew(" 0"));
  EXPECT_EQ(Log(), "");
}

TEST_F(ShopScreenTest, HeldArrowScrollsEveryPassYetStopsAtTheEnd) {
  s.kind = 1;
  for (int16_t i = 0; i < 20; ++i) {
    Items(140 + i) = MakeItem(("Blade " + std::to_string(i + 1)).c_str(), 1, 10);
    PartyItems(i) = static_cast<int16_t>(140 + i);
  }
  std::vector<std::string> topRows;  // the first Sell row of each frame
  backend.OnFrame(
      [&](const platform::FrameRecord& f, const platform::Surface&, const platform::Palette&) {
        for (const auto& tx : f.texts) {
          if (tx.x == 65 && tx.y == 65) topRows.push_back(tx.text);
        }
      });
  int64_t t = Click(200, 150, 330);     // Sell tab
  t = Click(t + 100, 265, 290, 0, 60);  // down, held a few passes
  t += 300;
  t = Click(t, 265, 290, 0, 2000);     // held two seconds: to the end
  t = Click(t + 300, 265, 70, 0, 60);  // up, a few passes
  Click(t + 300, 300, 330);
  ShopScreen(s);
  ASSERT_FALSE(topRows.empty());
  EXPECT_EQ(topRows.front(), "Blade 1");
  // The short press moved the list by more than one entry: it acts each pass.
  auto at = std::find_if(topRows.begin(), topRows.end(),
                         [](const std::string& r) { return r != "Blade 1"; });
  ASSERT_NE(at, topRows.end());
  std::string afterShort;
  for (auto k = at; k != topRows.end() && *k != "Blade 6"; ++k) afterShort = *k;
  EXPECT_NE(afterShort, "Blade 2");
  // Never past the end: the top row stops at entry 6 (6..20 shown).
  for (const auto& r : topRows) {
    int n = std::stoi(r.substr(6));
    EXPECT_LE(n, 6);
  }
  EXPECT_NE(std::find(topRows.begin(), topRows.end(), "Blade 6"), topRows.end());
  EXPECT_NE(topRows.back(), "Blade 6");  // the up arrow moved back
  EXPECT_EQ(Log(), "");
}

TEST_F(ShopScreenTest, ARightClickDoesNothing) {
  s.kind = 12;
  Stock({101});
  Gold = 100;
  int64_t t = Click(200, 100, 66, 1);    // right on the row
  t = Click(t + 100, 150, 330, 1);       // right on Sell
  t = Click(t + 100, 300, 330, 1, 200);  // right on Exit
  Click(t + 300, 300, 330);
  ShopScreen(s);
  EXPECT_FALSE(Drew("Buy Sword?"));
  EXPECT_FALSE(Drew("Selling with 100 Gold."));
  EXPECT_GT(backend.Now(), t + 300);
}

TEST_F(ShopScreenTest, MoreThanTenStockRowsShowTen) {
  s.kind = 12;
  Guard g("Shopping");
  for (int16_t n = 0; n < 12; ++n) ShopAddStock(g, s, static_cast<int16_t>(101 + n % 9));
  Click(200, 300, 330);
  ShopScreen(s);
  int rows = 0;
  for (const auto& tx : TextsOfLastFrameWith("Buying with"))
    rows += tx == "Sword" || tx == "Shield" || tx == "Vest" || tx == "Cap" || tx == "Boots" ||
            tx == "Bracers" || tx == "Greaves" || tx == "Ring" || tx == "Elixir";
  EXPECT_EQ(rows, 10);
  std::string log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);
  EXPECT_NE(log.find("Shopping,"), std::string::npos);
}

}  // namespace
}  // namespace kel
