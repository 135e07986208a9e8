// NPC wandering with a scripted random source, and the right-click hit
// tests on NPCs and objects.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "actor_fixture.h"
#include "world/collide.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

class Wander : public ActorWorld {
 protected:
  // The random source hands out these draws in turn and counts what it gave.
  void Script(std::initializer_list<float> draws) {
    queue.assign(draws);
    given = 0;
    SetRandomSource([this] {
      ++given;
      if (queue.empty()) return 0.99f;  // no further steps
      float v = queue.front();
      queue.pop_front();
      return v;
    });
  }
  static NPC Walker(int16_t x, int16_t y) {
    NPC n;
    n.X = x;
    n.Y = y;
    n.Moves = 1;
    n.Active = 1;
    n.MinX = 0;
    n.MaxX = 3040;
    n.MinY = 0;
    n.MaxY = 3040;
    return n;
  }
  std::deque<float> queue;
  int given = 0;
};

// The draw that picks direction d after a 2 % hit.
float Dir(int d) { return (d + 0.5f) / 4; }

TEST_F(Wander, AStepStartsOnA2PercentDrawAndTakes33Ticks) {
  NPCMax = 0;
  NPCs(0) = Walker(1024, 1024);
  Script({0.02f});  // r = 2: no step, no direction drawn
  NPCLogic();
  EXPECT_EQ(given, 1);
  EXPECT_EQ(NPCs(0).StepLeft, 0);
  Script({0.019f, Dir(1)});  // r = 1: east
  NPCLogic();
  EXPECT_EQ(given, 2);
  EXPECT_EQ(NPCs(0).StepLeft, 32);
  EXPECT_EQ(NPCs(0).X, 1024);  // no move in the tick that starts the step
  EXPECT_EQ(NPCs(0).Facing, 4);
  for (int tick = 2; tick <= 33; ++tick) NPCLogic();
  EXPECT_EQ(NPCs(0).X, 1056);
  EXPECT_EQ(NPCs(0).Y, 1024);
  EXPECT_EQ(NPCs(0).StepLeft, 0);
  EXPECT_EQ(given, 2);  // no draws in mid-step
  // Each direction's step and facing.
  const struct {
    int d;
    int16_t dx, dy, facing;
  } ways[] = {{0, 0, -32, 8}, {1, 32, 0, 4}, {2, 0, 32, 0}, {3, -32, 0, 12}};
  for (auto w : ways) {
    NPCs(0) = Walker(1024, 1024);
    Script({0.0f, Dir(w.d)});
    for (int tick = 1; tick <= 33; ++tick) NPCLogic();
    EXPECT_EQ(NPCs(0).X - 1024, w.dx) << w.d;
    EXPECT_EQ(NPCs(0).Y - 1024, w.dy) << w.d;
    EXPECT_EQ(NPCs(0).Facing, w.facing) << w.d;
  }
}

TEST_F(Wander, LimitsEdgesAndBlockingTilesRefuseAndEndTheTick) {
  SetBlocking({9});
  NPCMax = 0;
  // From (1024, 1024): gx = gy = 32; the cells entered are (33, 32) north,
  // (34, 33) east, (33, 34) south, (32, 33) west.
  const struct {
    const char* what;
    int d;
    int16_t x, y, minX, maxX, minY, maxY;
    int cellX, cellY, layer;  // a blocking tile there (layer -1: none)
    bool refused;
  } cases[] = {
      {"north limit", 0, 1024, 1024, 0, 3040, 1024, 3040, 0, 0, -1, true},
      {"north edge", 0, 1024, 0, 0, 3040, -64, 3040, 0, 0, -1, true},
      {"east limit", 1, 1024, 1024, 0, 1024, 0, 3040, 0, 0, -1, true},
      {"east edge", 1, 3040, 1024, 0, 4000, 0, 3040, 0, 0, -1, true},
      {"south limit", 2, 1024, 1024, 0, 3040, 0, 1024, 0, 0, -1, true},
      {"south edge", 2, 1024, 3040, 0, 3040, 0, 4000, 0, 0, -1, true},
      {"west limit", 3, 1024, 1024, 1024, 3040, 0, 3040, 0, 0, -1, true},
      {"west edge", 3, 0, 1024, -64, 3040, 0, 3040, 0, 0, -1, true},
      {"on the west limit, east is free", 1, 1024, 1024, 1024, 3040, 0, 3040, 0, 0, -1, false},
      {"beyond a limit is not held", 1, 1056, 1024, 0, 1024, 0, 3040, 0, 0, -1, false},
      {"north cell blocked on layer 1", 0, 1024, 1024, 0, 3040, 0, 3040, 33, 32, 1, true},
      {"east cell blocked on layer 2", 1, 1024, 1024, 0, 3040, 0, 3040, 34, 33, 2, true},
      {"south cell: layer 0 does not count", 2, 1024, 1024, 0, 3040, 0, 3040, 33, 34, 0, false},
      {"west cell: layer 3 does not count", 3, 1024, 1024, 0, 3040, 0, 3040, 32, 33, 3, false},
      {"another cell does not count", 1, 1024, 1024, 0, 3040, 0, 3040, 33, 34, 1, false},
      {"east of the last column: cell 96", 1, 3008, 1024, 0, 3040, 0, 3040, 0, 0, -1, true},
      {"south of the last row: cell 96", 2, 1024, 3008, 0, 3040, 0, 3040, 0, 0, -1, true},
  };
  for (const auto& c : cases) {
    MapTiles.Clear();
    if (c.layer >= 0) PutTile(c.cellX, c.cellY, c.layer, 1, 9);
    NPC n = Walker(c.x, c.y);
    n.MinX = c.minX;
    n.MaxX = c.maxX;
    n.MinY = c.minY;
    n.MaxY = c.maxY;
    NPCs(0) = n;
    Script({0.0f, Dir(c.d), 0.0f, Dir((c.d + 1) % 4)});
    NPCLogic();
    EXPECT_EQ(NPCs(0).StepLeft, c.refused ? 0 : 32) << c.what;
    EXPECT_EQ(given, 2) << c.what;  // a refusal tries no other direction
    constexpr std::array<int, 4> kFacing{8, 4, 0, 12};
    EXPECT_EQ(NPCs(0).Facing, c.refused ? 0 : kFacing[static_cast<size_t>(c.d)]) << c.what;
  }
  EXPECT_FALSE(dir.Exists("errors.log")) << Log();
  // A refused direction is tried again in a later tick with a new draw.
  MapTiles.Clear();
  NPCs(0) = Walker(1024, 1024);
  NPCs(0).MinX = 1024;
  Script({0.0f, Dir(3), 0.5f, 0.0f, Dir(1)});
  NPCLogic();
  NPCLogic();
  EXPECT_EQ(NPCs(0).StepLeft, 0);
  NPCLogic();
  EXPECT_EQ(NPCs(0).StepLeft, 32);
  EXPECT_EQ(NPCs(0).StepX, 1);
}

TEST_F(Wander, StillNPCsAndRemovedOnesNeverMoveEvenInMidStep) {
  NPCMax = 2;
  for (int i = 0; i <= 2; ++i) {
    NPCs(i) = Walker(512, 512);
    NPCs(i).StepLeft = 10;
    NPCs(i).StepX = 1;
  }
  NPCs(0).Moves = 0;
  NPCs(1).Active = 2;
  Script({});
  NPCLogic();
  EXPECT_EQ(NPCs(0).X, 512);
  EXPECT_EQ(NPCs(1).X, 512);
  EXPECT_EQ(NPCs(2).X, 513);
  EXPECT_EQ(NPCs(2).StepLeft, 9);
  EXPECT_EQ(given, 0);
}

TEST_F(Wander, ReturnNPCFindsTheLowestIndexAndStopsAtTheBoxEdges) {
  CamX = 1000;
  CamY = 2000;
  NPCMax = 2;
  NPCs(0) = Walker(1100, 2100);  // screen box 148..179 x 148..179
  NPCs(0).Active = 0;            // removed: never hit
  NPCs(1) = Walker(1110, 2110);  // screen 158..189
  NPCs(2) = Walker(1100, 2100);  // screen 148..179, overlaps 1
  const struct {
    int16_t sx, sy, want;
  } cases[] = {
      {160, 160, 1},                                  // both 1 and 2: the lower index
      {150, 150, 2},                                  // only 2 (0 removed)
      {148, 148, 2}, {147, 150, -1}, {150, 147, -1},  // left and top edges hold
      {189, 189, 1}, {190, 170, -1}, {170, 190, -1},  // right and bottom edges (left + 32) do not
  };
  for (auto c : cases) EXPECT_EQ(ReturnNPC(c.sx, c.sy), c.want) << c.sx << "," << c.sy;
  NPCMax = -1;
  EXPECT_EQ(ReturnNPC(160, 160), -1);
}

TEST_F(Wander, ReturnObjectNeedsThePartyWithin64Pixels) {
  CamX = 1000;
  CamY = 2000;
  PlayerX = 1100;
  PlayerY = 2100;
  EXPECT_EQ(ReturnObject(160, 160), -1);  // no objects
  OBJMax = 2;
  // The screen point (214, 110) is world (1166, 2062): all three boxes hold it.
  Objects(0) = MapObject{1100 + 64, 2100 - 40, 1, 0, 0, 0};  // 64 from the party on x: passed over
  Objects(1) = MapObject{1100 + 64, 2100 - 64, 1, 0, 1, 0};  // 64 on both axes
  Objects(2) = MapObject{1100 + 40, 2100 - 40, 1, 0, 0, 1};  // within reach
  const struct {
    int16_t sx, sy, want;
  } cases[] = {
      {214, 110, 2}, {188, 110, 2},  {187, 110, -1},  // object 2's left edge
      {190, 139, 2}, {190, 140, -1},                  // its bottom edge (top + 32) does not hold
      {230, 90, -1},                                  // object 1's box only: too far
  };
  for (auto c : cases) EXPECT_EQ(ReturnObject(c.sx, c.sy), c.want) << c.sx << "," << c.sy;
  Objects(0).X = 1100 + 63;  // now within reach: the first match wins
  EXPECT_EQ(ReturnObject(214, 110), 0);
  Objects(2).Active = 0;
  EXPECT_EQ(ReturnObject(188, 110), -1);
}

}  // namespace
}  // namespace kel::test
