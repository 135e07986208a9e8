// The party's hot-key tools in a whole session on the demo world: the C
// key's healing and the L key's spell order.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/files/textfields.h"
#include "state/globals.h"
#include "temp_program_dir.h"
#include "tools/session_runner/session.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class PartyTools : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : fs::directory_iterator(KEL_PROGRAM_DIR)) {
      if (e.is_regular_file() && e.path().filename().string().rfind("kel", 0) == 0) continue;
      fs::copy(e.path(), dir.path() / e.path().filename(), fs::copy_options::recursive);
    }
  }
  session::Result Run(const std::string& timelineFile) {
    session::Script script;
    std::string error;
    EXPECT_TRUE(session::ParseTimeline(
        ReadWholeFileReal(std::string(KEL_SOURCE_DIR) + "/tests/e2e/" + timelineFile), script, error))
        << error;
    session::Options opt;
    opt.programDir = dir.path().string();
    opt.outDir = dir.path().string();
    opt.textsFile = (dir.path() / "texts.tsv").string();
    return session::Run(script, opt);
  }
  bool Drew(const std::string& text) const {
    std::istringstream in(dir.Read("texts.tsv"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("text\t", 0) == 0 && line.substr(line.rfind('\t') + 1) == text) return true;
    }
    return false;
  }
  test::TempProgramDir dir;
};

TEST_F(PartyTools, HealingSpellsAndTheSpellOrder) {
  session::Result r = Run("party_tools.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  // Heal on the thief: the mage's IntEff 20 heals 8; Revive on the warrior
  // (MaxHP 34) gives 8; the mage paid 4 + 25 MP.
  EXPECT_EQ(Party(1).HP, 9 + 8);
  EXPECT_EQ(Party(2).HP, 8);
  EXPECT_EQ(Party(0).MP, Party(0).MaxMP - 29);
  // F put the known spells in order (Fire Dart, Hold, Heal, Revive); L
  // swapped the first two.
  EXPECT_EQ(SpellList(0), 10);
  EXPECT_EQ(SpellList(1), 0);
  EXPECT_EQ(SpellList(2), 21);
  EXPECT_EQ(SpellList(3), 25);
  EXPECT_EQ(SpellList(4), -1);
  EXPECT_TRUE(Drew("Heal        "));
  EXPECT_TRUE(Drew("HP: 17/20"));
  EXPECT_TRUE(Drew("Revive           MP: 25"));
  EXPECT_TRUE(Drew("Swap"));
  for (const char* shot : {"spells.png", "targets.png", "revived.png", "spell_list.png"}) {
    EXPECT_TRUE(dir.Exists(shot)) << shot;
  }
}

}  // namespace
}  // namespace kel
