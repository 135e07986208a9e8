// Drawing of objects, the party leader and the NPCs: the visibility
// bounds, the Tab outline, the walking phase and the NPCs' frames.
#include "world/actors.h"

#include <gtest/gtest.h>

#include <vector>

#include "actor_fixture.h"
#include "world/actors_state.h"
#include "world/collide.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

class Actors : public ActorWorld {
 protected:
  void SetUp() override {
    ActorWorld::SetUp();
    // Every picture cell n is filled with colour 1 + n % 250: the colour
    // drawn tells which frame it was.
    for (int s = 0; s < 4; ++s)
      for (int c = 0; c < 300; ++c) {
        int n = 300 * s + c;
        PaintCell(*CharSheet[static_cast<size_t>(s)], c,
                  [n](int, int) { return static_cast<uint8_t>(1 + n % 250); });
      }
    for (int c = 0; c < 300; ++c)
      PaintCell(*ObjSheet[0], c, [c](int, int) { return static_cast<uint8_t>(1 + c % 250); });
    BackBuffer->BltColorFill(BackBuffer->Bounds(), 0);
  }
  // The frame drawn with its top-left at screen (sx, sy), -1 for none.
  static int FrameAt(int32_t sx, int32_t sy) {
    if (sx < 0 || sy < 0 || sx >= 640 || sy >= 480) return -1;
    uint8_t v = BackBuffer->At(sx, sy);
    return v == 0 ? -1 : v - 1;
  }
  static void Clear() { BackBuffer->BltColorFill(BackBuffer->Bounds(), 0); }
};

TEST_F(Actors, ObjectsAreDrawnWithin32PixelsOutsideTheViewAndUpToItsLastPixel) {
  CamX = 1000;
  CamY = 2000;
  const struct {
    int16_t dx, dy;
    bool drawn;
  } cases[] = {
      {-32, 0, true}, {-33, 0, false}, {543, 0, true}, {544, 0, false},
      {0, -32, true}, {0, -33, false}, {0, 383, true}, {0, 384, false},
  };
  for (auto c : cases) {
    Clear();
    MapObject o{static_cast<int16_t>(CamX + c.dx), static_cast<int16_t>(CamY + c.dy), 1, 7, 0, 0};
    OBJPut(o);
    EXPECT_EQ(FrameAt(48 + c.dx, 48 + c.dy), c.drawn ? 7 : -1) << c.dx << "," << c.dy;
  }
}

TEST_F(Actors, TheLeaderIsDrawnOnlyWhollyInsideTheView) {
  CamX = 1000;
  CamY = 2000;
  const struct {
    int16_t dx, dy;
    bool drawn;
  } cases[] = {
      {0, 0, true},   {-1, 0, false}, {511, 0, true},  {512, 0, false},
      {0, -1, false}, {0, 351, true}, {0, 352, false},
  };
  for (auto c : cases) {
    Clear();
    PlayerPut(21, static_cast<int16_t>(CamX + c.dx), static_cast<int16_t>(CamY + c.dy));
    EXPECT_EQ(FrameAt(48 + c.dx, 48 + c.dy), c.drawn ? 21 : -1) << c.dx << "," << c.dy;
  }
  // Always from the first character sheet, whatever the entry says.
  CharFrames(21).Sheet = 3;
  Clear();
  PlayerPut(21, CamX, CamY);
  EXPECT_EQ(FrameAt(48, 48), 21);
}

TEST_F(Actors, NPCsNearTheMapsEdgesAndTheirFrames) {
  NPC n;
  n.Active = 1;
  n.Base = 401;  // frames on the second sheet: 400 + Facing + Anim
  n.Facing = 12;
  n.Anim = 3;
  const struct {
    int16_t x, y, camX, camY;
    bool drawn;
  } cases[] = {
      {16, 100, 0, 0, true},      {15, 100, 0, 0, false},  // centre's grid square 0
      {100, 16, 0, 0, true},      {100, 15, 0, 0, false},
      {3023, 100, 2528, 0, true}, {3024, 100, 2528, 0, false},  // grid square 95
      {100, 3023, 0, 2720, true}, {100, 3024, 0, 2720, false},
      {600, 100, 0, 0, false},  // beyond the view
  };
  for (auto c : cases) {
    Clear();
    CamX = c.camX;
    CamY = c.camY;
    n.X = c.x;
    n.Y = c.y;
    NPCPut(n);
    EXPECT_EQ(FrameAt(c.x - c.camX + 48, c.y - c.camY + 48), c.drawn ? 415 % 250 : -1)
        << c.x << "," << c.y;
  }
  // A frame beyond the table is a logged failure and draws nothing.
  CamX = CamY = 0;
  n.X = n.Y = 100;
  n.Base = 1184;
  Clear();
  NPCPut(n);
  EXPECT_EQ(FrameAt(148, 148), -1);
  EXPECT_NE(Log().find("NPCPut,  9, Subscript out of range"), std::string::npos);
}

TEST_F(Actors, TabOutlinesObjectsInEntry88AndLeavesTheTextColour) {
  CamX = CamY = 0;
  ShowObjects = -1;
  ObjFrames(9).Sheet = 0;  // an empty picture: outlined all the same
  MapObject o{100, 100, 1, 9, 0, 0};
  OBJPut(o);
  const int sx = 148, sy = 148;
  for (auto [x, y] : {std::pair{sx - 1, sy - 1},
                      {sx + 32, sy - 1},
                      {sx - 1, sy + 32},
                      {sx + 32, sy + 32},
                      {sx + 10, sy - 1}})
    EXPECT_EQ(BackBuffer->At(x, y), 88) << x << "," << y;
  EXPECT_EQ(BackBuffer->At(sx + 33, sy), 0);
  EXPECT_EQ(BackBuffer->At(sx + 10, sy + 10), 0);
  EXPECT_EQ(BackBuffer->ForeColor(), platform::RGBOf(Pal[15]));
  // NoOutline, Tab up, or an object outside the visibility test: no box.
  const struct { int16_t x, noOutline, show; } none[] = {{100, 1, -1}, {100, 0, 0}, {-40, 0, -1}};
  for (auto c : none) {
    Clear();
    ShowObjects = c.show;
    OBJPut(MapObject{c.x, 100, 1, 9, 0, c.noOutline});
    EXPECT_EQ(BackBuffer->At(c.x + 47, 147), 0) << c.x;
    EXPECT_EQ(BackBuffer->At(c.x + 80, 180), 0) << c.x;
  }
  // A picture beyond the table: logged, the outline still drawn.
  Clear();
  ShowObjects = -1;
  OBJPut(MapObject{100, 100, 1, 600, 0, 0});
  EXPECT_EQ(BackBuffer->At(147, 147), 88);
  EXPECT_NE(Log().find("OBJPut,  9, Subscript out of range"), std::string::npos);
}

TEST_F(Actors, TheWalkingStepChangesEvery12FramesAtSpeed1AndEvery4AtSpeed3) {
  CamX = CamY = 0;
  PlayerX = PlayerY = 200;
  CurrentChar = 2;
  PlayerFacing = 4;
  MouseButton = 1;
  for (int speed : {1, 3}) {
    WalkSpeed = static_cast<int16_t>(speed);
    WalkAnim = {};
    std::vector<int> changes;  // drawn frames at which the step changed
    int last = 0;
    for (int f = 1; f <= 50; ++f) {
      Clear();
      ObjectRender();
      int step = FrameAt(248, 248) - (16 + 4);
      ASSERT_GE(step, 0);
      ASSERT_LE(step, 3);
      if (step != last) changes.push_back(f);
      last = step;
    }
    // The phase wraps to 0 only above 15: after 46 frames at speed 1
    // (step 3 lasts while the phase is 12..15), after 16 at speed 3.
    if (speed == 1) {
      EXPECT_EQ(changes, (std::vector<int>{12, 24, 36, 46}));
    }
    if (speed == 3) {
      EXPECT_EQ(changes, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48}));
    }
  }
  // Standing, the phase and the step stay.
  MouseButton = 0;
  WalkSpeed = 3;
  WalkAnim.Thirds = 13;
  ObjectRender();
  EXPECT_EQ(WalkAnim.Thirds, 13);
  EXPECT_EQ(FrameAt(248, 248), 16 + 1 + 4);
}

TEST_F(Actors, ObjectsUnderTheLeaderUnderTheNPCsAndStoppedNPCsKeepTheirFrame) {
  CamX = CamY = 0;
  PlayerX = PlayerY = 200;
  OBJMax = 1;
  Objects(0) = MapObject{200, 200, 1, 5, 0, 0};
  Objects(1) = MapObject{300, 300, 0, 6, 0, 0};  // removed
  NPCMax = 0;
  NPCs(0) = NPC{};  // nothing left from another test (a facing would change the frame)
  NPCs(0).Active = 1;
  NPCs(0).Moves = 1;
  NPCs(0).X = 216;
  NPCs(0).Y = 200;
  NPCs(0).Base = 65;
  NPCs(0).StepLeft = 1;
  NPCs(0).StepX = 1;
  AnimFrame = 2;
  ObjectRender();
  EXPECT_EQ(FrameAt(248, 248), 0);   // the leader over the object
  EXPECT_EQ(FrameAt(264, 248), 66);  // the NPC over the leader, walking: the global frame
  EXPECT_EQ(FrameAt(348, 348), -1);
  EXPECT_EQ(NPCs(0).Anim, 2);
  SetRandomSource([] { return 0.99f; });
  NPCLogic();  // the step ends
  EXPECT_EQ(NPCs(0).StepLeft, 0);
  AnimFrame = 3;
  Clear();
  ObjectRender();
  EXPECT_EQ(NPCs(0).Anim, 2);
  EXPECT_EQ(FrameAt(265, 248), 66);  // keeps its last frame
  // A step that starts shows the global frame from the next drawn frame on.
  NPCs(0).StepLeft = 32;
  Clear();
  ObjectRender();
  EXPECT_EQ(FrameAt(265, 248), 67);
  EXPECT_FALSE(dir.Exists("errors.log")) << Log();
}

}  // namespace
}  // namespace kel::test
