// A quick save stopped before each of its steps on disk (the process ends
// on the spot, as in a crash or a power cut), and a save whose step fails:
// the slot is always the old save or the new one, whole, once the start-up
// recovery has run, and a failed save keeps the old one byte for byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "demo_world_fixture.h"
#include "menus/save_game.h"
#include "menus/slot_files.h"
#include "platform/files/file_set.h"
#include "state/globals.h"
#include "step_gate.h"
#include "unique_temp_dir.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

class SaveCutOff : public DemoWorldTest {
 protected:
  void SetUp() override {
    DemoWorldTest::SetUp();
    ASSERT_EQ(SaveGame(kQuickSlot), 1);
    dir.Write("data/save11/notes.txt", "the player's own notes");  // no file of the save
    old = SlotFiles(kQuickSlot);
    // The game moves on: a new save differs in its flags, gold, position and
    // in the current map's NPCs.
    Gold = 123456;
    PlayerX = 1888;
    Flags(7) = 3;
    NPCs(1).Active = 0;
    for (const char* name : {"save11", "temp"}) {
      fs::copy(Data() / name, kept / name, fs::copy_options::recursive);
    }
    // What a whole save leaves.
    StepsOfAWholeSave(false);
    saved = SlotFiles(kQuickSlot);
    ASSERT_NE(saved, old);
    ASSERT_EQ(saved.at("notes.txt"), old.at("notes.txt"));
    Restore();
  }

  // The steps of a whole save, in order (after it, the slot as before).
  std::vector<std::string> StepsOfAWholeSave(bool exchangeRefused) {
    Restore();
    StepGate counter;
    counter.refuseExchange = exchangeRefused;
    {
      platform::UseFileSteps use(counter);
      EXPECT_EQ(SaveGame(kQuickSlot), 1);
    }
    EXPECT_EQ(SlotFiles(kQuickSlot), saved.empty() ? SlotFiles(kQuickSlot) : saved);
    return counter.taken();
  }

  void TearDown() override {
    fs::remove_all(kept);
    DemoWorldTest::TearDown();
  }

  fs::path Data() const { return dir.path() / "data"; }

  // The slot, its work folders and the working folder as before the save.
  void Restore() {
    for (const auto& e : fs::directory_iterator(Data())) {
      const std::string name = e.path().filename().string();
      if (name.rfind("save11", 0) == 0 || name == "temp") fs::remove_all(e.path());
    }
    for (const char* name : {"save11", "temp"}) {
      fs::copy(kept / name, Data() / name, fs::copy_options::recursive);
    }
    dir.Write("errors.log", "");
  }

  // Every name under the data folder that is a work file or folder.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(Data())) {
      if (platform::IsWorkName(e.path().filename().string())) out.push_back(e.path().string());
    }
    return out;
  }

  // Runs `body` in a child process and returns its exit code (-1 when it
  // did not exit).
  template <class Body>
  static int InChild(Body&& body) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A save in a child with `gate`: its result, plus 2 when the not-saved
  // box was shown.
  int SaveInChild(StepGate gate) {
    return InChild([&] {
      PressSpaceAt(backend.Now() + 200);  // closes the box, if one comes
      const size_t boxesBefore = Boxes();
      platform::UseFileSteps use(gate);
      const int16_t result = SaveGame(kQuickSlot);
      return result + (Boxes() > boxesBefore ? 2 : 0);
    });
  }

  size_t Boxes() const {
    size_t n = 0;
    for (const auto& t : backend.AllTexts()) n += t.text.find(kNotSavedText) != std::string::npos;
    return n;
  }

  // The slot loads in a child (the game of this process stays as it is)
  // with the gold of the save it holds and nothing logged.
  void ExpectTheSlotLoads(int32_t gold) {
    const int code = InChild([&] {
      const int16_t loaded = LoadGame(kQuickSlot);
      return loaded == 1 && Gold == gold && Log().empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
  }

  static size_t ExchangeStep(const std::vector<std::string>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].rfind("Exchange ", 0) == 0) return i + 1;
    }
    ADD_FAILURE() << "no exchange among the steps";
    return 0;
  }

  fs::path kept = UniqueTempDir("kel-cut-off-");
  std::map<std::string, std::string> old, saved;
};

TEST_F(SaveCutOff, AtEveryStepTheSlotIsTheOldSaveOrTheNewOneWhole) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "the file system cannot exchange" : "the folders are exchanged");
    const std::vector<std::string> steps = StepsOfAWholeSave(refused);
    int points = 0;
    for (int k = 1;; ++k) {
      ASSERT_LT(k, 1000) << "the save never completes";
      Restore();
      StepGate gate(k, StepGate::At::Crash);
      gate.refuseExchange = refused;
      const int code = SaveInChild(gate);
      if (code == 1) break;  // the save ran through: no step k
      ASSERT_EQ(code, StepGate::kCrashExit) << "step " << k;
      ++points;
      ASSERT_LE(static_cast<size_t>(k), steps.size());
      SCOPED_TRACE("cut off before step " + std::to_string(k) + ": " + steps[k - 1]);
      platform::RecoverInterruptedReplaces(Data());  // as the next start does
      const auto now = SlotFiles(kQuickSlot);
      EXPECT_TRUE(now == old || now == saved);
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      ExpectTheSlotLoads(now == saved ? 123456 : 500);
    }
    EXPECT_EQ(points, static_cast<int>(steps.size()));
    std::printf("[ crash points ] %d (%s)\n", points, refused ? "two renames" : "exchange");
  }
}

TEST_F(SaveCutOff, AStepThatFailsBeforeTheExchangeKeepsTheOldSaveWhole) {
  auto errorFor = [](const std::string& step) {
    if (step.rfind("Write", 0) == 0) return ENOSPC;
    if (step.rfind("Sync", 0) == 0 || step.rfind("Close", 0) == 0) return EIO;
    if (step.rfind("Exchange", 0) == 0 || step.rfind("Rename", 0) == 0) return EBUSY;
    return EACCES;
  };
  for (bool refused : {false, true}) {
    const std::vector<std::string> steps = StepsOfAWholeSave(refused);
    const size_t exchange = ExchangeStep(steps);
    for (size_t k = 1; k <= steps.size(); ++k) {
      SCOPED_TRACE((refused ? "two renames, failing " : "failing ") + steps[k - 1]);
      Restore();
      StepGate gate(static_cast<int>(k), StepGate::At::Fail, errorFor(steps[k - 1]));
      gate.refuseExchange = refused;
      const int code = SaveInChild(gate);
      const std::string log = Log();
      // One line, under the save.
      EXPECT_EQ(log.rfind("SaveGame, ", 0), 0u) << log;
      EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
      // With two renames the second is where the new save goes in.
      const size_t inPlace = refused ? exchange + 2 : exchange;
      if (k <= inPlace) {
        EXPECT_EQ(code, 0 + 2);  // not saved, and the player told
        EXPECT_EQ(SlotFiles(kQuickSlot), old);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      } else {
        // Only the tidying after the new save went in failed: it stands, and
        // the next start removes what is left.
        EXPECT_EQ(code, 1);
        platform::RecoverInterruptedReplaces(Data());
        EXPECT_EQ(SlotFiles(kQuickSlot), saved);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace kel::test
