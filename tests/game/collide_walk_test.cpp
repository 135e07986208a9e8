// End to end on the demo world through the exploration loop's own pass:
// right-click an NPC, walk under a roof, into a pillar, down into a wall and
// along it across the east edge onto map 22's blocked arrival spot.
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

namespace fs = std::filesystem;

// The first words the demo world's standing NPC of map 21 says.
constexpr const char* kStandingNPCLine = "Welcome to Kelvale";

class CollideWalk : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    const fs::path built = KEL_PROGRAM_DIR;
    ASSERT_TRUE(fs::exists(built / "data" / "map.idx")) << "demo world not generated";
    for (const auto& e : fs::directory_iterator(built)) {
      if (e.is_regular_file() && e.path().filename().string().rfind("kel", 0) == 0) continue;
      std::string name = e.path().filename().string();
      if (name == "Gfx") name = "gfx";  // the fixture made the picture folder as "gfx"
      fs::copy(e.path(), dir.path() / name,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // The working journal, as start-up copies it (the NPC's script writes it).
    fs::copy_file(dir.path() / "data" / "journal.dat", dir.path() / "data" / "temp" / "journal.dat",
                  fs::copy_options::overwrite_existing);
    DirectXInit();
    GFXLoad();
    fs::remove(dir.path() / "errors.log");
    GameSpeed = 1;
    MapNo = 21;
    PlayerX = PlayerY = 1920;
    MapLoad(MapNo);
    PanCamera(PlayerX, PlayerY, 2528, 3072);
    CameraLogic();
    TopLayer = Collide(PlayerX, PlayerY, 3, 3) != 0 ? 2 : 3;
    LastNPCTick = LastAnimTick = platform::TickCount();
  }
  // Puts the cursor at a screen point (the mouse moves relatively).
  void CursorTo(int16_t x, int16_t y) {
    backend.MouseMoveAt(backend.Now(), x - MouseX, y - MouseY);
    ExplorationPass();
    ASSERT_EQ(MouseX, x);
    ASSERT_EQ(MouseY, y);
  }
  // Holds the left button with the cursor at (x, y) until `done` or the
  // pass limit; releases it.
  template <class Done>
  int WalkUntil(int16_t x, int16_t y, Done done, int limit = 400) {
    CursorTo(x, y);
    backend.ButtonAt(backend.Now(), 0, true);
    int passes = 0;
    while (!done() && passes < limit) {
      ExplorationPass();
      CheckWanderer();
      ++passes;
    }
    backend.ButtonAt(backend.Now(), 0, false);
    ExplorationPass();
    return passes;
  }
  // Map 21's wanderer keeps to its box and stands on whole cells.
  void CheckWanderer() {
    if (MapNo != 21) return;
    const NPC& n = NPCs(0);
    EXPECT_GE(n.X, 1728);
    EXPECT_LE(n.X, 1888);
    EXPECT_GE(n.Y, 1952);
    EXPECT_LE(n.Y, 2016);
    if (n.StepLeft == 0) {
      EXPECT_EQ(n.X % 32, 0);
      EXPECT_EQ(n.Y % 32, 0);
    }
    if (n.X != 1792 || n.Y != 1984) wandered = true;
  }
  bool wandered = false;
};

TEST_F(CollideWalk, RightClickRoofPillarWallSlideAndTheBlockedArrival) {
  ASSERT_EQ(TopLayer, 3);
  // Right-click the standing NPC (index 1, world 2080, 1984).
  CursorTo(static_cast<int16_t>(2080 - CamX + 48 + 5), static_cast<int16_t>(1984 - CamY + 48 + 5));
  backend.ButtonAt(backend.Now(), 1, true);
  backend.ButtonAt(backend.Now() + 60, 1, false);
  backend.KeyPressAt(backend.Now() + 300, 57, 50);  // Space closes the NPC's message
  ExplorationPass();
  EXPECT_TRUE(backend.AnyTextContains(kStandingNPCLine));
  EXPECT_EQ(MouseButton, 0);  // the loop waited for the release

  // Up under the roof patch (layer 3 over y 1792..1855): from y 1855 on the
  // party stands under it and the roof layer is not drawn.
  WalkUntil(320, 200, [] { return PlayerY == 1856; });
  EXPECT_EQ(TopLayer, 3);
  WalkUntil(320, 200, [] { return PlayerY == 1855; });
  EXPECT_EQ(TopLayer, 2);
  for (const TileDraw& d : WorldDrawList(CamX, CamY)) ASSERT_LT(d.layer, 3);
  WalkUntil(320, 300, [] { return PlayerY == 1920; });
  EXPECT_EQ(TopLayer, 3);

  // West into the pillar: its picture is opaque only in x 1834..1845, so the
  // party stops at 1837, nearer than a whole cell (1856) would let it.
  int passes = WalkUntil(250, 261, [] { return PlayerX <= 1837; });
  EXPECT_EQ(PlayerX, 1837);
  WalkUntil(
      250, 261, [] { return false; }, 20);
  EXPECT_EQ(PlayerX, 1837);
  EXPECT_LT(passes, 100);

  // Down-right into the wall (y 2048): the party slides along it east.
  WalkUntil(524, 426, [] { return PlayerX >= 2300; });
  EXPECT_EQ(PlayerY, 2016);
  // On across the east edge: map 22's wall at x 0..63, y 1984..2047 blocks
  // the arrival at (8, 2016); the first free offset is +35.
  int16_t arrivedY = 0;
  CursorTo(524, 426);
  backend.ButtonAt(backend.Now(), 0, true);
  for (int i = 0; i < 400 && MapNo == 21; ++i) ExplorationPass();
  ASSERT_EQ(MapNo, 22);
  EXPECT_EQ(ExitSide, 2);
  // The pass that crossed went on walking: three moves down and three right.
  arrivedY = static_cast<int16_t>(PlayerY - 3);
  EXPECT_EQ(arrivedY, 2016 + 35);
  EXPECT_EQ(PlayerX, 8 + 3);
  backend.ButtonAt(backend.Now(), 0, false);
  ExplorationPass();

  EXPECT_TRUE(wandered);
  EXPECT_FALSE(dir.Exists("collide.txt")) << dir.Read("collide.txt");
  EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
}

}  // namespace
}  // namespace kel::test
