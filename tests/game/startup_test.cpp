#include "game/startup.h"

#include <gtest/gtest.h>

#include "platform/files/guard.h"
#include "state/globals.h"
#include "support/device_fixture.h"

namespace kel {
namespace {

using test::DeviceTest;

TEST(TitleScreen, ChoiceBandsAndTheirInclusiveEdges) {
  struct Case {
    int x, y;
    int16_t choice;
  } cases[] = {
      {200, 208, 1}, {425, 257, 1}, {199, 230, 0}, {426, 230, 0}, {300, 207, 0},
      {300, 258, 0}, {300, 272, 2}, {300, 322, 2}, {300, 323, 0}, {300, 334, 0},
      {300, 335, 3}, {425, 388, 3}, {300, 389, 0}, {48, 48, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleChoiceAt(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y)), c.choice)
        << c.x << "," << c.y;
  }
}

TEST_F(DeviceTest, MapTableFieldsFailAloneAndShortTablesKeepZero) {
  RandBat.Fill(9);
  dir.Write("data/randbat.dat", "5,-3,x,70000\r\n7, 2.5 ,3.5");
  ReadMapTable("GameInit", "\\data\\randbat.dat", RandBat);
  EXPECT_EQ(RandBat(0), 5);
  EXPECT_EQ(RandBat(1), -3);
  EXPECT_EQ(RandBat(2), 0);  // not a number
  EXPECT_EQ(RandBat(3), 9);  // outside 16 bits: its step fails, the entry keeps its value
  EXPECT_EQ(RandBat(4), 7);
  EXPECT_EQ(RandBat(5), 2);  // halves to even
  EXPECT_EQ(RandBat(6), 4);
  EXPECT_EQ(RandBat(7), 9);  // past the end: not read
  std::string log = Log();
  EXPECT_NE(log.find("GameInit,  6, Overflow"), std::string::npos);
  EXPECT_NE(log.find("GameInit,  62, "), std::string::npos);
}

// Every read of a missing table fails; the 500 identical lines of the
// reads go into the log only as often as any repeating line does.
TEST_F(DeviceTest, MissingMapTableLogsItsOpenAndItsReads) {
  MapSongs.Fill(0);
  ReadMapTable("GameInit", "\\music\\score.dat", MapSongs);
  for (int16_t v : MapSongs) EXPECT_EQ(v, 0);
  std::string log = Log();
  EXPECT_EQ(log.find("GameInit,  53, File not found"), 0u);
  size_t lines = static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
  EXPECT_EQ(lines, 1u + kMaxRepeats);
}

TEST_F(DeviceTest, VersionLabelIsTheFirstField) {
  EXPECT_EQ(ReadVersionLabel(), "");
  dir.Write("version.txt", "\"Demo 1.0, beta\",2\r\nrest");
  EXPECT_EQ(ReadVersionLabel(), "Demo 1.0, beta");
  dir.Write("version.txt", "v2,rest\r\n");
  EXPECT_EQ(ReadVersionLabel(), "v2");
}

TEST_F(DeviceTest, AudioThatCannotStartShowsTheOneMessageAndEnds) {
  backend.FailAudioStart(true);
  EXPECT_EQ(RunProgram(), 1);
  ASSERT_EQ(backend.MessageBoxes().size(), 1u);
  EXPECT_EQ(backend.MessageBoxes()[0].first, kProgramName);
  EXPECT_EQ(backend.MessageBoxes()[0].second, "Can't initialize BASS music library.");
  EXPECT_EQ(Log(), "Initialized error log.\r\n");
  EXPECT_EQ(backend.Flips(), 0);  // nothing further ran
}

}  // namespace
}  // namespace kel

namespace kel::test {
namespace {

TEST_F(DeviceTest, TheStartFinishesASaveThatWasCutOffBeforeAnythingReadsASlot) {
  // Cut off between the two renames: the new save complete, the old one
  // renamed away. The start ends early (no audio), after the recovery.
  dir.Write("data/temp/.keep", "");
  dir.Write("data/save2.old~/loc.dat", "1,1,1\r\n");
  dir.Write("data/save2.new~/loc.dat", "2,2,2\r\n");
  dir.Write("data/save3/flags.dat.new~", "");  // a work file of an earlier writer
  backend.FailAudioStart(true);
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_EQ(dir.Read("data/save2/loc.dat"), "2,2,2\r\n");
  EXPECT_FALSE(dir.Exists("data/save2.new~"));
  EXPECT_FALSE(dir.Exists("data/save2.old~"));
  EXPECT_FALSE(dir.Exists("data/save3/flags.dat.new~"));
}

}  // namespace
}  // namespace kel::test
