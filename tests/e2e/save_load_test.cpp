// A game saved through the game menu and the slot menu, the program quit
// and started again, the game loaded from the title screen; then the quick
// slot's F1 and F5.
#include <gtest/gtest.h>

#include "session_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

class SaveLoadSession : public test::Session {};

TEST_F(SaveLoadSession, SavedThroughTheMenusQuitAndLoadedFromTheTitleScreen) {
  session::Result saved = RunFile("save_slot.timeline");
  ASSERT_EQ(saved.end, session::Result::End::Program) << saved.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  EXPECT_TRUE(Drew("Save Game"));
  EXPECT_TRUE(Drew("Right-click to go back."));
  EXPECT_TRUE(Drew("Description: Inn"));
  std::string descriptions = "\"Inn\"\r\n";
  for (int i = 0; i < 9; ++i) descriptions += "\"\"\r\n";
  EXPECT_EQ(dir.Read("data/saves.txt"), descriptions);
  const std::string loc = dir.Read("data/save1/loc.dat");
  EXPECT_NE(loc, "1920,1920,21\r\n");  // the party had walked
  EXPECT_EQ(dir.Read("data/save1/localprefs.dat"), std::string("\x03\x00\x03\x00\x01\x00", 6));
  EXPECT_EQ(loc, std::to_string(PlayerX) + "," + std::to_string(PlayerY) + ",21\r\n");

  session::Result loaded = RunFile("load_slot.timeline");
  ASSERT_EQ(loaded.end, session::Result::End::Program) << loaded.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  EXPECT_TRUE(Drew("Inn"));  // the description on the slot menu
  EXPECT_EQ(Party(0).Name.Trimmed(), "Ann");
  EXPECT_EQ(Party(1).Name.Trimmed(), "Syven");
  EXPECT_EQ(GameSpeed, 3);
  EXPECT_EQ(MapNo, 21);
  // F5 undid the walk after F1. (The slot menu acts on the press, so the
  // party walks a step or two while the load's click is still held.)
  EXPECT_EQ(dir.Read("data/save11/loc.dat"),
            std::to_string(PlayerX) + "," + std::to_string(PlayerY) + ",21\r\n");
  EXPECT_EQ(dir.Read("data/save11/flags.dat"), dir.Read("data/save1/flags.dat"));
  EXPECT_EQ(dir.Read("data/save11/pstats.txt"), dir.Read("data/save1/pstats.txt"));
  EXPECT_EQ(dir.Read("data/saves.txt").substr(0, 7),
            "\"Inn\"\r\n");  // F1 leaves the descriptions alone
}

}  // namespace
}  // namespace kel
