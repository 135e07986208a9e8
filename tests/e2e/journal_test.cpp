// The journal screen in whole sessions of the real game on the demo world.
#include "world/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "session_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class JournalSession : public test::Session {
 protected:
  std::string Log() const { return dir.Read("errors.log"); }
};

TEST_F(JournalSession, TalkOpenPageBothTabsScrollShowPortalsAndClose) {
  session::Result r = RunFile("journal.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(Log(), "Initialized error log.\r\n");
  EXPECT_EQ(MapNo, 2);
  // The three NPCs talked to: their flags, the portals the ferryman showed.
  for (int f : {240, 241, 242, 254, 255, 256, 257}) EXPECT_EQ(Flags(f), 1) << f;
  EXPECT_EQ(Flags(57), 2);
  // Their journal blocks, in the working copy the screen read.
  RangedArray<JournalRecord, 0, kJournalEntries - 1> e;
  ParseJournalFile(dir.Read("data/temp/journal.dat"), e);
  EXPECT_EQ(e(0).ID, 31);
  EXPECT_EQ(e(0).Title, "The Long Road");
  EXPECT_EQ(e(0).Lines.size(), 4u);
  EXPECT_EQ(e(0).Tab, -1);
  EXPECT_EQ(e(1).ID, 32);
  EXPECT_EQ(e(1).Marker, (MapPoint{75, 76}));
  EXPECT_EQ(e(2).ID, 33);
  EXPECT_EQ(e(2).Tab, 0);
  EXPECT_EQ(e(3).ID, 34);
  EXPECT_EQ(e(3).Diff, 0);  // completed
  EXPECT_EQ(e(3).Marker, (MapPoint{0, 0}));
  // Left on the completed entry of the right tab, the portals shown.
  EXPECT_EQ(JournalLastEntry, 3);
  EXPECT_EQ(JournalLastTab, 0);
  EXPECT_EQ(JournalShowPortals, -1);
  // Each step changed what the screen showed.
  const char* shots[] = {
      "journal_left.png",           "journal_scrolled.png",  "journal_marker.png",
      "journal_marker_centred.png", "journal_right.png",     "journal_completed.png",
      "journal_portals.png",        "journal_map_moved.png", "after_journal.png"};
  for (size_t i = 0; i + 1 < std::size(shots); ++i) {
    ASSERT_TRUE(dir.Exists(shots[i])) << shots[i];
    EXPECT_NE(dir.Read(shots[i]), dir.Read(shots[i + 1])) << shots[i] << " and " << shots[i + 1];
  }
}

// A new game, J, a click on the leave button's place, then the quit
// question answered and the closing screen.
constexpr const char* kOpenAndQuit = R"(seed 7
limit 30000
at 500 move 252 182
at 1000 click left 100
at 2000 click left 100
at 3000 key press 28 150
at 4000 key press 28 150
at 5000 key press 28 150
at 6000 key press 36 150
at 6300 move 2000 2000
at 6400 move -45 -33
at 6500 click left 100
at 7500 key press 16 150
at 8000 move -2000 -2000
at 8100 move 232 262
at 8500 click left 100
at 9500 key press 57 150
)";

class JournalFaults : public JournalSession {
 protected:
  // Damages one file of the program folder (nullptr: removes it), opens
  // the journal, and expects one logged line naming `logged`, and a game
  // that went on to the quit question with the world view's cursor range.
  void Expect(const char* file, const char* content, const char* logged) {
    ExpectLogged(logged);
    if (content) {
      dir.Write(file, content);
    } else {
      fs::remove(dir.path() / file);
    }
    session::Result r = RunTimeline(kOpenAndQuit);
    ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
    EXPECT_EQ(r.exitCode, 0);
    const std::string log = Log();
    EXPECT_NE(log.find(logged), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_EQ(MouseMinX, 48);
    EXPECT_EQ(MouseMinY, 48);
    EXPECT_EQ(MouseMaxX, 592);
    EXPECT_EQ(MouseMaxY, 432);
  }
};

TEST_F(JournalFaults, NoMapPicture) { Expect("Gfx/map.bmp", nullptr, "MainLogic"); }
TEST_F(JournalFaults, AMapPictureThatIsNoBitmap) {
  Expect("Gfx/map.bmp", "BM not really", "MainLogic");
}
TEST_F(JournalFaults, ADamagedJournalFile) { Expect("data/journal.dat", "short", "JournalMain"); }

}  // namespace
}  // namespace kel
