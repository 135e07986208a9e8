// The stat screen's loop on the headless backend, driven by scripted clicks.
#include "party/stat_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/calc_stats.h"
#include "party/item_window.h"
#include "stat_fixture.h"

namespace kel {
namespace {

class StatScreenTest : public test::StatTest {
 protected:
  void SetUp() override {
    StatTest::SetUp();
    Items(0).Name = "-";
  }
  // The names in the ten list rows of a frame's texts, top down.
  static std::vector<std::string> Rows(const std::vector<platform::DrawnText>& texts) {
    std::vector<std::string> out;
    for (int r = 0; r < 10; ++r) {
      for (const auto& t : texts) {
        if (t.x == 381 && t.y == 235 + 15 * r) out.push_back(t.text.substr(0, t.text.find(' ')));
      }
    }
    return out;
  }
  static std::vector<std::string> Rows(const std::vector<platform::DrawnText>& texts, size_t n) {
    auto rows = Rows(texts);
    rows.resize(n);
    return rows;
  }
  std::string Text(int x, int y) const {
    for (const auto& t : LastFrameTexts()) {
      if (t.x == x && t.y == y) return t.text;
    }
    return "(none)";
  }
  void Name(int16_t n, const std::string& name, int16_t type = kItemWeapon,
            int16_t users = kUsersAll) {
    Items(n) = MakeItem(name, type, users);
  }
  void Run(int16_t member = 1) {
    CurrentChar = member;
    StatScreen(member);
  }
};

TEST_F(StatScreenTest, OpeningCompactsTheInventoryAndClosingRestoresTheRange) {
  Name(1, "A");
  Name(2, "B");
  Name(3, "C");
  struct Case {
    std::vector<int16_t> inventory;
    std::vector<std::string> shown;
  } cases[] = {
      {{1, 0, 2, 3}, {"A", "C", "B", "-"}},
      {{0, 1, 2, 3}, {"C", "B", "A", "-"}},
  };
  for (const Case& c : cases) {
    PartyItems.Fill(0);
    for (size_t i = 0; i < c.inventory.size(); ++i)
      PartyItems(static_cast<long>(i)) = c.inventory[i];
    MouseRangeSet(48, 48, 592, 432);
    CursorNo = 2;
    at_ = backend.Now() + 100;
    Close();
    const size_t firstFrame = backend.Frames().size();
    Run();
    EXPECT_EQ(Rows(backend.Frames()[firstFrame].texts, 4), c.shown);
    EXPECT_EQ(CursorNo, 7);
    EXPECT_EQ(StatAgain, 0);
    EXPECT_EQ(MouseMinX, 48);
    EXPECT_EQ(MouseMaxX, 592);
    EXPECT_EQ(MouseMaxY, 432);
  }
  // While open the cursor had the whole screen: the close button lies
  // outside the world view's range (x 550 fits it, y 440 does not).
  EXPECT_EQ(cy_, 440);
  EXPECT_TRUE(LogLines().empty()) << Log();
}

TEST_F(StatScreenTest, TheListScrollsWithinItsBounds) {
  for (int16_t i = 0; i < 40; ++i) {
    Name(static_cast<int16_t>(100 + i), "P" + std::to_string(i));
    PartyItems(i) = static_cast<int16_t>(100 + i);
  }
  // The up arrow at the top does nothing; 31 downs stop at first 30.
  Click(605, 220);
  for (int i = 0; i < 31; ++i) Click(605, 400);
  Close();
  Run();
  EXPECT_EQ(Rows(LastFrameTexts()), (std::vector<std::string>{"P30", "P31", "P32", "P33", "P34",
                                                              "P35", "P36", "P37", "P38", "P39"}));
  // Opened again, the list starts at the top; two downs and one up.
  at_ = backend.Now() + 100;
  Click(605, 391);
  Click(614, 406);
  Click(599, 215);
  Close();
  Run();
  EXPECT_EQ(Rows(LastFrameTexts(), 1), (std::vector<std::string>{"P1"}));
}

TEST_F(StatScreenTest, EquippingAReplacementRecomputesTheStats) {
  // The warrior holds a sword; the inventory has a better one and a potion.
  Name(2, "Sword", kItemWeapon, kUsersWarriorThief);
  Items(2).Damage = 6;
  Name(4, "Long", kItemWeapon, kUsersWarrior);
  Items(4).Damage = 10;
  Items(4).StrMod = 1;
  Name(62, "Health Elixir", kItemPotion);
  Party(2).Str = 17;
  Equipment(2).Weapon = 2;
  CalcStats(3);
  PartyItems(0) = 62;
  PartyItems(1) = 4;
  Click(50, 290);   // the weapon box: window 1
  Click(100, 100);  // elsewhere in mode 1: nothing
  Click(180, 210);  // its left button: the picker; the potion does not fit, the long sword is first
  Click(320, 50 + 15 + 5);
  Click(250, 410);  // window 2's right button: back to mode 1
  Click(180, 210);  // the picker again
  Click(320, 50 + 15 + 5);
  Click(180, 410);  // yes: equipped
  Close();
  Run(3);
  EXPECT_EQ(Equipment(2).Weapon, 4);
  EXPECT_EQ(PartyItems(0), 62);
  EXPECT_EQ(PartyItems(1), 2);  // the sword taken off took its place
  EXPECT_EQ(Party(2).StrEff, 18);
  EXPECT_EQ(Text(376, 175), "Damage:  10");  // 10 x 18 / 20 + 1
  EXPECT_TRUE(LogLines().empty()) << Log();
}

TEST_F(StatScreenTest, TakingAnItemOffThroughTheEmptyItem) {
  Name(31, "Helm", kItemHelmet);
  Equipment(0).Helmet = 31;
  PartyItems(0) = 31;  // another helm, then empty places
  Click(170, 160);     // the helmet box
  Click(180, 210);
  Click(320, 50 + 15 + 15 + 5);  // the second candidate: an empty place, item 0
  Click(180, 410);
  Close();
  Run(1);
  EXPECT_EQ(Equipment(0).Helmet, 0);
  EXPECT_EQ(PartyItems(0), 31);
  EXPECT_EQ(PartyItems(1), 31);
}

TEST_F(StatScreenTest, DrinkingAPotionLeavesAGapUntilTheNextCompaction) {
  Name(62, "Health Elixir", kItemPotion);
  Name(5, "Bow", kItemWeapon);
  PartyItems(0) = 62;
  PartyItems(1) = 5;
  PartyItems(2) = 62;
  Party(0).HP = 10;
  Party(0).MaxHP = 25;
  Click(400, 240);  // the first row: a potion, mode 4
  Click(500, 440);  // close while the window is up: nothing
  Click(180, 210);  // drink
  Close();
  Run(1);
  EXPECT_EQ(Party(0).HP, 22);
  EXPECT_EQ(Text(376, 60), "HP:   22/25");
  EXPECT_EQ(Rows(LastFrameTexts(), 3), (std::vector<std::string>{"-", "Bow", "Health"}));
  EXPECT_EQ(PartyItems(0), 0);
  // A non-potion shows mode 3: only its right button closes.
  at_ = backend.Now() + 100;
  Click(400, 255);  // the bow
  Click(180, 210);  // the left button means nothing here
  Click(250, 210);  // close the window
  Close();
  const int64_t start = backend.Now();
  Run(1);
  EXPECT_GE(backend.Now(), start + 900);
  EXPECT_EQ(Rows(LastFrameTexts(), 3),
            (std::vector<std::string>{"Health", "Bow", "-"}));  // [0, 5, 62] compacted
}

TEST_F(StatScreenTest, ARightClickDoesNothing) {
  Name(62, "Health Elixir", kItemPotion);
  PartyItems(0) = 62;
  Party(0).HP = 10;
  Party(0).MaxHP = 25;
  for (auto [x, y] :
       {std::pair{50, 290}, {400, 240}, {30, 40}, {330, 40}, {400, 440}, {550, 440}}) {
    Click(x, y, 1);
  }
  Click(400, 440);  // options: the window the game set
  Close();
  const int64_t start = backend.Now();
  Run(1);
  EXPECT_GE(backend.Now(), start + 7 * 250);
  EXPECT_EQ(Party(0).HP, 10);
  EXPECT_EQ(CurrentChar, 1);
  EXPECT_EQ(optionsOpened_, 1);
  EXPECT_EQ(ItemWinRect1.Right, 0);  // no window was opened
}

TEST_F(StatScreenTest, TheMemberArrowsStepRoundAndKeepTheRange) {
  Party(0).Name = "Mage";
  Party(1).Name = "Thief";
  Party(2).Name = "Warrior";
  struct Case {
    int16_t from;
    int x;
    int16_t to;
  } cases[] = {{1, 30, 3}, {3, 330, 1}, {2, 330, 3}, {2, 30, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    StatAgain = 0;
    at_ = backend.Now() + 100;
    Click(c.x, 40);
    Run(c.from);
    EXPECT_EQ(CurrentChar, c.to);
    EXPECT_EQ(StatAgain, 1);
    EXPECT_EQ(MouseMaxX, 639);  // the range stays the screen's
    // Reopened at once for the new member: no second range setting.
    MouseRangeSet(0, 0, 600, 479);
    at_ = backend.Now() + 100;
    Click(550, 440);
    StatScreen(CurrentChar);
    EXPECT_EQ(StatAgain, 0);
    EXPECT_EQ(Text(70, 36).substr(0, 4), Party(c.to - 1).Name.Str().substr(0, 4));
    EXPECT_EQ(MouseMaxX, 592);
  }
}

}  // namespace
}  // namespace kel
