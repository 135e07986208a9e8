// The recovery of a replaced folder at the next start: whatever moment the
// replacement was cut off at, the folder is its old content or its new one,
// whole, and no work file or folder is left.
#include "platform/files/file_set.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_program_dir.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

TEST(RecoverInterruptedReplaces, EachStateOfAnInterruptedReplacementEndsWhole) {
  // What is on disk when the replacement was cut off, and what the folder
  // must hold after the recovery.
  struct Case {
    const char* moment;
    bool folder, work, old;
    const char* want;  // "old", "new" or "" (no folder)
  } cases[] = {
      {"while the work folder was written", true, true, false, "old"},
      {"right after the exchange", true, true, false, "old"},  // work holds the old one
      {"between the two renames", false, true, true, "new"},
      {"after the two renames", true, false, true, "new"},
      {"the second rename undone, not the first", false, false, true, "old"},
      {"a first save's work folder, no folder at all", false, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    TempProgramDir dir;
    const std::string want = c.want;
    // The folder holds "new" only after the renames; "old" otherwise.
    const bool folderIsNew = std::string(c.moment) == "after the two renames";
    if (c.folder) dir.Write("data/save2/loc.dat", folderIsNew ? "new" : "old");
    const bool workIsOld = std::string(c.moment) == "right after the exchange";
    if (c.work) dir.Write("data/save2.new~/loc.dat", workIsOld ? "old" : "new");
    if (c.old) dir.Write("data/save2.old~/loc.dat", "old");
    dir.Write("data/save2.new~/partly", "");
    if (!c.work) fs::remove_all(dir.path() / "data/save2.new~");
    platform::RecoverInterruptedReplaces(dir.path() / "data");
    if (want.empty()) {
      EXPECT_FALSE(dir.Exists("data/save2"));
    } else {
      EXPECT_EQ(dir.Read("data/save2/loc.dat"), want);
    }
    EXPECT_FALSE(dir.Exists("data/save2.new~"));
    EXPECT_FALSE(dir.Exists("data/save2.old~"));
  }
}

TEST(RecoverInterruptedReplaces, WorkFilesGoFoldersOfTheirNamesAndLinkedFoldersAreLookedAfter) {
  TempProgramDir dir;
  dir.Write("data/save3/loc.dat", "kept");
  dir.Write("data/save3/pstats.txt.new~", "half");  // the earlier writer's
  dir.Write("data/save3/flags.dat.tmp~", "half");
  dir.Write("data/saves.txt.tmp~", "half");
  dir.Write("data/temp/npc.dat.tmp~", "half");
  dir.Mkdir("data/save3/mine.tmp~");  // a folder of the player's: not ours
  // A slot folder that is a link to a folder elsewhere, cut off between
  // the renames there.
  dir.Write("elsewhere/slot.old~/loc.dat", "old");
  dir.Write("elsewhere/slot.new~/loc.dat", "new");
  dir.Write("elsewhere/slot.new~/x.tmp~", "a file of the work folder");
  fs::create_directory_symlink(dir.path() / "elsewhere/slot", dir.path() / "data/save4");

  platform::RecoverInterruptedReplaces(dir.path() / "data");
  EXPECT_EQ(dir.Read("data/save3/loc.dat"), "kept");
  for (const char* gone : {"data/save3/pstats.txt.new~", "data/save3/flags.dat.tmp~",
                           "data/saves.txt.tmp~", "data/temp/npc.dat.tmp~", "elsewhere/slot.old~",
                           "elsewhere/slot.new~", "elsewhere/slot/x.tmp~"})
    EXPECT_FALSE(dir.Exists(gone)) << gone;
  EXPECT_TRUE(fs::is_directory(dir.path() / "data/save3/mine.tmp~"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "data/save4"));
  EXPECT_EQ(dir.Read("data/save4/loc.dat"), "new");
}

}  // namespace
}  // namespace kel::test
