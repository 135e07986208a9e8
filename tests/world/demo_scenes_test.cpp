// The demo world's cut scenes, run as a script would start them, on a copy
// of the generated program folder with its own pictures: every text shown,
// the map back after each scene, the last scene's credits and the end of
// the game, nothing in errors.log. And the elder who starts the story's
// chain: where he sends the party, and what he says as it goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/devices.h"
#include "display/pictures.h"
#include "party/party_files.h"
#include "platform/headless_backend.h"
#include "state/globals.h"
#include "support/temp_program_dir.h"
#include "world/cut_scene.h"
#include "world/cutscene_state.h"
#include "world/map_files.h"
#include "world/map_state.h"
#include "world/scripts.h"
#include "world/world_view.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

class DemoScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = KEL_PROGRAM_DIR;
    ASSERT_TRUE(fs::exists(built / "data" / "cutscr.dat"))
        << "the demo world is built with the tests";
    for (const char* part : {"data", "Gfx", "music"})
      fs::copy(built / part, dir.path() / part, fs::copy_options::recursive);
    fs::copy(built / "kaboom.oof", dir.path() / "kaboom.oof");
    platform::SetBackend(&backend);
    DirectXInit();
    GFXLoad();
    LoadPartyFiles("\\data");
    SetViewStart();
    GameSpeed = 2;
    TopLayer = 3;
    MusicOn = 0;
    QuitFlag = 0;
    MapNo = 23;
    PlayerX = 1504;
    PlayerY = 1632;
    MapLoad(MapNo);
    // Space tapped every 400 ms for as long as a scene may last.
    for (int64_t t = 1000; t < 120000; t += 400) backend.KeyPressAt(t, 57, 100);
  }
  void TearDown() override {
    DirectXDone();
    CollideScreen.reset();
    CollideSample.reset();
    QuitFlag = 0;
    platform::SetBackend(nullptr);
  }
  // The texts drawn since the last call, joined into one.
  std::string NewText() {
    const std::vector<platform::DrawnText> all = backend.AllTexts();
    std::string out;
    for (size_t i = seen_; i < all.size(); ++i)
      if (i == seen_ || all[i].text != all[i - 1].text) out += all[i].text;
    seen_ = all.size();
    return out;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& t : backend.AllTexts())
      if (out.empty() || out.back() != t.text) out.push_back(t.text);
    return out;
  }

  TempProgramDir dir;
  platform::HeadlessBackend backend;
  size_t seen_ = 0;
};

TEST_F(DemoScenes, TheTaleOfEastbrookShowsItsTextsAndGivesTheMapBack) {
  CutScene(1);
  const std::vector<std::string> want = {
      "Long ago, when Eastbrook was a square and one house, three friends came down the road.",
      "Storyteller: The elder's house stood where it stands now, and it kept a secret.",
      "Under its roof the elder's chest waited for Zuziv, Syven and Xatar.",
      "Far under the hill, the hall of the old kings waited as well.",
  };
  std::string shown;
  for (const auto& t : Texts()) shown += t + " ";
  for (const std::string& w : want) {
    // Long lines are wrapped by the message box: look for their first words.
    EXPECT_NE(shown.find(w.substr(0, 40)), std::string::npos) << w;
  }
  EXPECT_EQ(MapNo, 23);
  EXPECT_EQ(NPCsOfMap, 23);
  EXPECT_EQ(TopLayer, 3);
  EXPECT_EQ(QuitFlag, 0);
  EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
}

TEST_F(DemoScenes, TheLastSceneRollsTheCreditsAndEndsTheGame) {
  CutScene(2);
  EXPECT_TRUE(backend.AnyTextContains("And so the three friends stayed"));
  EXPECT_TRUE(backend.AnyTextContains("Thank you for playing!"));
  EXPECT_GE(backend.Frames().size(), 1201u);
  EXPECT_EQ(QuitFlag, -1);
  EXPECT_EQ(NPCsOfMap, 23);
  EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
}

TEST_F(DemoScenes, TheNPCsOfMap23StartTheScenesInTheStorysOrder) {
  Flags.Fill(0);
  NPCScript(23, 1);  // the sage, before the tale: no scene
  EXPECT_TRUE(backend.AnyTextContains("Hear the storyteller first"));
  EXPECT_EQ(CutSong, 0);
  NPCScript(23, 0);  // the storyteller: the tale
  EXPECT_EQ(Flags(230), 1);
  EXPECT_TRUE(backend.AnyTextContains("Sit with me, and I will tell you how"));
  EXPECT_TRUE(backend.AnyTextContains("Far under the hill, the hall of the old"));
  EXPECT_EQ(CutSong, 1);
  EXPECT_EQ(QuitFlag, 0);
  NPCScript(23, 1);  // the sage again, before the story's chain is done: no scene
  EXPECT_TRUE(backend.AnyTextContains("Your road is not walked yet"));
  EXPECT_EQ(CutSong, 1);
  EXPECT_EQ(QuitFlag, 0);
  Flags(283) = 1;    // the portal woken at the chain's end
  NPCScript(23, 1);  // the sage: the end
  EXPECT_TRUE(backend.AnyTextContains("Thank you for playing!"));
  EXPECT_EQ(CutSong, 2);
  EXPECT_EQ(QuitFlag, -1);
  EXPECT_EQ(MapNo, 23);
  EXPECT_EQ(NPCsOfMap, 23);
  EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
}

// The elder's errand names the way to the warden and what to bring him
// (the journal keeps it); he points the way again, with the ring sought or
// found, until the warden has the vest.
TEST_F(DemoScenes, TheElderSendsThePartyToTheArmourerAndTheWarden) {
  MapNo = 21;
  MapLoad(MapNo);
  fs::copy_file(dir.path() / "data" / "journal.dat", dir.path() / "data" / "temp" / "journal.dat",
                fs::copy_options::overwrite_existing);  // the working copy, as a start makes it
  Flags.Fill(0);
  NPCScript(21, 1);
  const std::string errand = NewText();
  EXPECT_EQ(Flags(200), 1);
  for (const char* part : {"look for my ring", "you have my word for the warden who keeps the",
                           "road north of the lake west into the market", "buy a padded vest",
                           "from the armourer, the first of its people north of the road",
                           "bring it to the warden, who waits just past the market's", "west end."})
    EXPECT_NE(errand.find(part), std::string::npos) << part << " in " << errand;
  const std::string journal = dir.Read("data/temp/journal.dat");
  EXPECT_NE(journal.find("He gave us his word for the warden of the crossroads, west past the "
                         "market: the warden wants a padded vest, which the armourer in the "
                         "market sells."),
            std::string::npos);
  struct Step {
    int16_t errand, vest;
    const char* said;
    bool pointsTheWay;
  };
  const Step steps[] = {
      {1, 0, "Have you found my ring yet?", true},
      {1, 1, "Have you found my ring yet?", false},
      {2, 0, "Rest a while, friends.", true},
      {2, 1, "Rest a while, friends. You look weary.", false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.said);
    Flags(200) = s.errand;
    Flags(280) = s.vest;
    NPCScript(21, 1);
    const std::string said = NewText();
    EXPECT_NE(said.find(s.said), std::string::npos) << said;
    EXPECT_EQ(said.find("waits for a padded vest from the armourer.") != std::string::npos,
              s.pointsTheWay)
        << said;
  }
  EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
}

}  // namespace
}  // namespace kel::test
