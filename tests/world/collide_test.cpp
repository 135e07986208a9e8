// The pixel collision test: blocking by the shape of the pictures, the
// layer ranges, animated tiles, solid objects, the map's edges and failures.
#include "world/collide.h"

#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

using Collision = ActorWorld;

constexpr int kPillar = 5;  // blocking; opaque only in columns 10..21 of its cell
constexpr int kDot = 6;     // blocking; one opaque pixel
constexpr int kRoof = 7;    // not blocking; opaque
constexpr int kWall = 8;    // blocking; opaque

bool Blocked(int16_t X, int16_t Y, int16_t a = 1, int16_t b = 2) {
  ActorWorld::CameraOn(X, Y);
  return Collide(X, Y, a, b) != 0;
}

TEST_F(Collision, ATileBlocksWithTheShapeOfItsPicture) {
  PaintCell(*TileSheet[0], kPillar, [](int x, int) { return x >= 10 && x <= 21 ? 9 : 0; });
  PaintCell(*TileSheet[0], kWall, [](int, int) { return 8; });
  SetBlocking({kPillar, kWall});
  // Map cell (41, 41) covers world 1280..1311 on both axes; its opaque
  // column is x 1290..1301. The hitbox spans X + 9 .. X + 22.
  PutTile(41, 41, 1, 1, kPillar);
  const struct {
    int16_t x;
    bool blocked;
  } cases[] = {
      {1267, false}, {1268, true},   // the hitbox's right edge reaches x 1290
      {1292, true},  {1293, false},  // its left edge leaves x 1301
      {1260, false},                 // a whole-cell obstacle would block here
  };
  for (auto c : cases) EXPECT_EQ(Blocked(c.x, 1280), c.blocked) << c.x;
  // An opaque tile blocks wherever it meets the outline.
  PutTile(41, 41, 1, 1, kWall);
  EXPECT_TRUE(Blocked(1260, 1280));
  EXPECT_FALSE(Blocked(1257, 1280));
  EXPECT_TRUE(Blocked(1258, 1280));
  EXPECT_FALSE(dir.Exists("collide.txt"));
}

TEST_F(Collision, OnlyTheOutlineIsReadUpToItsLastColumnAndRow) {
  SetBlocking({kDot});
  PutTile(41, 41, 1, 1, kDot);
  // The pixel sits at world (1280 + px, 1280 + py); the party at (X, 1280)
  // has its outline at columns X + 9 and X + 22, rows 1280 and 1311.
  const struct {
    int px, py;
    int16_t x;
    bool blocked;
  } cases[] = {
      {16, 16, 1280, false},  // inside the hitbox: not on the outline
      {9, 16, 1280, true},    // left column (sample column 0)
      {22, 16, 1280, true},   // right column (sample column 13)
      {16, 0, 1280, true},    // top row (sample row 0)
      {16, 31, 1280, true},   // bottom row (sample row 31)
      {23, 16, 1280, false},  // just outside
  };
  for (auto c : cases) {
    PaintCell(*TileSheet[0], kDot, [&](int x, int y) { return x == c.px && y == c.py ? 4 : 0; });
    EXPECT_EQ(Blocked(c.x, 1280), c.blocked) << c.px << "," << c.py;
  }
}

TEST_F(Collision, LayerRangesAndTheRoofLayer) {
  PaintCell(*TileSheet[0], kRoof, [](int, int) { return 3; });
  PaintCell(*TileSheet[0], kWall, [](int, int) { return 8; });
  SetBlocking({kWall});
  // A flag-0 tile on layer 3 counts for the roof test, not for walking.
  PutTile(41, 41, 3, 1, kRoof);
  EXPECT_FALSE(Blocked(1280, 1280, 1, 2));
  EXPECT_TRUE(Blocked(1280, 1280, 3, 3));
  EXPECT_FALSE(Blocked(1280, 1360, 3, 3));  // the roof two cells away
  // Blocking tiles on layers 0 and 3 never count for walking; on 1 and 2 they do.
  MapTiles.Clear();
  PutTile(41, 41, 0, 2, kWall);
  EXPECT_FALSE(Blocked(1280, 1280));
  PutTile(41, 41, 2, 2, kWall);
  EXPECT_TRUE(Blocked(1280, 1280));
  // A non-blocking tile on layer 1 is passed through.
  MapTiles.Clear();
  PutTile(41, 41, 1, 3, kRoof);
  EXPECT_FALSE(Blocked(1280, 1280));
}

TEST_F(Collision, AnimatedTilesBlockByTheirOwnNumberWithTheFramesPicture) {
  // Tile 2001 (sheet 7) blocks; its four frames 2001..2004 are its pictures.
  platform::Surface& sheet7 = *TileSheet[6];
  PaintCell(sheet7, 2001 - 1800, [](int, int) { return 0; });   // frame 0: empty
  PaintCell(sheet7, 2003 - 1800, [](int, int) { return 80; });  // frame 2: opaque
  SetBlocking({2001});
  PutTile(41, 41, 1, 200, 2001);
  AnimFrame = 0;
  EXPECT_FALSE(Blocked(1280, 1280));
  AnimFrame = 2;
  EXPECT_TRUE(Blocked(1280, 1280));
  // The flag of the frame shown does not count: 2003 flagged, 2001 not.
  Tiles(2001).Flag = 0;
  Tiles(2003).Flag = -1;
  EXPECT_FALSE(Blocked(1280, 1280));
}

TEST_F(Collision, SolidActiveObjectsWithin64Pixels) {
  PaintCell(*ObjSheet[0], 3, [](int, int) { return 6; });
  OBJMax = 0;
  Objects(0) = MapObject{1290, 1280, 1, 3, 1, 0};
  EXPECT_TRUE(Blocked(1280, 1280));
  Objects(0).Solid = 0;
  EXPECT_FALSE(Blocked(1280, 1280));
  Objects(0).Solid = 1;
  Objects(0).Active = 0;
  EXPECT_FALSE(Blocked(1280, 1280));
  // Distance is judged before the picture: an object whose picture cannot
  // be drawn fails the test (blocked) within 64 pixels and is passed over
  // from 64 pixels on, on either axis.
  Objects(0) = MapObject{1280 + 63, 1280, 1, 600, 1, 0};
  EXPECT_TRUE(Blocked(1280, 1280));
  for (auto [dx, dy] : {std::pair{64, 0}, {-64, 0}, {0, 64}, {0, -64}}) {
    Objects(0) =
        MapObject{static_cast<int16_t>(1280 + dx), static_cast<int16_t>(1280 + dy), 1, 600, 1, 0};
    EXPECT_FALSE(Blocked(1280, 1280)) << dx << "," << dy;
  }
}

TEST_F(Collision, TheMapsEdgesAndCameraAtZero) {
  PaintCell(*TileSheet[0], kWall, [](int, int) { return 8; });
  PaintCell(*TileSheet[0], kRoof, [](int, int) { return 3; });
  SetBlocking({kWall});
  // Near the west and north edges the camera stands at 0 and the cells of
  // column and row 0 lie partly off the work surface: they cannot reach the
  // hitbox, so they neither block nor put the party under a roof.
  for (int i = 0; i < 96; ++i) {
    PutTile(0, i, 1, 1, kWall);
    PutTile(i, 0, 1, 1, kWall);
    PutTile(0, i, 3, 2, kRoof);
    PutTile(i, 0, 3, 2, kRoof);
  }
  CamX = CamY = 0;
  for (auto [x, y] : {std::pair<int16_t, int16_t>{8, 1000}, {1000, 8}, {0, 0}, {31, 31}}) {
    CamX = static_cast<int16_t>(x < 256 ? 0 : x - 256);
    CamY = static_cast<int16_t>(y < 176 ? 0 : y - 176);
    EXPECT_EQ(Collide(x, y, 1, 2), 0) << x << "," << y;
    EXPECT_EQ(Collide(x, y, 3, 3), 0) << x << "," << y;
  }
  EXPECT_FALSE(dir.Exists("collide.txt"));
  // A tile of cell 1 still blocks there.
  PutTile(1, 32, 1, 1, kWall);  // world x 0..31, y 992..1023
  CamX = 0;
  CamY = 1000 - 176;
  EXPECT_EQ(Collide(8, 1000, 1, 2), -1);
  // The far edges: cells from 96 on are skipped without failure.
  MapTiles.Clear();
  EXPECT_FALSE(Blocked(3020, 3020));
  EXPECT_FALSE(Blocked(-40, 1000));
  EXPECT_FALSE(dir.Exists("collide.txt"));
}

TEST_F(Collision, FailuresBlockAndRewriteTheNoteNotTheErrorLog) {
  // A tile number beyond the table.
  PutTile(41, 41, 1, 1, 3001);
  EXPECT_TRUE(Blocked(1280, 1280));
  EXPECT_EQ(dir.Read("collide.txt"), "9\r\nSubscript out of range\r\n");
  // The camera far from the party: the sample lies off the work surface.
  MapTiles.Clear();
  CamX = CamY = 0;
  EXPECT_EQ(Collide(1280, 1280, 1, 2), -1);
  EXPECT_EQ(dir.Read("collide.txt"), "-2005532522\r\nInvalid rectangle\r\n");
  // No work surface.
  CollideScreen.reset();
  EXPECT_TRUE(Blocked(1280, 1280));
  EXPECT_EQ(dir.Read("collide.txt").substr(0, 4), "91\r\n");
  EXPECT_FALSE(dir.Exists("errors.log"));
}

}  // namespace
}  // namespace kel::test
