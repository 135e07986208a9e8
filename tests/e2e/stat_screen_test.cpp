// The stat screen in a whole session of the real game on the demo world.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/textfields.h"
#include "state/globals.h"
#include "temp_program_dir.h"
#include "tools/session_runner/session.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class StatSession : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(KEL_PROGRAM_DIR)) {
      if (e.is_regular_file() && (e.path().filename().string().rfind("kel", 0) == 0))
        continue;  // executables
      fs::copy(e.path(), dir.path() / e.path().filename(), fs::copy_options::recursive);
    }
  }
  session::Result RunFile(const std::string& name) {
    session::Script script;
    std::string error;
    EXPECT_TRUE(session::ParseTimeline(
        ReadWholeFileReal(std::string(KEL_SOURCE_DIR) + "/tests/e2e/" + name), script, error))
        << error;
    session::Options opt;
    opt.programDir = dir.path().string();
    opt.outDir = dir.path().string();
    opt.textsFile = (dir.path() / "texts.tsv").string();
    return session::Run(script, opt);
  }
  // The drawn texts of the record: (ms, x, y, text).
  struct Drawn {
    int64_t ms;
    int x, y;
    std::string text;
  };
  std::vector<Drawn> Texts() const {
    std::vector<Drawn> out;
    std::istringstream in(dir.Read("texts.tsv"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("text\t", 0) != 0) continue;
      std::vector<std::string> f;
      std::istringstream fields(line);
      for (std::string v; std::getline(fields, v, '\t');) f.push_back(v);
      if (f.size() < 7) continue;
      out.push_back({std::stoll(f[2]), std::stoi(f[3]), std::stoi(f[4]), f[6]});
    }
    return out;
  }
  // The first and last time `text` was drawn at (x, y); -1 when never.
  struct Span {
    int64_t first, last;
  };
  Span When(int x, int y, const std::string& text, int64_t from = 0, int64_t to = INT64_MAX) const {
    int64_t first = -1, last = -1;
    for (const Drawn& d : Texts()) {
      if (d.x != x || d.y != y || d.text != text || d.ms < from || d.ms > to) continue;
      if (first < 0) first = d.ms;
      last = d.ms;
    }
    return {first, last};
  }

  test::TempProgramDir dir;
};

TEST_F(StatSession, EquipDrinkStepThroughTheMembersAndClose) {
  session::Result r = RunFile("stat_screen.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");

  // The mage's damage line before and after the crossbow (until the member
  // arrow at 17000).
  auto before = When(376, 175, "Damage:  2", 0, 17000);
  auto after = When(376, 175, "Damage:  3", 0, 17000);
  ASSERT_GE(before.first, 7000);
  ASSERT_GT(after.first, before.last);
  EXPECT_LT(after.first, 11000);
  // HP before and after the Strength Up.
  auto hpBefore = When(376, 60, "HP:   16/16");
  auto hpAfter = When(376, 60, "HP:   18/18");
  ASSERT_GE(hpBefore.first, 7000);
  ASSERT_GT(hpAfter.first, 16000);
  EXPECT_GT(hpAfter.first, hpBefore.last);
  // The item window of the potion and the picker's rows.
  EXPECT_GE(When(65, 61, "Strength Up              ").first, 15400);
  EXPECT_GE(When(315, 65, "Crossbow                 ").first, 8600);
  // The members shown in turn: the thief, the warrior, the thief again.
  auto thief = When(70, 36, Party(1).Name.Str());
  auto warrior = When(70, 36, Party(2).Name.Str());
  EXPECT_GT(thief.first, 16900);
  EXPECT_GT(warrior.first, thief.first);
  EXPECT_GT(thief.last, warrior.last);

  EXPECT_EQ(Equipment(0).Weapon, 7);
  EXPECT_EQ(Party(0).Str, 9);
  EXPECT_EQ(Party(0).MaxHP, 18);
  EXPECT_EQ(Party(0).HP, 18);
  int strengthUps = 0, staffs = 0;
  for (int16_t n : PartyItems) {
    strengthUps += n == 63;
    staffs += n == 1;
  }
  EXPECT_EQ(strengthUps, 0);
  EXPECT_EQ(staffs, 1);       // the staff taken off went into the inventory
  EXPECT_EQ(CurrentChar, 1);  // the member of the moment Z was pressed
  EXPECT_EQ(StatAgain, 0);
  // The options button opened the options window over the stat screen.
  EXPECT_GE(When(270, 129, "Game Speed:       2").first, 20000);
  for (const char* shot :
       {"stat_mage.png", "item_window_slot.png", "picker.png", "item_window_replacement.png",
        "potion.png", "warrior.png", "item_window_item.png", "options.png"}) {
    EXPECT_TRUE(dir.Exists(shot)) << shot;
  }
}

}  // namespace
}  // namespace kel
