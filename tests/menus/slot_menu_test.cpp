// The slot menu and the described saves: which slot a click takes, going
// back, and the description file.
#include <gtest/gtest.h>

#include "demo_world_fixture.h"
#include "menus/save_game.h"
#include "menus/save_menu.h"
#include "menus/slot_files.h"
#include "state/globals.h"

namespace kel::test {
namespace {

using SlotMenu = DemoWorldTest;

TEST(SlotUnderCursor, ButtonBoundsAreInclusive) {
  struct Case {
    int16_t x, y, slot;
  } cases[] = {
      {150, 100, 1},  {170, 120, 1}, {149, 110, 0}, {171, 110, 0}, {160, 99, 0},
      {160, 121, 0},  {160, 129, 0}, {160, 130, 2}, {160, 150, 2}, {155, 370, 10},
      {165, 390, 10}, {160, 391, 0}, {160, 425, 0}, {180, 105, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SlotUnderCursor(c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST_F(SlotMenu, TheSlotIsTheOneUnderTheCursorBeforeThePassReadTheMouse) {
  // The cursor on slot 3; a click beside the buttons does nothing; then,
  // in one read, the cursor moves onto slot 5 and the button goes down.
  MouseX = 175;
  MouseY = 165;
  backend.ClickAt(200, 0, 50);
  backend.MouseMoveAt(400, -15, 0);
  backend.MouseMoveAt(700, 0, 60);
  backend.ButtonAt(700, 0, true);
  backend.ButtonAt(750, 0, false);
  EXPECT_EQ(SaveMenu(0), 3);
  EXPECT_EQ(MouseY, 225);
  EXPECT_EQ(SlotUnderCursor(MouseX, MouseY), 5);
  EXPECT_LT(backend.Now(), 750);  // no wait for the release
  EXPECT_EQ(CursorNo, 7);
  EXPECT_EQ(MouseMaxX, 592);  // the range it found
}

TEST_F(SlotMenu, ItDrawsItsTitleDescriptionsAndTheWayBack) {
  SlotDescriptions d;
  d[0] = "First";
  d[9] = "Tenth";
  dir.Write("data/saves.txt", DescriptionFileText(d));
  backend.ClickAt(300, 1, 50);
  EXPECT_EQ(SaveMenu(1), 0);
  auto drawn = [&](int32_t x, int32_t y, const std::string& text) {
    for (const auto& t : backend.Frames().back().texts) {
      if (t.x == x && t.y == y && t.text == text) return true;
    }
    return false;
  };
  EXPECT_TRUE(drawn(180, 105, "First"));
  EXPECT_TRUE(drawn(180, 375, "Tenth"));
  EXPECT_TRUE(drawn(180, 135, ""));
  EXPECT_TRUE(drawn(180, 425, "Right-click to go back."));
  ASSERT_NE(Background, nullptr);  // stays loaded
  EXPECT_EQ(Log(), "");
}

TEST_F(SlotMenu, ARightClickGoesBackWithNothingWrittenOrRead) {
  // A described save in slot 3, then a game that moved on.
  MouseX = 160;
  MouseY = 165;
  backend.ClickAt(100, 0, 50);
  backend.KeyPressAt(400, 30, 150);  // "a"
  backend.KeyPressAt(700, 28, 150);  // Enter
  ASSERT_EQ(SaveGame(0), 1);
  const auto slot3 = SlotFiles(3);
  const std::string descriptions = dir.Read("data/saves.txt");
  PlayerX = 1000;
  Gold = 7;
  for (int16_t (*call)(int16_t) : {&SaveGame, &LoadGame}) {
    backend.ClickAt(backend.Now() + 200, 1, 50);
    EXPECT_EQ(call(0), 0);
  }
  EXPECT_EQ(SlotFiles(3), slot3);
  EXPECT_EQ(dir.Read("data/saves.txt"), descriptions);
  EXPECT_EQ(PlayerX, 1000);
  EXPECT_EQ(Gold, 7);
}

TEST_F(SlotMenu, ADescriptionChangesOnlyItsOwnLineAndAnEmptyOneKeepsIt) {
  SlotDescriptions d;
  for (int i = 0; i < kDescribedSlots; ++i)
    d[static_cast<size_t>(i)] = "old " + std::to_string(i + 1);
  dir.Write("data/saves.txt", DescriptionFileText(d));
  auto saveInto = [&](int16_t slot, std::initializer_list<int> keys) {
    MouseX = 160;
    MouseY = static_cast<int16_t>(105 + 30 * (slot - 1));
    int64_t t = backend.Now() + 100;
    backend.ClickAt(t, 0, 50);
    for (int k : keys) backend.KeyPressAt(t += 300, k, 150);
    backend.KeyPressAt(t + 300, 28, 150);
    return SaveGame(0);
  };
  ASSERT_EQ(saveInto(2, {48, 30, 57, 2}), 1);  // "ba 1"
  d[1] = "ba 1";
  EXPECT_EQ(dir.Read("data/saves.txt"), DescriptionFileText(d));
  EXPECT_EQ(dir.Read("data/saves.txt").substr(0, 13), "\"old 1\"\r\n\"ba ");
  ASSERT_EQ(saveInto(2, {}), 1);  // Enter alone: the old line stays
  EXPECT_EQ(dir.Read("data/saves.txt"), DescriptionFileText(d));
  EXPECT_EQ(SlotFiles(2).count("loc.dat"), 1u);
  // A missing description file: the new one holds the one description.
  std::filesystem::remove(dir.path() / "data" / "saves.txt");
  ASSERT_EQ(saveInto(7, {31}), 1);
  EXPECT_EQ(dir.Read("data/saves.txt"),
            "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"s\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
}

TEST_F(SlotMenu, LoadingThroughTheMenuAndAnEmptySlot) {
  MouseX = 160;
  MouseY = 225;  // slot 5
  backend.ClickAt(100, 0, 50);
  backend.KeyPressAt(400, 28, 150);
  ASSERT_EQ(SaveGame(0), 1);
  PlayerX = 5;
  Gold = 3;
  backend.ClickAt(backend.Now() + 100, 0, 50);
  EXPECT_EQ(LoadGame(0), 1);
  EXPECT_EQ(PlayerX, 1920);
  EXPECT_EQ(Gold, 500);
  // Slot 6 holds no save: nothing loaded, nothing changed.
  PlayerX = 5;
  MouseY = 255;
  backend.ClickAt(backend.Now() + 100, 0, 50);
  EXPECT_EQ(LoadGame(0), 0);
  EXPECT_EQ(PlayerX, 5);
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace kel::test
