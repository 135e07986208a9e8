// A game saved through the game menu and the slot menu, the program quit
// and started again, the game loaded from the title screen; then the quick
// slot's F1 and F5; and a quick save cut off in the middle, then a fresh
// start that loads it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "platform/files/file_steps.h"
#include "session_fixture.h"
#include "state/globals.h"
#include "step_gate.h"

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

// On a file system that cannot exchange folders: the process ends on the
// spot between the two renames of the second quick save, the slot renamed
// away and the new folder, complete, beside it.
class CutOffBetweenTheRenames : public test::StepGate {
 public:
  CutOffBetweenTheRenames() { refuseExchange = true; }
  int Rename(const std::string& from, const std::string& to) override {
    if (from.ends_with("save11.new~") && ++intoTheSlot_ == 2) ::_exit(kCrashExit);
    return StepGate::Rename(from, to);
  }

 private:
  int intoTheSlot_ = 0;
};

TEST_F(SaveLoadSession, AQuickSaveCutOffBetweenItsRenamesLoadsWholeAtTheNextStart) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    CutOffBetweenTheRenames gate;
    platform::UseFileSteps use(gate);
    RunFile("quick_save_twice.timeline");
    ::_exit(0);  // the save was not cut off
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == test::StepGate::kCrashExit) << status;
  // What the cut-off left: the old save renamed away, the new one beside it.
  auto files = [&](const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "data" / folder))
      out[e.path().filename().string()] =
          dir.Read("data/" + folder + "/" + e.path().filename().string());
    return out;
  };
  ASSERT_FALSE(dir.Exists("data/save11"));
  const auto before = files("save11.old~"), after = files("save11.new~");
  ASSERT_NE(before.at("loc.dat"), after.at("loc.dat"));  // the party walked between the saves

  // The real game started afresh from the program folder, a new game, F5.
  session::Result loaded = RunFile("quick_load.timeline");
  ASSERT_EQ(loaded.end, session::Result::End::Program) << loaded.why;
  EXPECT_EQ(files("save11"), after);  // the new save, whole
  EXPECT_FALSE(dir.Exists("data/save11.old~"));
  EXPECT_FALSE(dir.Exists("data/save11.new~"));
  EXPECT_EQ(std::to_string(PlayerX) + "," + std::to_string(PlayerY) + "," + std::to_string(MapNo) +
                "\r\n",
            after.at("loc.dat"));
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
}

}  // namespace
}  // namespace kel
