// The demo world's cut scenes, run as a script would start them, on a copy
// of the generated program folder with its own pictures: every text shown,
// the map back after each scene, the last scene's credits and the end of
// the game, nothing in errors.log.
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
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& t : backend.AllTexts())
      if (out.empty() || out.back() != t.text) out.push_back(t.text);
    return out;
  }

  TempProgramDir dir;
  platform::HeadlessBackend backend;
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

}  // namespace
}  // namespace kel::test
