// Cut scenes on a small world: the camera glide's frames and passes, walks,
// the commands that change the view, the wait for Space, the steps around
// a scene and the scene's ends.
#include "world/cut_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/files/guard.h"
#include "scene_fixture.h"
#include "world/cut_moves.h"
#include "world/cut_render.h"
#include "world/cut_scene_run.h"
#include "world/cutscene_state.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

constexpr int kSpace = 57;

class CutSceneTest : public SceneWorld {
 protected:
  // Runs the commands of `text` (no header) on a fresh scene state.
  SceneState Run(const std::string& text) {
    SceneState s;
    ScriptReader in(text + ",*");
    RunSceneCommands(in, s);
    return s;
  }
};

TEST(CutMoves, AStepEndsOnTheTargetAndNeverOverflows) {
  struct Case {
    int16_t pos, target, step, want;
  } cases[] = {
      {0, 10, 3, 3},
      {9, 10, 3, 10},
      {10, 10, 3, 10},
      {20, 10, 3, 17},
      {11, 10, 50, 10},
      {0, 10, 0, 1},
      {0, -10, -5, -1},
      {32760, 32767, 100, 32767},
      {-32760, -32768, 100, -32768},
      {-32768, 32767, 32767, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pos << " -> " << c.target << " by " << c.step);
    EXPECT_EQ(StepToward(c.pos, c.target, c.step), c.want);
  }
}

TEST(CutMoves, GlideCountsKeepTheFractionOnXAndRoundYHalfToEven) {
  EXPECT_DOUBLE_EQ(GlideCountX(0, 100, GlideRate(4, 2)), 12.5);
  EXPECT_DOUBLE_EQ(GlideCountY(0, 100, GlideRate(4, 2)), 12);
  EXPECT_DOUBLE_EQ(GlideCountY(0, 20, GlideRate(1, 8)), 2);  // 2.5 -> 2
  EXPECT_DOUBLE_EQ(GlideCountY(0, 28, GlideRate(1, 8)), 4);  // 3.5 -> 4
  EXPECT_DOUBLE_EQ(GlideCountX(-32768, 32767, GlideRate(1, 1)), 65535);
  // A rate below 1 counts as 1, so no glide runs for an unbounded time.
  EXPECT_DOUBLE_EQ(GlideRate(0.001, 2), 1);
  EXPECT_DOUBLE_EQ(GlideRate(-3, 2), 1);
  EXPECT_DOUBLE_EQ(GlideRate(0, 2), 0);
  EXPECT_THROW(GlideCountX(0, 10, 0), KelError);
}

// Command 2 then 10 on a fresh scene: the drawn frames inside command 10
// (the longer axis decides), its passes, and the scene's flips with the
// command's closing frame and the frame after it.
TEST_F(CutSceneTest, GlideFramesAndPassesAtEachGameSpeed) {
  struct Case {
    int16_t speed;
    int x, y, glideSpeed;
    int frames;  // drawn inside command 10
  } cases[] = {
      {2, 100, 0, 4, 14},    // x 12.5: down past 0 to -1.5
      {2, 100, 100, 4, 14},  // y 12 needs only 13
      {2, 0, 100, 4, 13},    // y 12: down to -1
      {1, 100, 0, 5, 21},    // x 20
      {8, 0, 20, 1, 3},      // y 2.5 rounds to 2
      {3, 10, 0, 1, 5},      // x 3.33
      {2, 0, 0, 4, 1},       // nothing to glide: one frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "GameSpeed " << c.speed << " to " << c.x << "," << c.y
                                      << " speed " << c.glideSpeed);
    GameSpeed = c.speed;
    SceneState s;
    ScriptReader in("2," + std::to_string(c.x) + "," + std::to_string(c.y) + "," +
                    std::to_string(c.glideSpeed) + ",*");
    RunSceneCommands(in, s);
    const int64_t before = backend.Flips();
    const int64_t passes = RunWalksAndGlide(s);
    // The first frame comes when the counter, 0 in a fresh scene, reaches
    // GameSpeed; then one every GameSpeed passes.
    EXPECT_EQ(passes, (c.speed + 1) + int64_t{c.frames - 1} * c.speed);
    EXPECT_EQ(backend.Flips() - before, c.frames + 1);  // and the closing frame
    EXPECT_EQ(s.aimX, c.x);
    EXPECT_EQ(s.aimY, c.y);
    EXPECT_EQ(s.camStep, c.speed * c.glideSpeed);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(CutSceneTest, FirstCommandTenWithNothingToDoDrawsThreeFrames) {
  Scenes("*,1,10,*\r\n");
  const int64_t before = backend.Flips();
  CutScene(1);
  EXPECT_EQ(backend.Flips() - before, 3);
  EXPECT_EQ(Log(), "");
}

TEST_F(CutSceneTest, WalksEndOnTheirTargetsAxisByAxis) {
  GameSpeed = 2;
  // Actor 0 walks diagonally 10 east and 4 south, 3 a move; actor 1 walks
  // north with a step larger than its way; actor 2 has step 0 (taken as 1).
  SceneState s =
      Run("3,0,49,0,0,5,0,6,10,4,3,3,1,65,100,100,5,1,8,100,90,50,3,2,81,0,0,5,2,2,0,5,0,10");
  for (int a = 0; a < 3; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(s.actors(a).X, s.actors(a).TargetX);
    EXPECT_EQ(s.actors(a).Y, s.actors(a).TargetY);
    EXPECT_EQ(s.actors(a).Frame, 0);  // stood still in the last pass
  }
  EXPECT_EQ(s.actors(0).X, 10);
  EXPECT_EQ(s.actors(0).Y, 4);
  EXPECT_EQ(s.actors(0).Facing, 4);
  EXPECT_EQ(s.actors(1).Y, 90);
  EXPECT_EQ(s.actors(1).Facing, 8);
  EXPECT_EQ(s.actors(2).Y, 5);
  EXPECT_EQ(s.actors(2).Facing, 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(CutSceneTest, WalkPassesAndTheActorsPlacedWithStepOne) {
  GameSpeed = 2;
  SceneState s = Run("3,4,49,0,0,5,4,2,10,4,3");
  EXPECT_EQ(s.actors(4).Step, 3);
  EXPECT_EQ(s.passes, 1);  // the frame after command 5
  // x needs 4 moves (3, 6, 9, 10), y 2 (3, 4); the fifth pass moves nothing
  // and both glide counts are below -1 after two drawn frames.
  EXPECT_EQ(RunWalksAndGlide(s), 5);
  SceneState placed = Run("3,19,33,64,96");
  const CutActor want{33, 0, 64, 96, 0, 64, 96, 1};
  EXPECT_EQ(placed.actors(19), want);
  // Removing and turning draw nothing; a bad actor number changes nothing.
  const int64_t before = backend.Flips();
  SceneState t = Run("3,1,17,0,0,6,1,4,4,1,6,20,8,3,-1,5,5,5");
  EXPECT_EQ(backend.Flips(), before);
  EXPECT_EQ(t.actors(1).Sprite, 0);
  EXPECT_EQ(t.actors(1).Facing, 12);
  EXPECT_EQ(t.actors(19), CutActor{});
  EXPECT_NE(Log().find("CutScene,  9, "), std::string::npos);
}

TEST_F(CutSceneTest, EveryCommandThatDrawsDrawsOneFrame) {
  struct Case {
    const char* commands;
    int flips;
  } cases[] = {
      {"7", 1},
      {"11", 1},
      {"13", 1},
      {"14,0", 1},
      {"9,500,500", 1},
      {"0,6", 1},
      {"5,0,2,0,0,1", 1},
      {"99", 1},
      {"2,1,1,1", 0},
      {"3,0,1,0,0", 0},
      {"4,0", 0},
      {"6,0,2", 0},
      {"7,7,3,0,1,0,0,7", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    const int64_t before = backend.Flips();
    Run(c.commands);
    EXPECT_EQ(backend.Flips() - before, c.flips);
    QuitFlag = 0;
    TopLayer = 3;
  }
}

TEST_F(CutSceneTest, RoofTwiceLeavesTopLayerAndTheSceneRestoresIt) {
  Scenes("*,1,11,11,*,2,11,*\r\n");
  for (int16_t before : {int16_t{2}, int16_t{3}}) {
    for (int16_t scene : {int16_t{1}, int16_t{2}}) {
      TopLayer = before;
      std::vector<int16_t> during;
      backend.OnFrame([&](const platform::FrameRecord&, const platform::Surface&, const Palette&) {
        during.push_back(TopLayer);
      });
      CutScene(scene);
      EXPECT_EQ(TopLayer, before);
      ASSERT_FALSE(during.empty());
      // The scene starts with 3; one command 11 hides the roof.
      EXPECT_EQ(during.back(), scene == 1 ? 3 : 2);
    }
  }
  backend.OnFrame(nullptr);
}

TEST_F(CutSceneTest, CommandZeroShowsAnotherMapButMapNoAndThePartyStay) {
  NPCs(0).X = 4242;  // a change in memory: stored at the start, back at the end
  Scenes("*,3,0,1,7,*\r\n");
  std::vector<int16_t> shown;
  backend.OnFrame([&](const platform::FrameRecord&, const platform::Surface&, const Palette&) {
    shown.push_back(NPCsOfMap);
  });
  CutScene(3);
  backend.OnFrame(nullptr);
  EXPECT_EQ(shown, (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(MapNo, 5);
  EXPECT_EQ(PlayerX, 1500);
  EXPECT_EQ(PlayerY, 1600);
  EXPECT_EQ(NPCsOfMap, 5);
  EXPECT_EQ(ObjectsOfMap, 5);
  EXPECT_EQ(NPCs(0).X, 4242);
  EXPECT_EQ(MapTiles(0, 0, 0), 5 % 3 + 1);
  EXPECT_EQ(Log(), "");
}

TEST_F(CutSceneTest, AMapOperandOutside1To500IsToldOnceAndThePartysMapStaysShown) {
  for (const char* op : {"0", "501", "-2", "0.4", "32767"}) {
    SCOPED_TRACE(op);
    Scenes(std::string("*,3,0,") + op + ",7,*\r\n");
    std::vector<int16_t> shown;
    backend.OnFrame([&](const platform::FrameRecord&, const platform::Surface&, const Palette&) {
      shown.push_back(NPCsOfMap);
    });
    InitErrorLog();
    CutScene(3);
    backend.OnFrame(nullptr);
    EXPECT_EQ(shown, (std::vector<int16_t>{5, 5}));
    EXPECT_EQ(MapTiles(0, 0, 0), 5 % 3 + 1);
    EXPECT_EQ(Log(), "Initialized error log.\r\nCutScene,  9, Subscript out of range\r\n");
  }
}

// After 24.8 days the clock passes 2^31 ms; the animated tiles still step
// once per 100 ms, not on every frame.
TEST_F(CutSceneTest, AnimatedTilesStepEvery100MsPastTwoToTheThirtyOneMilliseconds) {
  platform::HeadlessOptions o;
  o.budgetMs = int64_t{1} << 40;
  platform::HeadlessBackend longRun(o);
  DirectXDone();
  platform::SetBackend(&longRun);
  DirectXInit();
  longRun.Advance((int64_t{1} << 31) - 60);
  LastAnimTick = platform::TickCount();
  AnimFrame = 0;
  longRun.Advance(200);
  SceneState s;
  std::vector<int16_t> frames;
  for (int n = 0; n < 3; ++n) {
    CutRender(s.actors, false);
    frames.push_back(AnimFrame);
  }
  longRun.Advance(100);
  CutRender(s.actors, false);
  frames.push_back(AnimFrame);
  EXPECT_EQ(frames, (std::vector<int16_t>{1, 1, 1, 2}));
  EXPECT_GT(LastAnimTick, int64_t{1} << 31);
  DirectXDone();
  platform::SetBackend(&backend);
  DirectXInit();
}

TEST_F(CutSceneTest, TheWaitTakesOnlySpaceOrALeftClick) {
  struct Case {
    const char* what;
    std::function<void(platform::HeadlessBackend&, int64_t)> input;
    int64_t endsAfter;  // the wait returns no sooner than this many ms after the start
  } cases[] = {
      {"right click, other keys, then Space",
       [](platform::HeadlessBackend& b, int64_t t) {
         b.ClickAt(t + 100, 1, 50);
         b.KeyPressAt(t + 300, 30, 50);
         b.KeyPressAt(t + 500, 28, 50);
         b.KeyPressAt(t + 900, kSpace, 200);
       },
       1100},
      {"a left click", [](platform::HeadlessBackend& b, int64_t t) { b.ClickAt(t + 400, 0, 100); },
       500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t start = backend.Now();
    c.input(backend, start);
    Run("8");
    EXPECT_GE(backend.Now(), start + c.endsAfter);
    EXPECT_LT(backend.Now(), start + c.endsAfter + 200);
  }
}

TEST_F(CutSceneTest, ASpaceHeldBeforeTheWaitEndsItAtOnceThenWaitsForTheRelease) {
  const int64_t start = backend.Now();
  backend.KeyDownAt(start, kSpace);
  backend.KeyUpAt(start + 700, kSpace);
  backend.Advance(1);
  const int64_t before = backend.Flips();
  Run("8");
  // One frame in the wait, the one after the command; nothing more.
  EXPECT_EQ(backend.Flips() - before, 2);
  EXPECT_GE(backend.Now(), start + 700);
}

TEST_F(CutSceneTest, AMissingSceneStoresTheMapAndRestoresTopLayer) {
  Scenes("*,1,7,*,2,11,7,*\r\n");
  NPCs(0).Y = 777;
  for (int16_t missing : {int16_t{3}, int16_t{0}, int16_t{-1}}) {
    TopLayer = 2;
    const int64_t before = backend.Flips();
    CutScene(missing);
    EXPECT_EQ(TopLayer, 2);
    EXPECT_EQ(backend.Flips(), before);
  }
  // The map was stored: a fresh load from the working folder has the change.
  NPCs(0).Y = 0;
  MapLoad(5);
  EXPECT_EQ(NPCs(0).Y, 777);
  // No file at all is a missing scene too, logged.
  std::filesystem::remove(dir.path() / "data" / "cutscr.dat");
  TopLayer = 2;
  CutScene(1);
  EXPECT_EQ(TopLayer, 2);
  EXPECT_NE(Log().find("CutScene,  53, "), std::string::npos);
}

TEST_F(CutSceneTest, TheEndOfTheFileEndsTheSceneWithThePartysMapBack) {
  const char* cases[] = {
      "*,1,0,1,7",        // no closing "*" after another map was shown
      "*,1,0,1,5,0,2,1",  // ends inside a command's operands
      "*,2,0,1,*,1",      // the scene's header is the last thing in the file
      "*,2,0,1,*",        // the end while searching
      "",
  };
  for (const char* file : cases) {
    SCOPED_TRACE(file);
    Scenes(file);
    TopLayer = 2;
    CutScene(1);
    EXPECT_EQ(NPCsOfMap, 5);
    EXPECT_EQ(ObjectsOfMap, 5);
    EXPECT_EQ(MapTiles(0, 0, 0), 5 % 3 + 1);
    EXPECT_EQ(TopLayer, 2);
  }
}

TEST_F(CutSceneTest, TextsShowOverTheMovingSceneWithTheNames) {
  Party(0).Name = "Zuziv";
  Scenes("*,4,2,300,0,2,7,1,\"Look, @!\",*\r\n");
  backend.KeyPressAt(backend.Now() + 500, kSpace, 100);
  CutScene(4);
  EXPECT_TRUE(backend.AnyTextContains("Look, Zuziv!"));
  // The frame after command 7 aimed the camera at x 29 and moved it 4; the
  // rest of the glide went on under the box.
  EXPECT_EQ(CamX, 29);
  EXPECT_EQ(Log(), "");
}

TEST_F(CutSceneTest, ActorsAreDrawnFromTheirFrameOnlyInsideTheView) {
  // Character cell 20 + facing 4 + frame 0 - 1 = cell 23 painted colour 9.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) CharSheet[0]->Set(32 * 3 + x, 32 + y, 9);
  CamX = CamY = 0;
  SceneState s = Run("3,0,20,64,32,6,0,6,3,1,20,2000,2000,7");
  const platform::Surface& f = *backend.LastFrame();
  EXPECT_EQ(f.At(48 + 64 + 5, 48 + 32 + 5), 9);
  int nines = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) nines += f.At(x, y) == 9;
  EXPECT_EQ(nines, 32 * 32);  // actor 1 is far outside the view
  (void)s;
}

}  // namespace
}  // namespace kel::test
