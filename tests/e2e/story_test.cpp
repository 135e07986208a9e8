// The demo story played through, in two sessions on one program folder:
// from the title screen's new game through a talk, a journal entry, a shop,
// a fight, a save and a quit; then a start, a load from the title screen,
// the portal and the last scenes to the credits and the closing screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

constexpr int kCrossroads = 19;  // the warden's map
constexpr int kGuard = 1;        // its NPC whom the fight sends away

// The shared session fixture copies the whole program folder and fails on
// any errors.log line the test did not declare.
class StorySession : public test::Session {
 protected:
  // The drawn texts of the last session, in the order first drawn, each once.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    std::istringstream in(dir.Read("texts.tsv"));
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("text\t", 0) != 0) continue;
      size_t at = 0;  // the text is the seventh field: kind, flip, ms, x, y, colour, text
      for (int field = 0; field < 6 && at != std::string::npos; ++field)
        at = line.find('\t', at) + 1;
      const std::string text = line.substr(at);
      if (out.empty() || out.back() != text) out.push_back(text);
    }
    return out;
  }
  // Each needle is found in a text drawn after the previous one's.
  static void ExpectInOrder(const std::vector<std::string>& texts,
                            const std::vector<std::string>& needles) {
    size_t at = 0;
    for (const std::string& needle : needles) {
      while (at < texts.size() && texts[at].find(needle) == std::string::npos) ++at;
      ASSERT_LT(at, texts.size()) << "not drawn (in this order): " << needle;
    }
  }
  static bool AnyDrawn(const std::vector<std::string>& texts, const std::string& needle) {
    for (const std::string& t : texts) {
      if (t.find(needle) != std::string::npos) return true;
    }
    return false;
  }
  // The Active field of NPC n of map m in an NPC file laid out by the
  // master's index.
  int NPCActive(const std::string& npcFile, int m, int n) const {
    const std::string idx = dir.Read("data/npc.idx");
    const std::string blob = dir.Read(npcFile);
    int32_t pos = 0;
    std::memcpy(&pos, idx.data() + 4 * m, 4);
    int16_t count = 0, active = 0;
    std::memcpy(&count, blob.data() + pos - 1, 2);
    EXPECT_LT(n, count);
    std::memcpy(&active, blob.data() + pos - 1 + 2 + 32 * n + 30, 2);
    return active;
  }
  // Flag f of a slot's flags file (one value a line, flag 0 first).
  std::string SlotFlag(int f) const {
    std::istringstream in(dir.Read("data/save1/flags.dat"));
    std::string line;
    for (int i = 0; i <= f && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
};

TEST_F(StorySession, FromTheNewGameToTheCreditsWithASaveAndALoadBetween) {
  ASSERT_EQ(NPCActive("data/npc.dat", kCrossroads, kGuard), 1);

  // Part 1: the new game to the save and the quit.
  session::Result first = RunFile("story_part1.timeline");
  ASSERT_EQ(first.end, session::Result::End::Program) << first.why;
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  const std::vector<std::string> part1 = Texts();
  ExpectInOrder(
      part1,
      {
          "Welcome to Kelvale, Zuziv.",  // the talk
          "Buying with",                 // the shop
          "Buy Padded Vest?", "Sold!",
          "A padded vest from the market!",  // the warden takes it
          "The guard draws his sword.",      // the fight
          "Imp", "The guard bows and walks off down the road.",
          "You beat my guard. Take this portal stone", "Save Game", "Description: Inn",  // the save
          "Exit?",                                                                       // the quit
          "Kelgame - a re-creation by the Kelgame Linux Team",  // the closing screen
      });
  EXPECT_FALSE(AnyDrawn(part1, "Bring me a padded vest"));
  EXPECT_FALSE(AnyDrawn(part1, "You have no room"));
  // The slot holds the chain so far, the journal entries and the guard gone.
  EXPECT_EQ(SlotFlag(200), "1");
  EXPECT_EQ(SlotFlag(280), "1");
  EXPECT_EQ(SlotFlag(281), "1");
  EXPECT_EQ(SlotFlag(282), "1");
  EXPECT_EQ(SlotFlag(283), "0");
  const std::string journal = dir.Read("data/save1/journal.dat");
  EXPECT_NE(journal.find("The Elder's Errand"), std::string::npos);
  EXPECT_NE(journal.find("The Warden's Road"), std::string::npos);
  EXPECT_EQ(NPCActive("data/save1/npc.dat", kCrossroads, kGuard), 0);

  // Part 2: a new start of the program, the load, the portal, the end.
  session::Result second = RunFile("story_part2.timeline");
  ASSERT_EQ(second.end, session::Result::End::Program) << second.why;
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
  const std::vector<std::string> part2 = Texts();
  ExpectInOrder(part2, {
                           "Inn",  // the slot menu
                           "The portal stone melts into the old stones",
                           "The portal carries you east to Eastbrook.",
                           "Sit with me, and I will tell you how Eastbrook began.",
                           "Far under the hill, the hall of the old kings",
                           "So you have heard the tale. Then hear its end.",
                           "And so the three friends stayed",
                           "The Kelgame Linux Team",  // the credits
                           "Thank you for playing!",
                           "Kelgame - a re-creation by the Kelgame Linux Team",
                       });
  // The script that sent the guard away is not undone by the load: the
  // click where he stood finds nobody.
  EXPECT_FALSE(AnyDrawn(part2, "Only the warden says who may fight me."));
  EXPECT_FALSE(AnyDrawn(part2, "The guard draws his sword."));
  EXPECT_FALSE(AnyDrawn(part2, "You need a portal stone"));
  EXPECT_FALSE(AnyDrawn(part2, "Your road is not walked yet"));
  EXPECT_EQ(NPCActive("data/temp/npc.dat", kCrossroads, kGuard), 0);
  for (const char* shot : {"tale.png", "last_scene.png", "credits.png"}) {
    EXPECT_TRUE(dir.Exists(shot)) << shot;
  }
}

}  // namespace
}  // namespace kel
