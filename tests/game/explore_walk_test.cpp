// End to end on the demo world: walk with the mouse and with the arrows
// from map 21 across its east edge into map 22 and back; the camera
// follows; the working copy keeps the state of the map left.
#include <gtest/gtest.h>

#include <filesystem>

#include "display/pictures.h"
#include "game/loop_state.h"
#include "game/startup.h"
#include "view_fixture.h"
#include "world/collide.h"
#include "world/map_files.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

class ExploreWalk : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    const std::filesystem::path built = KEL_PROGRAM_DIR;
    ASSERT_TRUE(std::filesystem::exists(built / "data" / "map.idx")) << "demo world not generated";
    // (the fixture made the picture folder as "gfx")
    for (auto [from, to] : {std::pair{"data", "data"}, std::pair{"Gfx", "gfx"}}) {
      std::filesystem::copy(built / from, dir.path() / to,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    }
    DirectXInit();
    // The pictures and tables: walking meets the demo world's obstacles.
    for (const char* f : {"kaboom.oof"})
      if (std::filesystem::exists(built / f)) std::filesystem::copy_file(built / f, dir.path() / f);
    GFXLoad();
    GameSpeed = 1;
    MapNo = 21;
    PlayerX = PlayerY = 1920;
    MapLoad(MapNo);
    PanCamera(PlayerX, PlayerY, 2528, 3072);
    CameraLogic();
  }
  // One pass of the exploration loop, the game's own.
  void Pass() { ExplorationPass(); }
};

TEST_F(ExploreWalk, MouseAndArrowsAcrossTheEastEdgeAndBack) {
  // Mouse: move the cursor to the far right of the view and hold the left button.
  int64_t t = backend.Now();
  backend.MouseMoveAt(t, 560 - MouseX, 0);
  backend.ButtonAt(t, 0, true);
  // Map 21's first NPC gets moved in memory and stands still there: the
  // crossing must store it.
  NPCs(0).X = 111;
  NPCs(0).Moves = 0;
  NPCs(0).StepLeft = 0;
  int passes = 0;
  while (MapNo == 21 && passes < 2000) {
    Pass();
    ++passes;
    if (MapNo == 21) {
      // the camera stays on the party within its limits
      int16_t want = static_cast<int16_t>(std::min(std::max(PlayerX - 271, 0), 2464));
      CameraLogic();
      ASSERT_EQ(CamX, want);
    }
  }
  ASSERT_EQ(MapNo, 22);
  EXPECT_EQ(ExitSide, 2);
  EXPECT_EQ(PlayerX, 8 + 3);  // arrived at 8, then this pass's walking
  EXPECT_EQ(PlayerY, 1920);
  EXPECT_EQ(CamX, 0);
  EXPECT_EQ(NPCsOfMap, 22);
  backend.ButtonAt(backend.Now(), 0, false);
  Pass();
  // Arrows: walk back west at keyboard speed 3.
  KeyWalkSpeed = 3;
  backend.KeyDownAt(backend.Now(), key::kLeft);
  passes = 0;
  while (MapNo == 22 && passes < 100) {
    Pass();
    ++passes;
  }
  ASSERT_EQ(MapNo, 21);
  EXPECT_EQ(ExitSide, 1);
  EXPECT_EQ(PlayerX, 2968 - 3);
  EXPECT_EQ(NPCs(0).X, 111);  // map 21 as it was left
  EXPECT_EQ(KeyCursorOn, 1);
  Pass();
  CameraLogic();
  EXPECT_EQ(CamX, 2464);
  backend.KeyUpAt(backend.Now(), key::kLeft);
  Pass();
  EXPECT_EQ(KeyCursorOn, 0);
  EXPECT_GT(backend.Flips(), 100);
  EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
}

}  // namespace
}  // namespace kel::test
