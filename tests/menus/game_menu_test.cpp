// The game menu, its key help and the options window: the hit areas, the
// outlined row, which clicks wait for the release, and what each choice
// does.
#include "menus/game_menu.h"

#include <gtest/gtest.h>

#include "demo_world_fixture.h"
#include "menus/options_window.h"
#include "menus/save_game.h"
#include "menus/slot_files.h"
#include "state/globals.h"

namespace kel::test {
namespace {

TEST(GameMenuHits, TheOutlinedRowAndTheClickedChoiceHaveStrictBounds) {
  struct Case {
    int16_t x, y, outline, choice;
  } cases[] = {
      {211, 164, 0, 0},  {210, 164, -1, 4}, {419, 164, 0, 0},  {420, 164, -1, 4}, {300, 163, -1, 4},
      {300, 183, 1, 1},  {300, 184, 1, 1},  {300, 204, 2, 2},  {300, 224, 3, 3},  {300, 243, 4, 4},
      {300, 244, -1, 4}, {300, 262, -1, 4}, {300, 263, -1, 5}, {300, 264, 5, 5},  {300, 282, 5, 5},
      {300, 283, 6, 6},  {300, 284, -1, 4}, {100, 200, -1, 4}, {500, 264, -1, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameMenuOutlineRow(c.x, c.y), c.outline) << c.x << "," << c.y;
    EXPECT_EQ(GameMenuChoiceAt(c.x, c.y), c.choice) << c.x << "," << c.y;
  }
}

TEST(OptionsHits, EveryButtonsBoundsAreInclusive) {
  using B = OptionsButton;
  const int16_t X = 250, Y = 100;
  struct Case {
    int dx, dy;
    B button;
  } cases[] = {
      {190, 28, B::SpeedMinus},
      {205, 43, B::SpeedMinus},
      {189, 30, B::None},
      {206, 30, B::None},
      {207, 30, B::None},
      {208, 28, B::SpeedPlus},
      {223, 43, B::SpeedPlus},
      {224, 30, B::None},
      {200, 27, B::None},
      {200, 44, B::None},
      {200, 62, B::DifficultyMinus},
      {215, 77, B::DifficultyPlus},
      {215, 78, B::None},
      {195, 96, B::MouseMinus},
      {220, 111, B::MousePlus},
      {220, 112, B::None},
      {41, 153, B::Save},
      {102, 176, B::Save},
      {40, 160, B::None},
      {103, 160, B::None},
      {106, 160, B::Load},
      {167, 160, B::Load},
      {171, 160, B::Close},
      {231, 176, B::Close},
      {232, 160, B::None},
      {150, 152, B::None},
      {150, 177, B::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OptionsButtonAt(X, Y, static_cast<int16_t>(X + c.dx), static_cast<int16_t>(Y + c.dy)),
              c.button)
        << c.dx << "," << c.dy;
  }
}

class MenuTest : public DemoWorldTest {
 protected:
  // Moves the cursor to (x, y) at `ms` from wherever it is then (the moves
  // are relative; the caller keeps the cursor's place in view).
  void MoveTo(int64_t ms, int16_t fromX, int16_t fromY, int16_t x, int16_t y) {
    backend.MouseMoveAt(ms, x - fromX, y - fromY);
  }
  bool DrewAt(int32_t x, int32_t y, const std::string& text) const {
    for (const auto& f : backend.Frames()) {
      for (const auto& t : f.texts) {
        if (t.x == x && t.y == y && t.text == text) return true;
      }
    }
    return false;
  }
};

TEST_F(MenuTest, ARightClickAnywhereClosesTheMenuAfterItsRelease) {
  MouseX = 60;
  MouseY = 60;
  backend.ButtonAt(300, 1, true);
  backend.ButtonAt(700, 1, false);
  GameMenu();
  EXPECT_GE(backend.Now(), 700);
  EXPECT_EQ(QuitFlag, 0);
  EXPECT_EQ(CursorNo, 7);
  for (const char* text : {"Save Game", "Load Game", "View Keyboard Commands", "Quit Game"})
    EXPECT_TRUE(backend.AnyTextContains(text)) << text;
  EXPECT_TRUE(DrewAt(215, 264, "Resume Game"));
  EXPECT_EQ(Log(), "");
}

TEST_F(MenuTest, ClicksOutsideTheItemsOrInTheGapKeepItOpenAndResumeWaitsForTheRelease) {
  MouseX = 300;
  MouseY = 250;  // row 4, between Quit Game and Resume Game
  backend.ClickAt(200, 0, 50);
  MoveTo(400, 300, 250, 100, 100);  // outside the items
  backend.ClickAt(500, 0, 50);
  MoveTo(700, 100, 100, 300, 283);  // the bottom line: choice 6, nothing
  backend.ClickAt(800, 0, 50);
  MoveTo(1000, 300, 283, 300, 263);  // no outline here, but Resume Game
  backend.ButtonAt(1100, 0, true);
  backend.ButtonAt(1600, 0, false);
  GameMenu();
  EXPECT_GE(backend.Now(), 1600);
  EXPECT_EQ(QuitFlag, 0);
}

TEST_F(MenuTest, QuitGameClosesTheMenuWhateverTheAnswer) {
  struct Case {
    int16_t answerX;
    int16_t quit;
  } cases[] = {{350, 0}, {280, -1}};  // No, Yes
  for (const Case& c : cases) {
    QuitFlag = 0;
    MouseX = 300;
    MouseY = 224;
    const int64_t t = backend.Now();
    backend.ClickAt(t + 200, 0, 50);
    MoveTo(t + 500, 300, 224, c.answerX, 310);
    backend.ClickAt(t + 700, 0, 50);
    GameMenu();
    EXPECT_EQ(QuitFlag, c.quit) << c.answerX;
    EXPECT_TRUE(backend.AnyTextContains("Exit?"));
  }
}

TEST_F(MenuTest, ACancelledLoadGoesBackToTheMenuAndACompletedOneClosesIt) {
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  std::filesystem::copy(
      dir.path() / "data" / "save11", dir.path() / "data" / "save1",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  PlayerX = 64;
  MouseX = 300;
  MouseY = 184;
  int64_t t = 200;
  backend.ClickAt(t, 0, 50);         // Load Game
  backend.ClickAt(t += 400, 1, 50);  // the slot menu: go back
  backend.ClickAt(t += 400, 0, 50);  // Load Game again
  MoveTo(t += 200, 300, 184, 160, 105);
  backend.ClickAt(t += 200, 0, 50);  // slot 1
  GameMenu();
  EXPECT_EQ(PlayerX, 1920);  // loaded, and the menu closed at once
  EXPECT_LT(backend.Now(), t + 50 + 400);
}

TEST_F(MenuTest, TheKeyHelpPageShowsEveryKeyAndAClickGoesBackToTheMenu) {
  MouseX = 300;
  MouseY = 204;
  backend.ClickAt(200, 0, 50);   // View Keyboard Commands
  backend.ClickAt(600, 1, 50);   // closes the page
  backend.ClickAt(1000, 1, 50);  // closes the menu
  GameMenu();
  const std::pair<const char*, const char*> keys[] = {
      {"ESC", "Opens game menu"},
      {"TAB", "Highlight objects"},
      {"Cursors", "Keyboard movement"},
      {"C", "Cast healing spells"},
      {"D", "Toggles debugging tool"},
      {"G", "Takes G-shot"},
      {"J", "Opens journal and map"},
      {"L", "Opens spell list tool"},
      {"M", "Toggles music"},
      {"P", "Changes character"},
      {"Q", "Quits the game"},
      {"S", "Changes keyboard walking speed"},
      {"Z", "Opens stat screen"},
      {"+/-", "Changes scrolling speed"},
      {"F1", "Quick-save"},
      {"F5", "Quick-load"},
  };
  for (int k = 0; k < 16; ++k) {
    EXPECT_TRUE(DrewAt(160, 100 + 15 * k, keys[k].first)) << k;
    EXPECT_TRUE(DrewAt(240, 100 + 15 * k, keys[k].second)) << k;
  }
  EXPECT_TRUE(DrewAt(160, 355, "Click the mouse to close"));
  // The menu came back after the page.
  EXPECT_TRUE(backend.Frames().back().texts.size() >= 5);
  EXPECT_GE(backend.Now(), 1050);
}

class OptionsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    MouseRangeSet(0, 0, 639, 479);  // the stat screen's range
  }
  // The cursor at the window's (dx, dy); a click `holdMs` long at `ms`.
  void ClickOn(int64_t ms, int16_t& x, int16_t& y, int dx, int dy, int64_t holdMs = 50) {
    MoveTo(ms, x, y, static_cast<int16_t>(250 + dx), static_cast<int16_t>(100 + dy));
    x = static_cast<int16_t>(250 + dx);
    y = static_cast<int16_t>(100 + dy);
    backend.ClickAt(ms + 50, 0, holdMs);
  }
};

TEST_F(OptionsTest, StepsStopAtTheBoundsAndAHeldButtonStepsOnce) {
  GameSpeed = 7;
  Difficulty = 2;
  MouseSpeed = 4;
  int16_t x = MouseX = 100, y = MouseY = 100;
  int64_t t = 200;
  ClickOn(t, x, y, 215, 35, 2000);    // + held two seconds: 8
  ClickOn(t += 2500, x, y, 215, 35);  // at 8: nothing
  ClickOn(t += 300, x, y, 197, 70);   // difficulty -: 1
  ClickOn(t += 300, x, y, 197, 70);   // at 1: nothing
  ClickOn(t += 300, x, y, 197, 100);  // mouse speed: never changes
  ClickOn(t += 300, x, y, 215, 100);
  backend.ClickAt(t += 300, 1, 50);        // a right click does nothing
  ClickOn(t += 300, x, y, 200, 160, 400);  // Close, held
  OptionsWindow(250, 100);
  EXPECT_EQ(GameSpeed, 8);
  EXPECT_EQ(Difficulty, 1);
  EXPECT_EQ(MouseSpeed, 4);
  EXPECT_GE(backend.Now(), t + 450);  // closed after the release
  EXPECT_TRUE(DrewAt(270, 129, "Game Speed:       8"));
  EXPECT_TRUE(DrewAt(270, 163, "Difficulty:       1"));
  EXPECT_TRUE(DrewAt(270, 197, "Mouse Speed:     -"));
  EXPECT_TRUE(DrewAt(270, 129, "Game Speed:       7"));
}

TEST_F(OptionsTest, LowerBoundsAndUpperDifficulty) {
  GameSpeed = 1;
  Difficulty = 5;
  int16_t x = MouseX = 100, y = MouseY = 100;
  int64_t t = 200;
  ClickOn(t, x, y, 195, 35);
  ClickOn(t += 300, x, y, 215, 70);
  ClickOn(t += 300, x, y, 215, 35);  // + from 1: 2
  ClickOn(t += 300, x, y, 200, 160);
  OptionsWindow(250, 100);
  EXPECT_EQ(GameSpeed, 2);
  EXPECT_EQ(Difficulty, 5);
}

TEST_F(OptionsTest, TheStripIsNotTriedWhereTheCursorWentDuringAStepsReleaseWait) {
  GameSpeed = 4;
  int16_t x = MouseX = 100, y = MouseY = 100;
  // - pressed, then, still held, the cursor goes onto Close and the button
  // comes up there: one step, and the window stays open.
  ClickOn(200, x, y, 195, 35, 600);
  MoveTo(500, x, y, 450, 260);
  x = 450;
  y = 260;
  const int64_t closeAt = 1500;
  backend.ClickAt(closeAt, 0, 50);  // a click of its own on Close closes it
  OptionsWindow(250, 100);
  EXPECT_EQ(GameSpeed, 3);
  EXPECT_GE(backend.Now(), closeAt + 50);
}

TEST_F(OptionsTest, LoadingKeepsTheWindowOpenOverTheLoadedGame) {
  GameSpeed = 6;
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  std::filesystem::copy(
      dir.path() / "data" / "save11", dir.path() / "data" / "save2",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  GameSpeed = 3;
  Gold = 9;
  int16_t x = MouseX = 100, y = MouseY = 100;
  ClickOn(200, x, y, 130, 160);  // Load
  MoveTo(600, x, y, 160, 135);   // slot 2
  backend.ClickAt(700, 0, 50);
  x = 160;
  y = 135;
  ClickOn(1200, x, y, 200, 160);  // Close
  OptionsWindow(250, 100);
  EXPECT_EQ(Gold, 500);
  EXPECT_EQ(GameSpeed, 6);
  EXPECT_TRUE(DrewAt(270, 129, "Game Speed:       6"));  // drawn again after the load
  EXPECT_GE(backend.Now(), 1250);
}

}  // namespace
}  // namespace kel::test
