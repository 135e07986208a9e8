// The item window and the equipment picker on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "party/item_select.h"
#include "party/item_window.h"
#include "platform/files/guard.h"
#include "stat_fixture.h"

namespace kel {
namespace {

class ItemWindows : public test::StatTest {
 protected:
  void SetUp() override {
    StatTest::SetUp();
    // Pieces of their own sizes and colours: frame 1, strips 2, 3, 4, list 6.
    WinRects(1) = SpriteRect{0, 0, 245, 140, 0, 0};
    WinRects(2) = SpriteRect{0, 200, 245, 250, 0, 0};
    WinRects(3) = SpriteRect{250, 200, 495, 250, 0, 0};
    WinRects(4) = SpriteRect{500, 200, 745, 250, 0, 0};
    WinRects(6) = SpriteRect{0, 280, 245, 470, 0, 0};
    Paint(1, 71);
    Paint(2, 72);
    Paint(3, 73);
    Paint(4, 74);
    Paint(6, 76);
  }
  static void Paint(int piece, uint8_t colour) {
    const SpriteRect& r = WinRects(piece);
    WindowSheet->BltColorFill(Rect{r.Left, r.Top, r.Right, r.Bottom}, colour);
  }
  // The names drawn in the picker's rows of a frame, top down.
  static std::vector<std::string> PickerRows(const std::vector<platform::DrawnText>& texts, int x,
                                             int y) {
    std::vector<std::string> out;
    for (int r = 0; r < 6; ++r) {
      for (const auto& t : texts) {
        if (t.x == x + 15 && t.y == y + 15 + 15 * r)
          out.push_back(t.text.substr(0, t.text.find(' ')));
      }
    }
    return out;
  }
  // Candidates named "I1", "I2", ... of the weapon type in the first places.
  void Weapons(int n) {
    Items(0).Type = 99;  // empty places add no candidate
    for (int i = 1; i <= n; ++i) {
      Items(i) = MakeItem("I" + std::to_string(i), kItemWeapon);
      PartyItems(i - 1) = static_cast<int16_t>(i);
    }
  }
};

TEST_F(ItemWindows, TheWindowTextsInBothPassesAndItsPictureKept) {
  Item it = MakeItem("Long Sword", kItemWeapon, kUsersWarrior);
  it.Damage = 10, it.Balance = -2, it.Encumb = 6, it.StrMod = 1, it.AglMod = -1, it.HPMod = 5;
  Items(12) = it;
  Party(0).Name = "Zuziv";
  const int64_t flips = backend.Flips();
  ItemWindow(50, 250, 12, 2);
  ASSERT_EQ(backend.Flips(), flips + 2);
  const std::vector<std::pair<std::pair<int, int>, std::string>> want = {
      {{65, 261}, "Long Sword               "},
      {{65, 276}, "Weapon"},
      {{65, 291}, "Damage: 10"},
      {{65, 306}, "Balance:-2"},
      {{65, 321}, "Defense:0"},
      {{65, 336}, "Encumb.:6"},
      {{65, 352}, "HP Mod: 5"},
      {{160, 291}, "Str. Mod.: 1"},
      {{160, 306}, "Agl. Mod.: -1"},
      {{160, 321}, "Int. Mod.: 0"},
      {{160, 336}, "Speed Mod.:0"},
      {{160, 352}, "MP Mod:    0"},
      {{65, 367}, "Users: Warrior"},
  };
  for (size_t f = backend.Frames().size() - 2; f < backend.Frames().size(); ++f) {
    const auto& texts = backend.Frames()[f].texts;
    for (const auto& [at, s] : want)
      EXPECT_TRUE(Has(texts, at.first, at.second, s)) << s << " frame " << f;
    EXPECT_TRUE(Has(texts, 70, 36, "Zuziv               "));  // over the member's statistics
  }
  // Both buffers show the window; its picture is kept for mode 2.
  EXPECT_EQ(ItemWinRect2.Left, 50);
  EXPECT_EQ(ItemWinRect2.Top, 250);
  EXPECT_EQ(ItemWinRect2.Right, 295);
  EXPECT_EQ(ItemWinRect2.Bottom, 440);
  for (const auto* s : {Primary.get(), BackBuffer.get(), ScreenSave.get()}) {
    EXPECT_EQ(s->At(52, 252), 71);   // the frame
    EXPECT_EQ(s->At(294, 439), 73);  // the Yes/No strip below it
  }
  EXPECT_EQ(ScreenSave->At(296, 300), 0);  // nothing kept outside the rectangle
  EXPECT_TRUE(LogLines().empty()) << Log();
}

TEST_F(ItemWindows, KindAndUsersLinesOnlyForKnownValuesAndTheStripByMode) {
  Items(20) = MakeItem("Odd", 0, 7);
  Items(21) = MakeItem("Health Elixir", kItemPotion);
  Items(22) = MakeItem("Iron Helm", kItemHelmet, kUsersWarriorMage);
  ItemWindow(50, 50, 20, 3);
  for (const auto& t : LastFrameTexts()) {
    EXPECT_NE(t.y, 76) << t.text;   // no kind line
    EXPECT_NE(t.y, 167) << t.text;  // no users line
  }
  EXPECT_EQ(ScreenSave->At(60, 200), 72);  // any other item: the close strip
  ItemWindow(50, 50, 21, 3);
  EXPECT_TRUE(Has(LastFrameTexts(), 65, 76, "Potion"));
  EXPECT_EQ(ScreenSave->At(60, 200), 74);  // a potion: drink and close
  ItemWindow(50, 50, 22, 1);
  EXPECT_TRUE(Has(LastFrameTexts(), 65, 167, "Users: Warrior, Mage"));
  EXPECT_EQ(ItemWinRect1.Bottom, 240);
  EXPECT_EQ(ItemWinRect3.Bottom, 240);
  // Another mode draws the window without a strip and keeps nothing.
  ScreenSave->BltColorFill(Rect{0, 0, 640, 480}, 5);
  ItemWindow(50, 50, 22, 5);
  EXPECT_EQ(ScreenSave->At(60, 60), 5);
  EXPECT_EQ(BackBuffer->At(60, 200), 0);
  // An item number outside the catalogue: its texts are skipped, logged.
  ItemWindow(50, 50, 401, 1);
  // 13 texts in each pass fail alike: the repeating line goes into the log
  // as often as any repeating line does.
  EXPECT_EQ(LogLines().size(), static_cast<size_t>(std::min(2 * 13, kMaxRepeats))) << Log();
}

TEST_F(ItemWindows, CandidatesFitTheSlotAndTheMember) {
  Items(1) = MakeItem("Staff", kItemWeapon, kUsersMage);
  Items(2) = MakeItem("Sword", kItemWeapon, kUsersWarriorThief);
  Items(3) = MakeItem("Helm", kItemHelmet, kUsersAll);
  Items(4) = MakeItem("Halberd", kItemWeapon, 7);
  Items(5) = MakeItem("Odd", 0, kUsersThiefMage);
  const int16_t inventory[] = {1, 2, 3, 4, 5, 2};
  for (long i = 0; i < 6; ++i) PartyItems(i) = inventory[i];
  struct Case {
    int16_t member, slot;
    std::vector<int16_t> want;  // the first places' candidates, then 34 empty ones
  } cases[] = {
      {1, kItemWeapon, {1, 5}}, {2, kItemWeapon, {2, 5, 2}}, {3, kItemWeapon, {2, 2}},
      {3, kItemHelmet, {3}},    {1, kItemRing, {5}},
  };
  for (const Case& c : cases) {
    CurrentChar = c.member;
    std::vector<int16_t> want = c.want;
    want.resize(c.want.size() + 34, 0);  // every empty place: the empty item
    EXPECT_EQ(PickerCandidates(c.slot), want) << c.member << " " << c.slot;
  }
  CurrentChar = 4;  // nobody: no candidate at all
  EXPECT_TRUE(PickerCandidates(kItemWeapon).empty());
  CurrentChar = 1;
  PartyItems(39) = 500;  // a place outside the catalogue: skipped, logged
  EXPECT_EQ(PickerCandidates(kItemWeapon).size(), 2u + 33u);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"ItemSelectWindow,  9, Subscript out of range"}));
}

TEST_F(ItemWindows, RowCountsAndTheDownArrowByCandidates) {
  struct Case {
    int candidates;
    std::vector<std::string> rowsAtFirst, rowsAfterDown;
  } cases[] = {
      {5, {"I1", "I2", "I3", "I4", "I5"}, {"I1", "I2", "I3", "I4", "I5"}},
      {6, {"I1", "I2", "I3", "I4", "I5", "I6"}, {"I1", "I2", "I3", "I4", "I5", "I6"}},
      {7, {"I1", "I2", "I3", "I4", "I5", "I6"}, {"I2", "I3", "I4", "I5", "I6", "I7"}},
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candidates);
    ResetParty();
    Weapons(c.candidates);
    FullRange();
    at_ = backend.Now() + 100;
    // A frame at the start, then the down arrow held over many frames (the
    // list moves while it is down, but not past its last candidate), then a
    // right click (nothing), then Cancel.
    Hold(300 + 227, 50 + 120, 200);
    Click(400, 300, 1);
    Click(300 + 200, 50 + 160);
    const size_t firstFrame = backend.Frames().size();
    EXPECT_EQ(ItemSelectWindow(300, 50, kItemWeapon), -1);
    WaitRelease();
    ASSERT_GT(backend.Frames().size(), firstFrame);
    EXPECT_EQ(PickerRows(backend.Frames()[firstFrame].texts, 300, 50), c.rowsAtFirst);
    EXPECT_EQ(PickerRows(LastFrameTexts(), 300, 50), c.rowsAfterDown);
  }
}

TEST_F(ItemWindows, AClickedRowReturnsItsCandidateAndBelowTheLastTheEmptyItem) {
  Weapons(7);
  FullRange();
  struct Case {
    int x, y;
    int16_t want;
  } cases[] = {
      {315, 65, 1},   // first row, top-left corner
      {470, 79, 1},   // first row, bottom-right corner
      {315, 80, 2},   // second row
      {470, 154, 6},  // sixth row's last pixel line
      {471, 80, -2},  // right of the list (nothing; Cancel ends the call)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    at_ = backend.Now() + 100;
    Click(c.x, c.y);
    if (c.want == -2) Click(300 + 180, 50 + 160);
    EXPECT_EQ(ItemSelectWindow(300, 50, kItemWeapon), c.want == -2 ? -1 : c.want);
    WaitRelease();
  }
  // Two candidates: the fourth row returns the empty item.
  ResetParty();
  Weapons(2);
  at_ = backend.Now() + 100;
  Click(320, 50 + 15 + 45 + 3);
  EXPECT_EQ(ItemSelectWindow(300, 50, kItemWeapon), 0);
}

TEST_F(ItemWindows, TheArrowColumnOffBothArrowsFallsThroughToCancel) {
  Weapons(3);
  FullRange();
  // Between the arrows: nothing. Below them in Cancel's reach: Cancel.
  Click(300 + 225, 50 + 60);
  Click(300 + 225, 50 + 160);
  const int64_t start = backend.Now();
  EXPECT_EQ(ItemSelectWindow(300, 50, kItemWeapon), -1);
  EXPECT_GE(backend.Now(), start + 350);  // the first click did not end it
  WaitRelease();
  // The up arrow at the top does nothing either; Cancel's right edge is 231.
  at_ = backend.Now() + 100;
  Click(300 + 228, 50 + 10);
  Click(300 + 232, 50 + 160);
  Click(300 + 231, 50 + 176);
  EXPECT_EQ(ItemSelectWindow(300, 50, kItemWeapon), -1);
  EXPECT_GE(backend.Now(), at_ - 250);
  EXPECT_TRUE(LogLines().empty()) << Log();
}

}  // namespace
}  // namespace kel
