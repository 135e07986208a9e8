// A save stopped before each of its steps on disk (the process ends on the
// spot, as in a crash or a power cut), and a save whose step fails: the
// slot is always the old save or the new one, whole, once the start-up
// recovery has run, and a failed save keeps the old one byte for byte. The
// quick slot, and a numbered slot whose description file is written after
// it: that file is always the old one or the new one, and new only with the
// new save.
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

// The slot saved into, and the description typed for a numbered one (in
// lower-case letters and blanks).
struct SaveInto {
  int16_t slot;
  const char* first;   // the description of the earlier save
  const char* second;  // the description of the save that is cut off
};

void PrintTo(const SaveInto& s, std::ostream* os) { *os << "slot " << s.slot; }

// The keyboard's scan code of a lower-case letter or a blank.
int ScanCode(char c) {
  static const std::string rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const int firsts[] = {16, 30, 44};
  for (size_t r = 0; r < 3; ++r) {
    if (size_t at = rows[r].find(c); at != std::string::npos)
      return firsts[r] + static_cast<int>(at);
  }
  EXPECT_EQ(c, ' ') << "no key for it";
  return 57;
}

class SaveCutOff : public DemoWorldTest, public ::testing::WithParamInterface<SaveInto> {
 protected:
  void SetUp() override {
    DemoWorldTest::SetUp();
    ASSERT_EQ(Save(GetParam().first), 1);
    dir.Write(SlotName() + "/notes.txt", "the player's own notes");  // no file of the save
    old = SlotFiles(Slot());
    oldDescriptions = Descriptions();
    // The game moves on: a new save differs in its flags, gold, position and
    // in the current map's NPCs.
    Gold = 123456;
    PlayerX = 1888;
    Flags(7) = 3;
    NPCs(1).Active = 0;
    for (const std::string& name : Kept()) {
      fs::copy(Data() / name, kept / name, fs::copy_options::recursive);
    }
    // What a whole save leaves.
    StepsOfAWholeSave(false);
    saved = SlotFiles(Slot());
    newDescriptions = Descriptions();
    ASSERT_NE(saved, old);
    ASSERT_EQ(saved.at("notes.txt"), old.at("notes.txt"));
    ASSERT_EQ(newDescriptions == oldDescriptions, Slot() == kQuickSlot);
    Restore();
  }

  int16_t Slot() const { return GetParam().slot; }
  std::string SlotName() const { return "data/save" + std::to_string(Slot()); }
  std::string Descriptions() const {
    return dir.Exists("data/saves.txt") ? dir.Read("data/saves.txt") : "";
  }
  // What Restore puts back.
  std::vector<std::string> Kept() const {
    return {"save" + std::to_string(Slot()), "temp", "saves.txt"};
  }

  // The slot menu's click on the slot, when it is a numbered one.
  void ChooseSlotAt(int64_t ms) {
    if (Slot() == kQuickSlot) return;
    MouseX = 160;
    MouseY = static_cast<int16_t>(105 + 30 * (Slot() - 1));
    backend.ClickAt(ms, 0, 50);
  }

  // A save into the slot, a numbered one through the menu with
  // `description` typed; with `closeBox`, a message box that comes is
  // closed.
  int16_t Save(const std::string& description, bool closeBox = false) {
    int64_t t = backend.Now() + 100;
    ChooseSlotAt(t);
    if (Slot() != kQuickSlot) {
      for (char c : description) backend.KeyPressAt(t += 300, ScanCode(c), 150);
      backend.KeyPressAt(t += 300, 28, 150);  // Enter
    }
    if (closeBox) PressSpaceAt(t + 300);
    return SaveGame(Slot() == kQuickSlot ? kQuickSlot : 0);
  }

  // The steps of a whole save, in order (after it, the slot as before).
  std::vector<std::string> StepsOfAWholeSave(bool exchangeRefused) {
    Restore();
    StepGate counter;
    counter.refuseExchange = exchangeRefused;
    {
      platform::UseFileSteps use(counter);
      EXPECT_EQ(Save(GetParam().second), 1);
    }
    EXPECT_EQ(SlotFiles(Slot()), saved.empty() ? SlotFiles(Slot()) : saved);
    return counter.taken();
  }

  void TearDown() override {
    fs::remove_all(kept);
    DemoWorldTest::TearDown();
  }

  fs::path Data() const { return dir.path() / "data"; }

  // The slot, the working folder and the description file as before the
  // save, and no work file or folder.
  void Restore() {
    const std::vector<std::string> names = Kept();
    for (const auto& e : fs::directory_iterator(Data())) {
      const std::string name = e.path().filename().string();
      if (platform::IsWorkName(name) || std::count(names.begin(), names.end(), name))
        fs::remove_all(e.path());
    }
    for (const std::string& name : names) {
      if (fs::exists(kept / name))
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
      const size_t boxesBefore = Boxes();
      platform::UseFileSteps use(gate);
      const int16_t result = Save(GetParam().second, true);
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
      ChooseSlotAt(backend.Now() + 100);
      const int16_t loaded = LoadGame(Slot() == kQuickSlot ? kQuickSlot : 0);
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

  // The description file after a save stopped or failed at a step: the old
  // one or the new one whole, and the new one only with the new save.
  void ExpectDescriptionsOfTheSave(const std::map<std::string, std::string>& slot) {
    const std::string now = Descriptions();
    EXPECT_TRUE(now == oldDescriptions || now == newDescriptions) << now;
    if (slot != saved) {
      EXPECT_EQ(now, oldDescriptions);
    }
  }

  fs::path kept = UniqueTempDir("kel-cut-off-");
  std::map<std::string, std::string> old, saved;
  std::string oldDescriptions, newDescriptions;
};

TEST_P(SaveCutOff, AtEveryStepTheSlotIsTheOldSaveOrTheNewOneWhole) {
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
      const auto now = SlotFiles(Slot());
      EXPECT_TRUE(now == old || now == saved);
      ExpectDescriptionsOfTheSave(now);
      EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      ExpectTheSlotLoads(now == saved ? 123456 : 500);
    }
    EXPECT_EQ(points, static_cast<int>(steps.size()));
    std::printf("[ crash points ] %d (slot %d, %s)\n", points, Slot(),
                refused ? "two renames" : "exchange");
  }
}

TEST_P(SaveCutOff, AStepThatFailsBeforeTheExchangeKeepsTheOldSaveWhole) {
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
        EXPECT_EQ(SlotFiles(Slot()), old);
        EXPECT_EQ(Descriptions(), oldDescriptions);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      } else {
        // Only the tidying after the new save went in failed, or the
        // description's write: the save stands, and the next start removes
        // what is left.
        EXPECT_EQ(code, 1);
        platform::RecoverInterruptedReplaces(Data());
        EXPECT_EQ(SlotFiles(Slot()), saved);
        ExpectDescriptionsOfTheSave(saved);
        EXPECT_EQ(Leftovers(), std::vector<std::string>{});
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(QuickAndNumbered, SaveCutOff,
                         ::testing::Values(SaveInto{kQuickSlot, "", ""},
                                           SaveInto{3, "by the well", "inside the tower"}),
                         [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

}  // namespace
}  // namespace kel::test
