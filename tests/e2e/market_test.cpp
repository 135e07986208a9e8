// The market on map 20 in a whole session on the demo world: both shops,
// the inn, a trainer and the spell teacher, reached by walking there and
// right-clicking, then the C and L keys.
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

class Market : public ::testing::Test {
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
  // The virtual times at which a text starting with `start` was drawn.
  std::vector<int64_t> DrawnAt(const std::string& start) const {
    std::vector<int64_t> out;
    std::istringstream in(dir.Read("texts.tsv"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("text\t", 0) != 0) continue;
      std::vector<std::string> cols;
      std::istringstream row(line);
      for (std::string c; std::getline(row, c, '\t');) cols.push_back(c);
      if (cols.size() >= 7 && cols.back().rfind(start, 0) == 0) out.push_back(std::stoll(cols[2]));
    }
    return out;
  }
  bool Drew(const std::string& start) const { return !DrawnAt(start).empty(); }
  test::TempProgramDir dir;
};

TEST_F(Market, BuySellSleepTrainLearnThenHealAndReorder) {
  session::Result r = Run("market.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  EXPECT_TRUE(Drew("Buying with 500 Gold."));
  EXPECT_TRUE(Drew("Buy Padded Vest?"));
  EXPECT_TRUE(Drew("Sold!"));
  EXPECT_TRUE(Drew("Selling with 495 Gold."));
  // The armourer (kind 10) lists rings only after the first sale.
  std::vector<int64_t> sellRows = DrawnAt("Selling with");
  std::vector<int64_t> rings = DrawnAt("Ring of Wisdom");
  ASSERT_FALSE(sellRows.empty());
  ASSERT_FALSE(rings.empty());
  EXPECT_GT(rings.front(), sellRows.front());
  EXPECT_TRUE(Drew("Mind the straw hat, it bites."));
  EXPECT_TRUE(Drew("Buy Iron Dagger?"));
  EXPECT_TRUE(Drew("Take a rest for 25 gold?"));
  EXPECT_TRUE(Drew("I can train your strength for 100 gold"));
  EXPECT_TRUE(Drew("Ah! You found Cure."));
  EXPECT_TRUE(Drew("You bought a spell."));
  // 500 - 5 (vest) + 1 (the vest sold) - 30 (dagger) + 6 (an elixir sold)
  // - 25 (the inn) - 100 (strength) - 150 (Cure).
  EXPECT_EQ(Gold, 197);
  // The inn rested everyone; the mage trained strength: +2, MaxHP and HP +4.
  EXPECT_EQ(Party(0).Str, 10);
  EXPECT_EQ(Party(0).MaxHP, 20);
  EXPECT_EQ(Party(0).HP, 20);
  EXPECT_EQ(Party(1).HP, Party(1).MaxHP);
  EXPECT_EQ(Party(2).HP, Party(2).MaxHP);
  EXPECT_EQ(Party(0).TP, 2);
  EXPECT_EQ(Spells(22).Known, 1);
  // The dagger bought sits in the inventory; Cure was added to the order,
  // and L swapped the first two.
  bool dagger = false;
  for (int16_t n : PartyItems) dagger |= n == 110;
  EXPECT_TRUE(dagger);
  EXPECT_EQ(SpellList(0), 22);
  EXPECT_EQ(SpellList(1), 21);
  for (const char* shot : {"market.png", "shop_buy.png", "shop_panel.png", "shop_sell.png", "inn.png",
                           "trainer.png", "spell_shop.png", "heal.png", "spell_list.png"}) {
    EXPECT_TRUE(dir.Exists(shot)) << shot;
  }
}

}  // namespace
}  // namespace kel
