// The one write path: a work file renamed over the target.
#include "platform/files/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "base/errors.h"
#include "platform/files/binfile.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"
#include "support/full_disk.h"
#include "support/temp_program_dir.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

std::string Bytes(size_t n, char c) { return std::string(n, c); }

// Each writer of the file layer on a disk with 4,096 bytes left: the old
// file stays whole, no work file is left, and the guard logs the failure.
TEST(FullDisk, EveryWriterKeepsTheOldFileWholeAndTheFailureIsLogged) {
  struct Case {
    const char* what;
    const char* file;  // relative to the program folder
    // Called twice per case: first inside the guard on the full disk, then directly with room, so
    // it must be repeatable.
    std::function<void()> write;
  };
  const std::string big = Bytes(12000, 'n');
  const Case cases[] = {
      {"the new game's template copy", "data/temp/npc.dat",
       [] { platform::CopyFileOver("\\data\\npc.dat", "\\data\\temp\\npc.dat"); }},
      {"a binary file", "data/temp/obj.dat",
       [&] {
         BinFile(std::vector<uint8_t>(big.begin(), big.end())).Save("\\data\\temp\\obj.dat");
       }},
      {"a text file", "data/save1/pstats.txt",
       [&] {
         TextWriter w;
         w.Line(big);
         w.Commit("\\data\\save1\\pstats.txt");
       }},
      {"a plain note", "music.txt",
       [&] { WriteFileAtomically("\\music.txt", big, platform::Durability::Plain); }},
  };
  for (const Case& c : cases) {
    test::TempProgramDir dir;
    dir.Write("data/npc.dat", big);
    // The old content differs from the new in both length and letter, so a partly written or
    // cut-off target cannot pass for it.
    const std::string old = Bytes(5000, 'o');
    dir.Write(c.file, old);
    InitErrorLog();
    {
      // 4096 bytes are fewer than the 12000 to be written, so the write fails partway. The block
      // ends the shortage before the files are checked and the write is repeated.
      test::FullDisk disk(4096);
      Guard("Main").Step(c.write);
    }
    EXPECT_EQ(dir.Read(c.file), old) << c.what;
    EXPECT_FALSE(dir.Exists(std::string(c.file) + ".tmp~")) << c.what;
    EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\nMain,  57, Device I/O error\r\n")
        << c.what;
    // With room on the disk the same write goes through.
    c.write();
    // The text writer adds a two-byte line end, hence 12002. Wrapping the literal in std::string
    // compares the text, not the pointers.
    EXPECT_EQ(dir.Read(c.file).size(), c.what == std::string("a text file") ? 12002u : 12000u)
        << c.what;
  }
}

TEST(ReplaceFile, TheNewFileKeepsTheOldFilesModeAndOwner) {
  test::TempProgramDir dir;
  dir.Write("slot.dat", "old");
  const fs::path file = dir.path() / "slot.dat";
  // With no write bit set, the file could not be opened for writing by an ordinary user; a rename
  // over it needs write permission on the folder instead. The unusual mode also shows that it was
  // carried over rather than left at a default.
  ASSERT_EQ(::chmod(file.c_str(), 0440), 0);
  // Giving a file to another user normally takes root, so the owner check with foreign ids runs
  // only then; otherwise the file must simply still belong to the current user.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
  }
  // The result holds a failure when there is one, so an empty result means success.
  ASSERT_FALSE(platform::ReplaceFile(file.string(), "new"));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 07777, 0440u);
  if (root) {
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 4322u);
  } else {
    EXPECT_EQ(st.st_uid, ::geteuid());
  }
  EXPECT_EQ(dir.Read("slot.dat"), "new");
}

TEST(ReplaceFile, AWorkFileNameTakenByAFolderIsLeftAlone) {
  test::TempProgramDir dir;
  dir.Write("slot.dat", "old");
  dir.Mkdir("slot.new");
  // The last argument names the work file in place of the default, the target's name plus ".tmp~".
  // The folder already there makes the Create stage fail, before the target is touched.
  auto failure =
      platform::ReplaceFile((dir.path() / "slot.dat").string(), "new", platform::Durability::Synced,
                            (dir.path() / "slot.new").string());
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->stage, platform::ReplaceFailure::Stage::Create);
  EXPECT_TRUE(fs::is_directory(dir.path() / "slot.new"));
  EXPECT_EQ(dir.Read("slot.dat"), "old");
}

TEST(ReplaceFile, ALinkUnderTheWorkFilesNameIsNotFollowed) {
  test::TempProgramDir dir;
  dir.Write("victim.txt", "keep");
  // The link sits at the default work file name for a.dat. Opening it in the ordinary way would
  // write "new" through it into victim.txt, so the call must fail instead.
  fs::create_symlink(dir.path() / "victim.txt", dir.path() / "a.dat.tmp~");
  auto failure = platform::ReplaceFile((dir.path() / "a.dat").string(), "new");
  ASSERT_TRUE(failure);
  EXPECT_EQ(dir.Read("victim.txt"), "keep");
}

}  // namespace
}  // namespace kel
