// Whole sessions of the real game on the generated demo world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "full_disk.h"
#include "session_fixture.h"
#include "state/globals.h"
#include "world/map_state.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using test::Session;

TEST_F(Session, NewGameToTheClosingScreen) {
  session::Result r = RunFile("new_game.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("errors.log").rfind("Initialized error log.\r\n", 0), 0u);
  EXPECT_EQ(dir.Read("data/Prefs.dat").size(), 4u);
  // The templates were copied into the working folder.
  EXPECT_EQ(dir.Read("data/temp/npc.dat"), dir.Read("data/npc.dat"));
  EXPECT_EQ(dir.Read("data/temp/journal.dat").size(), 101u * 22u);
  // The names typed, the blank one defaulted; the new-game values.
  EXPECT_EQ(Party(0).Name.Str(), "Ann" + std::string(17, ' '));
  EXPECT_EQ(Party(1).Name.Str(), "Syven" + std::string(15, ' '));
  EXPECT_EQ(Party(2).Name.Str(), "bob" + std::string(17, ' '));
  EXPECT_EQ(Gold, 500);
  // The generated new-game party, as start-up loaded it: the mage rested,
  // the thief wounded and the warrior down (work for the inn and the
  // healing spells), the equipment of the warrior and the mage, the elixirs
  // in the inventory, the known first spell and the item catalogue behind
  // them.
  EXPECT_EQ(Party(0).HP, Party(0).MaxHP);
  EXPECT_GT(Party(1).HP, 0);
  EXPECT_LT(Party(1).HP, Party(1).MaxHP);
  EXPECT_EQ(Party(2).HP, 0);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(Party(m).Level, 1) << m;
  EXPECT_GT(Party(0).MaxMP, 0);
  EXPECT_GT(Party(0).Int, Party(2).Int);
  EXPECT_GT(Party(2).Str, Party(0).Str);
  EXPECT_NE(Equipment(0).Weapon, 0);
  EXPECT_NE(Equipment(2).Weapon, 0);
  int elixirs = 0;
  for (int16_t n : PartyItems) elixirs += (n == 60 || n == 62) ? 1 : 0;
  EXPECT_GE(elixirs, 2);
  EXPECT_EQ(Items(62).Name.Trimmed(), "Health Elixir");
  EXPECT_EQ(Spells(21).Known, 1);
  EXPECT_EQ(SpellList(0), 21);
  for (int16_t i = 1; i <= 29; ++i) EXPECT_EQ(SpellList(i), -1);
  EXPECT_EQ(MapNo, 21);
  EXPECT_EQ(PlayerX, 1920);
  EXPECT_EQ(PlayerY, 1920);
  EXPECT_EQ(QuitFlag, -1);
  EXPECT_EQ(DD, nullptr);  // the closing screen released the display
}

TEST_F(Session, NewGameDrawsItsScreens) {
  session::Result r = RunFile("new_game.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  ASSERT_FALSE(Texts().empty()) << "the session recorded no drawn text";
  EXPECT_TRUE(Drew("Kelgame demo world 0.1"));  // the version label
  EXPECT_TRUE(Drew("The story so far:"));
  EXPECT_TRUE(Drew("<click to continue>"));
  EXPECT_TRUE(Drew("Name your Mage (male, default is Zuziv): Ann"));
  EXPECT_TRUE(Drew("Name your Thief (female, default is Syven): "));
  EXPECT_TRUE(Drew("Name your Warrior (male, default is Xatar): bob"));
  EXPECT_TRUE(Drew("Exit?"));
  EXPECT_TRUE(Drew("We could use your help! Please distribute this game or"));
}

// Right clicks on the start map's scripts: the texts shown, and what they
// changed in the state and in the working copies.
TEST_F(Session, ScriptsOfTheStartMapAndTheCellar) {
  session::Result r = RunFile("scripts.timeline");
  ASSERT_EQ(r.end, session::Result::End::Limit) << r.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  EXPECT_TRUE(Drew("Welcome to Kelvale, Ann. Take these 50 gold, and would you "));  // wrapped
  EXPECT_TRUE(Drew("look for my ring? I lost it in the old house."));
  EXPECT_TRUE(Drew("Ann picks up a purse with 25 gold."));
  EXPECT_TRUE(Drew("Down to the cellar with you!"));
  EXPECT_TRUE(Drew("Far to the east, a gate creaks."));
  EXPECT_EQ(Gold, 500 + 50 + 25);
  EXPECT_EQ(Flags(200), 1);  // the errand is given
  EXPECT_EQ(MapNo, 401);
  EXPECT_EQ(PlayerX, 1568);
  EXPECT_EQ(PlayerY, 1696);
  EXPECT_EQ(Objects(0).Graphic, 202);  // the cellar's own things are in memory
  // The elder's journal block wrote two entries into the working copy.
  std::string journal = dir.Read("data/temp/journal.dat");
  EXPECT_NE(journal.find("The Elder's Errand"), std::string::npos);
  EXPECT_NE(journal.find("A quiet village by a lake."), std::string::npos);
  // The purse left map 21, and the gate of map 22 (object 1) is open in
  // the working copy.
  auto active = [&](int16_t map, int index) {
    std::string idx = dir.Read("data/obj.idx"), dat = dir.Read("data/temp/obj.dat");
    int32_t pos = 0;
    for (int i = 0; i < 4; ++i) pos |= static_cast<uint8_t>(idx[4 * map + i]) << (8 * i);
    size_t at = static_cast<size_t>(pos - 1) + 2 + 12 * static_cast<size_t>(index) + 4;
    return static_cast<int16_t>(static_cast<uint8_t>(dat[at]) |
                                (static_cast<uint8_t>(dat[at + 1]) << 8));
  };
  EXPECT_EQ(active(21, 5), 0);
  EXPECT_EQ(active(22, 1), 1);
}

// Minutes of seeded random play on the demo world: walking by the arrows
// and the mouse across maps, right clicks, the hot keys that need no screen
// of their own. Nothing may be logged, the game must still be running, and
// the working copies must keep their shape.
TEST_F(Session, ALongRandomWanderLogsNothing) {
  std::mt19937 rng(20261221);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::ostringstream tl;
  tl << "limit 240000\n"
        "at 500 move 252 182\nat 1000 click left 100\nat 2000 click left 100\n"
        "at 3000 key press 28 150\nat 4000 key press 28 150\nat 5000 key press 28 150\n";
  const int arrows[] = {0xC8, 0xD0, 0xCB, 0xCD};
  const int hotKeys[] = {0x20, 0x22, 0x1F, 0x0F, 0x4A, 0x4E, 0x19};  // D G S Tab - + P
  int64_t t = 7000;
  while (t < 230000) {
    int kind = pick(0, 9);
    if (kind < 5) {
      int hold = pick(100, 1500);
      tl << "at " << t << " key press " << arrows[pick(0, 3)] << " " << hold << "\n";
      t += hold + 50;
    } else if (kind < 8) {
      int hold = pick(100, 1500);
      tl << "at " << t << " move " << pick(-200, 200) << " " << pick(-200, 200) << "\n"
         << "at " << t + 10 << " click " << (kind == 7 ? "right" : "left") << " " << hold << "\n";
      t += hold + 60;
    } else {
      tl << "at " << t << " key press " << hotKeys[pick(0, 6)] << " 80\n";
      t += 200;
    }
  }
  session::Result r = RunTimeline(tl.str());
  EXPECT_EQ(r.end, session::Result::End::Limit) << r.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  EXPECT_EQ(dir.Read("data/temp/npc.dat").size(), dir.Read("data/npc.dat").size());
  EXPECT_EQ(dir.Read("data/temp/obj.dat").size(), dir.Read("data/obj.dat").size());
  EXPECT_GT(r.flips, 5000);
}

// A stored screenshot number above 199 counts on: only 200 turns into 0.
TEST_F(Session, AStoredShotNumberOf250CountsOn) {
  dir.Write("data/Prefs.dat", std::string("\xFA\x00\x05\x00", 4));  // 250 and 5
  session::Result r = RunFile("screenshot_numbers.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("Kel-250.bmp").size(), 308278u);
  EXPECT_EQ(dir.Read("Kel-251.bmp").size(), 308278u);
  EXPECT_FALSE(dir.Exists("Kel-0.bmp"));
  EXPECT_EQ(dir.Read("data/Prefs.dat"), std::string("\xFC\x00\x05\x00", 4));  // 252 and 5
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
}

// Three minutes of walking on a world that fails inside drawing on every
// frame: the log names the failures and stays small.
class BrokenWorld : public Session {
 protected:
  std::string WalkThreeMinutes() {
    std::ostringstream tl;
    tl << "limit 190000\n"
          "at 500 move 252 182\nat 1000 click left 100\nat 2000 click left 100\n"
          "at 3000 key press 28 150\nat 4000 key press 28 150\nat 5000 key press 28 150\n";
    const int arrows[] = {0xCD, 0xD0, 0xCB, 0xC8};  // right, down, left, up
    for (int i = 0; i < 90; ++i)
      tl << "at " << 7000 + 2000 * i << " key press " << arrows[i % 4] << " 1200\n";
    session::Result r = RunTimeline(tl.str());
    EXPECT_EQ(r.end, session::Result::End::Limit) << r.why;
    EXPECT_GT(r.flips, 5000);
    return dir.Read("errors.log");
  }
};

TEST_F(BrokenWorld, ACorruptMapRecordKeepsTheLogSmall) {
  // Every 16th cell of map 21's record names a tile outside its tile list.
  std::string idx = dir.Read("data/map.idx");
  ASSERT_GE(idx.size(), 22u * 4);
  auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(idx[i])); };
  const uint32_t at = (byte(84) | byte(85) << 8 | byte(86) << 16 | byte(87) << 24) - 1;
  std::fstream map(dir.path() / "data" / "map.dat",
                   std::ios::in | std::ios::out | std::ios::binary);
  for (int i = 0; i < 96 * 96 * 4; i += 16) {
    map.seekp(at + 2 * i);
    map.write("\xE7\x03", 2);  // 999
  }
  map.close();
  ExpectLogged("WorldRender,  9, Subscript out of range");
  std::string log = WalkThreeMinutes();
  EXPECT_NE(log.find("WorldRender,  9, Subscript out of range"), std::string::npos)
      << log.substr(0, 1000);
  EXPECT_LT(log.size(), 2000u) << log.substr(0, 2000);
}

TEST_F(BrokenWorld, AMissingTileSheetKeepsTheLogSmall) {
  ASSERT_TRUE(fs::remove(dir.path() / "Gfx" / "6.bmp"));
  ExpectLogged("GFXLoad,  53, File not found");
  ExpectLogged("GFXLoad,  91, ");      // the later steps on the sheet that is not there
  ExpectLogged("WorldRender,  91, ");  // its tiles, every frame (the log keeps three)
  std::string log = WalkThreeMinutes();
  EXPECT_NE(log.find("GFXLoad,  53, File not found"), std::string::npos) << log.substr(0, 1000);
  EXPECT_NE(log.find("WorldRender, "), std::string::npos) << log.substr(0, 1000);
  EXPECT_LT(log.size(), 2000u) << log.substr(0, 2000);
}

TEST_F(Session, QuitFromTheTitleScreen) {
  session::Result r = RunTimeline(
      "at 300 move 252 302\n"  // onto QUIT
      "at 800 click left 100\n"
      "at 2000 key press 1 100\n");  // Esc ends the closing screen
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("data/Prefs.dat").size(), 4u);
  EXPECT_GE(r.timeMs, 2000);
}

TEST_F(Session, ClicksBesideTheBandsDoNothing) {
  // x 199 on the NEW GAME band, then the empty sky: the title stays.
  session::Result r = RunTimeline(
      "limit 5000\n"
      "at 300 move 151 182\n"
      "at 600 click left 100\n"
      "at 1000 move 100 -150\n"
      "at 1300 click left 100\n");
  EXPECT_EQ(r.end, session::Result::End::Limit);
  EXPECT_EQ(Gold, 0);
}

TEST_F(Session, AudioThatCannotStartEndsWithItsMessage) {
  session::Result r = RunTimeline("fail-audio\n");
  ASSERT_EQ(r.end, session::Result::End::Program);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(Record().find("box\tKelgame\tCan't initialize BASS music library."), std::string::npos);
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
}

// A program folder that cannot be written (here: no room on its disk) is
// said once, in a message box, and the program ends before the title.
TEST_F(Session, AFolderThatCannotBeWrittenIsSaidOnceAndEnds) {
  fs::remove(dir.path() / "data" / "Prefs.dat");
  session::Result r;
  {
    test::FullDisk disk(0);
    r = RunTimeline("at 300 move 252 182\nat 800 click left 100\n");
  }
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.flips, 0);
  size_t boxes = 0;
  for (size_t at = Record().find("box\t"); at != std::string::npos;
       at = Record().find("box\t", at + 1))
    ++boxes;
  EXPECT_EQ(boxes, 1u);
  EXPECT_NE(Record().find("box\tKelgame\tCan't write to the game folder."), std::string::npos)
      << Record();
  EXPECT_FALSE(dir.Exists("data/Prefs.dat"));
}

TEST_F(Session, MissingPicturesAndTablesAreLoggedAndTheGameStillRuns) {
  fs::remove(dir.path() / "Gfx" / "windows.bmp");
  fs::remove(dir.path() / "Gfx" / "title.bmp");
  fs::remove(dir.path() / "kaboom.oof");
  fs::remove(dir.path() / "Gfx" / "kelgame.pal");
  std::ofstream(dir.path() / "Gfx" / "extras.dat") << "1,2,3";
  ExpectLogged("GFXLoad,  53, File not found");
  ExpectLogged("StartUp,  53, File not found");
  ExpectLogged("DirectXInit,  53, File not found");
  ExpectLogged("DirectXInit,  62, Input past end of file");  // each colour of the missing palette
  ExpectLogged("GFXLoad,  62, ");
  ExpectLogged("CheckQuit,  91, ");  // no dialog frame to draw
  session::Result r = RunFile("new_game.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("data/Prefs.dat").size(), 4u);
}

}  // namespace
}  // namespace kel
