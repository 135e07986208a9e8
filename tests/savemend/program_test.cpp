// The built program, run end to end without a display on a generated data
// folder: it must work on the folder that holds it, print its lines and
// leave the rebuilt files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "savemend/block_files.h"

namespace savemend_test {
namespace {

struct RunResult {
  int exitCode = -1;
  std::vector<std::string> out;
  std::string err;
};

// Copies the program into `data` and runs it there with no display.
RunResult RunProgram(const fs::path& data, const std::string& args = "") {
  const fs::path exe = fs::path(KEL_PROGRAM_DIR) / "savemend";
  if (!fs::exists(exe)) ADD_FAILURE() << "not built: " << exe;
  fs::copy_file(exe, data / "savemend", fs::copy_options::overwrite_existing);
  const fs::path errFile = data.parent_path() / "stderr.txt";
  // From another working folder: the program must find its data by itself.
  std::string cmd = "cd / && env -u DISPLAY -u WAYLAND_DISPLAY '" + (data / "savemend").string() +
                    "' " + args + " 2>'" + errFile.string() + "'";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(text);
  for (std::string l; std::getline(lines, l);) r.out.push_back(l);
  r.err = ReadFile(errFile);
  return r;
}

std::vector<std::string> Lines(int throughSlot, bool lastFixed) {
  std::vector<std::string> l;
  for (int n = 1; n <= throughSlot; ++n) {
    l.push_back("Checking save #" + std::to_string(n));
    if (n < throughSlot || lastFixed) l.push_back("Fixed save #" + std::to_string(n));
  }
  return l;
}

// A game data folder: masters of 500 maps, eleven slots saved from an older
// world with some objects and NPCs switched off.
struct DataFolder {
  TempDir root;
  fs::path data = root.path() / "data";
  Blocks<ObjRec> objMaster, oldObj;
  Blocks<NpcRec> npcMaster, oldNpc;

  DataFolder() {
    std::vector<int> newCounts(500), oldCounts(500);
    for (std::size_t m = 0; m < 500; ++m) {
      newCounts[m] = static_cast<int>(m % 5);
      oldCounts[m] = static_cast<int>((m + 1) % 4);
    }
    objMaster = ObjBlocks(newCounts, 1);
    npcMaster = NpcBlocks(newCounts, 2);
    oldObj = ObjBlocks(oldCounts, 3);
    oldNpc = NpcBlocks(oldCounts, 4);
    for (std::size_t m = 0; m < 500; m += 3) {
      if (!oldObj[m].empty()) oldObj[m][0][kObjActive] = 0;
      if (!oldNpc[m].empty()) oldNpc[m][0][kNpcActive] = 0;
    }
    WriteFile(data / "Obj.dat", Encode(objMaster));
    WriteFile(data / "NPC.DAT", Encode(npcMaster));
    for (int n = 1; n <= 11; ++n) {
      fs::path slot = data / ((n == 10 ? "SAVE" : "save") + std::to_string(n));
      WriteFile(slot / "obj.dat", Encode(oldObj));
      WriteFile(slot / "npc.dat", Encode(oldNpc));
    }
  }

  Blocks<ObjRec> ExpectedObj() const {
    Blocks<ObjRec> want = objMaster;
    for (std::size_t m = 0; m < want.size(); ++m)
      for (std::size_t i = 0; i < want[m].size() && i < oldObj[m].size(); ++i) {
        want[m][i][kObjActive] = oldObj[m][i][kObjActive];
        want[m][i][kObjGraphic] = oldObj[m][i][kObjGraphic];
      }
    return want;
  }
  Blocks<NpcRec> ExpectedNpc() const {
    Blocks<NpcRec> want = npcMaster;
    for (std::size_t m = 0; m < want.size(); ++m)
      for (std::size_t i = 0; i < want[m].size() && i < oldNpc[m].size(); ++i)
        want[m][i][kNpcActive] = oldNpc[m][i][kNpcActive];
    return want;
  }
};

TEST(SavemendProgram, RepairsEverySlotOfTheFolderThatHoldsIt) {
  DataFolder d;
  RunResult r = RunProgram(d.data);

  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::ElementsAreArray(Lines(11, true)));
  EXPECT_EQ(r.err, "");
  for (int n = 1; n <= 11; ++n) {
    fs::path slot = d.data / ((n == 10 ? "SAVE" : "save") + std::to_string(n));
    EXPECT_EQ(Decode<ObjRec>(ReadFile(slot / "obj.dat")), d.ExpectedObj()) << n;
    EXPECT_EQ(Decode<NpcRec>(ReadFile(slot / "npc.dat")), d.ExpectedNpc()) << n;
    EXPECT_FALSE(fs::exists(slot / "obj.new"));
    EXPECT_FALSE(fs::exists(slot / "npc.new"));
  }
}

TEST(SavemendProgram, AFailureEndsItWithAMessageNamingTheFile) {
  DataFolder d;
  fs::remove_all(d.data / "save7");
  const std::string slot8 = ReadFile(d.data / "save8" / "obj.dat");

  RunResult r = RunProgram(d.data);

  EXPECT_NE(r.exitCode, 0);
  EXPECT_THAT(r.out, ::testing::ElementsAreArray(Lines(7, false)));
  EXPECT_THAT(r.err, ::testing::HasSubstr((d.data / "save7").string()));
  EXPECT_EQ(Decode<ObjRec>(ReadFile(d.data / "save6" / "obj.dat")), d.ExpectedObj());
  EXPECT_EQ(ReadFile(d.data / "save8" / "obj.dat"), slot8);
}

TEST(SavemendProgram, ABadMasterTouchesNoSlot) {
  DataFolder d;
  std::string npc = ReadFile(d.data / "NPC.DAT");
  WriteFile(d.data / "NPC.DAT", npc.substr(0, npc.size() - 3));
  const std::string slot1 = ReadFile(d.data / "save1" / "npc.dat");

  RunResult r = RunProgram(d.data);

  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(r.out.empty());
  EXPECT_THAT(r.err, ::testing::HasSubstr("NPC.DAT"));
  EXPECT_EQ(ReadFile(d.data / "save1" / "npc.dat"), slot1);
}

// Any argument only prints the usage: nothing is repaired.
TEST(SavemendProgram, AnyArgumentPrintsTheUsageAndChangesNothing) {
  for (const char* args : {"--help", "-h", "x y"}) {
    SCOPED_TRACE(args);
    DataFolder d;
    const std::string slot1 = ReadFile(d.data / "save1" / "obj.dat");
    RunResult r = RunProgram(d.data, args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_THAT(r.err, ::testing::HasSubstr("usage: savemend"));
    EXPECT_EQ(ReadFile(d.data / "save1" / "obj.dat"), slot1);
  }
}

// The program with its window on a virtual X display.
class OnADisplay : public ::testing::Test {
 protected:
  // Starts Xvfb on a free display number. Other programs on the machine
  // may take the number it chose at the same moment; it is then tried
  // again.
  void SetUp() override {
    for (int attempt = 0; attempt < 5 && display_.empty(); ++attempt) StartXvfb();
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
  }
  void StartXvfb() {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    // The display number and a line end, once Xvfb is ready.
    char buf[16] = {};
    ssize_t n = 0;
    while (n < static_cast<ssize_t>(sizeof buf) - 1 && (n == 0 || buf[n - 1] != '\n')) {
      ssize_t got = ::read(fds[0], buf + n, sizeof buf - 1 - static_cast<std::size_t>(n));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      n += got;
    }
    ::close(fds[0]);
    if (n <= 0 || buf[n - 1] != '\n') {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      return;
    }
    xvfb_ = pid;
    display_ = ":" + std::string(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
  }
  void TearDown() override {
    if (program_ > 0) {
      ::kill(program_, SIGKILL);
      ::waitpid(program_, nullptr, 0);
    }
    if (xvfb_ > 0) {
      ::kill(xvfb_, SIGTERM);
      ::waitpid(xvfb_, nullptr, 0);
    }
  }
  void Start(const fs::path& data) {
    const fs::path exe = fs::path(KEL_PROGRAM_DIR) / "savemend";
    fs::copy_file(exe, data / "savemend", fs::copy_options::overwrite_existing);
    program_ = ::fork();
    if (program_ == 0) {
      ::setenv("DISPLAY", display_.c_str(), 1);
      ::execl((data / "savemend").c_str(), "savemend", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // What xdotool prints on the display (nothing when it could not reach
  // it; the callers poll).
  std::string XOut(const std::string& args) {
    const std::string cmd = "DISPLAY=" + display_ + " timeout 60 xdotool " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[256];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
  }
  // The visible top-level windows captioned as the program's log window is;
  // its error box bears the same caption. (They are listed whatever their
  // caption and each caption read on its own: xdotool's search by name
  // misses the box, whose caption is UTF-8 text only.)
  int CaptionedWindows() {
    int n = 0;
    std::istringstream ids(XOut("search --onlyvisible --maxdepth 1 ''"));
    for (std::string id; ids >> id;) {
      if (XOut("getwindowname " + id) == "Savemend v4.4\n") ++n;
    }
    return n;
  }
  // Waits for the program's end (at most a minute); its wait status, or
  // -1 when it did not end.
  int WaitForEnd() {
    for (int i = 0; i < 600; ++i) {
      int status = 0;
      if (::waitpid(program_, &status, WNOHANG) == program_) {
        program_ = 0;
        return status;
      }
      ::usleep(100000);
    }
    return -1;
  }
  pid_t xvfb_ = 0, program_ = 0;
  std::string display_;
};

// A failed repair shows its error box and waits there; SIGTERM ends it.
TEST_F(OnADisplay, SigtermEndsTheProgramAtItsErrorBox) {
  DataFolder d;
  fs::remove_all(d.data / "save7");
  Start(d.data);
  // The log window comes up; the repair fails at once and the error box
  // follows it, a second window (within a minute, on a busy machine).
  ASSERT_GT(program_, 0);  // never signal a whole process group
  int windows = 0;
  for (int i = 0; i < 600 && windows < 2; ++i) {
    int status = 0;
    if (::waitpid(program_, &status, WNOHANG) == program_) {
      program_ = 0;
      FAIL() << "ended (wait status " << status << ") without waiting at an error box";
    }
    windows = CaptionedWindows();
    if (windows < 2) ::usleep(100000);
  }
  ASSERT_EQ(windows, 2) << "the error box did not show beside the log window";
  ASSERT_EQ(::kill(program_, SIGTERM), 0);
  int status = WaitForEnd();
  ASSERT_NE(status, -1) << "still running after SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

}  // namespace
}  // namespace savemend_test
