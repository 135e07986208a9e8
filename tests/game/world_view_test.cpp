/*
 * Checks the camera, the list of tile copies, the colour rotation, the frame pacing and the debug
 * lines against worked numbers. The view state lives in globals: a test sets them, calls one step
 * of the view logic, then reads the globals, the returned list or the backend's counters. The
 * fixture resets most of them before each test but not between the rounds of a loop, so the loops
 * set again what their cases depend on. The palette and frame tests call DirectXInit first,
 * because they need a display.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "display/display_state.h"
#include "game/loop_state.h"
#include "view_fixture.h"
#include "world/map_state.h"
#include "world/view_state.h"

namespace kel::test {
namespace {

using WorldView = ViewTest;

// The target is the party's place less (271, 191), held to 0..2464 across and 0..2624 down: 1920
// gives 1649 and 1729, while 3000 - 271 = 2729 is cut to 2464. The steps of 2528 and 3072 exceed
// both ranges, so a single CameraLogic call arrives.
TEST_F(WorldView, CameraLandsOnThePartyWithinItsLimits) {
  // party (x, y) -> camera (x, y) after a jump
  const std::tuple<int16_t, int16_t, int16_t, int16_t> cases[] = {
      {0, 0, 0, 0},     {3000, 3000, 2464, 2624}, {1920, 1920, 1649, 1729}, {271, 191, 0, 0},
      {272, 192, 1, 1}, {2735, 2815, 2464, 2624}, {2734, 2814, 2463, 2623}, {8, 2968, 0, 2624},
  };
  for (auto [px, py, cx, cy] : cases) {
    CamX = 1000;
    CamY = 900;
    PanCamera(px, py, 2528, 3072);
    CameraLogic();
    EXPECT_EQ(CamX, cx) << px;
    EXPECT_EQ(CamY, cy) << py;
    CameraLogic();  // once there, the step shrinks to nothing and the camera stays
    EXPECT_EQ(CamStepX, 0);
    EXPECT_EQ(CamX, cx);
  }
}

TEST_F(WorldView, SmallStepsPanOnePixelAtATimeAndStopOnTheTarget) {
  CamX = 100;
  CamY = 110;
  PanCamera(271 + 103, 191 + 108, 1, 1);  // target (103, 108)
  const std::tuple<int16_t, int16_t> path[] = {{101, 109}, {102, 108}, {103, 108}, {103, 108}};
  for (auto [x, y] : path) {
    // x needs three steps up and y two steps down; the fourth call shows that neither runs past
    // its target.
    CameraLogic();
    EXPECT_EQ(CamX, x);
    EXPECT_EQ(CamY, y);
  }
}

// The cell is camera / 32 and the shift is what remains: 48 / 32 = 1.5 goes to 2, leaving 48 - 64
// = -16, but 80 / 32 = 2.5 also goes to 2, leaving +16.
TEST_F(WorldView, ViewCellAndShiftRoundHalvesToEven) {
  const std::tuple<int16_t, int16_t, int16_t> cases[] = {{0, 0, 0},   {16, 0, 16},  {48, 2, -16},
                                                         {80, 2, 16}, {17, 1, -15}, {2464, 77, 0}};
  for (auto [cam, tile, shift] : cases) {
    WorldDrawList(cam, cam);
    EXPECT_EQ(ViewTileX, tile) << cam;
    EXPECT_EQ(ViewShiftX, shift) << cam;
    EXPECT_EQ(ViewTileY, tile) << cam;
    EXPECT_EQ(ViewShiftY, shift) << cam;
  }
}

TEST_F(WorldView, EveryCopyStaysInsideTheBackBufferAcrossTheCameraRange) {
  MapTileList(1) = 5;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) MapTiles(x, y, 0) = 1;
  // Steps of 37 run through every remainder of 32, so each possible horizontal shift occurs.
  for (int16_t cam = 0; cam <= 2464; cam += 37) {
    auto draws = WorldDrawList(cam, static_cast<int16_t>(cam * 2624 / 2464));
    // Fatal on a mismatch, since front() and back() below need a list that isn't empty.
    ASSERT_EQ(draws.size(), 19u * 14u);
    for (const TileDraw& d : draws) {
      ASSERT_GE(d.x, 0);
      ASSERT_GE(d.y, 0);
      ASSERT_LE(d.x + 32, 640);
      ASSERT_LE(d.y + 32, 480);
    }
    // Columns start at 16, moved by up to 16 either way: the first lies at 0 to 32, and the
    // nineteenth ends at 608 to 640.
    EXPECT_LE(draws.front().x, 32);
    EXPECT_GE(draws.back().x + 32, 608);
  }
  EXPECT_FALSE(dir.Exists("errors.log"));
}

TEST_F(WorldView, AnimatedTileNumbering) {
  // tile list entry, AnimFrame -> tile drawn (0: nothing drawn)
  const std::tuple<int16_t, int16_t, int16_t> cases[] = {{2001, 3, 2004}, {2001, 0, 2001},
                                                         {2000, 3, 2000}, {1999, 2, 1999},
                                                         {2997, 3, 3000}, {0, 2, 0}};
  // MapTiles holds an index into MapTileList, whose entry is the tile number. Only entries above
  // 2000 add AnimFrame: 2001 + 3 = 2004, but 2000 stays.
  for (auto [entry, frame, drawn] : cases) {
    MapTiles.Clear();
    MapTiles(5, 5, 0) = 7;
    MapTileList(7) = entry;
    AnimFrame = frame;
    auto draws = WorldDrawList(96, 96);  // cell (5, 5) is column 2, row 2
    if (drawn == 0) {
      EXPECT_TRUE(draws.empty());
      continue;
    }
    ASSERT_EQ(draws.size(), 1u) << entry;
    EXPECT_EQ(draws[0], (TileDraw{0, 80, 80, drawn}));
  }
  // Beyond the table: that one tile is skipped and logged, the rest drawn.
  MapTiles(6, 5, 0) = 8;
  // 2999 + 2 = 3001, one past the highest tile drawn above.
  MapTileList(8) = 2999;
  MapTileList(7) = 5;
  AnimFrame = 2;
  auto draws = WorldDrawList(96, 96);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].tile, 5);
  EXPECT_NE(Log().find("WorldRender, "), std::string::npos);
}

TEST_F(WorldView, RoofLayerHiddenUnderTopLayerTwo) {
  for (int l = 0; l < 4; ++l) MapTiles(10, 10, l) = static_cast<int16_t>(l + 1);
  for (int l = 0; l < 4; ++l) MapTileList(l + 1) = static_cast<int16_t>(100 + l);
  auto layers = [] {
    std::vector<int16_t> out;
    for (const TileDraw& d : WorldDrawList(256, 256)) out.push_back(d.layer);
    return out;
  };
  EXPECT_EQ(layers(), (std::vector<int16_t>{0, 1, 2, 3}));
  TopLayer = 2;
  EXPECT_EQ(layers(), (std::vector<int16_t>{0, 1, 2}));
}

TEST_F(WorldView, PaletteRotatesEvery100MsAndReturnsAfterEight) {
  DirectXInit();
  // Each red value is its own index, so it tells which entry a colour came from.
  for (int i = 0; i < 256; ++i) Pal[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), 0, 0, 0};
  const Palette start = Pal;
  LastPalTick = platform::TickCount();
  RotatePalette();  // less than 100 ms later: nothing
  EXPECT_EQ(Pal[80].red, 80);
  backend.Advance(100);
  RotatePalette();
  RotatePalette();  // a second call at once: no second rotation
  // Entries turn in groups of eight: 80 takes the colour of 87, the last of its group, and the
  // others move up one.
  EXPECT_EQ(Pal[80].red, 87);
  EXPECT_EQ(Pal[81].red, 80);
  EXPECT_EQ(Pal[136].red, 143);
  EXPECT_EQ(Pal[79].red, 79);
  EXPECT_EQ(Pal[96].red, 96);
  EXPECT_EQ(DD->GetPalette()[81].red, 80);  // the display shows it
  for (int i = 0; i < 3; ++i) {
    backend.Advance(100);
    RotatePalette();
  }
  EXPECT_EQ(Pal[84].red, 80);  // four rotations: four entries up
  EXPECT_EQ(Pal[132].red, 128);
  // With the four rotations already made this is eight, a full turn.
  for (int i = 0; i < 4; ++i) {
    backend.Advance(100);
    RotatePalette();
  }
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(Pal[static_cast<size_t>(i)].red, start[static_cast<size_t>(i)].red);
}

TEST_F(WorldView, FramesAreDrawnOnEveryGameSpeedthPass) {
  DirectXInit();
  BorderSheet = DD->CreateSurface(640, 480, "border");
  CursorSheet = DD->CreateSurface(16, 216, "cursors");
  for (int16_t speed : {1, 2, 8}) {
    GameSpeed = speed;
    FrameTick = GameSpeed;  // the first pass draws
    // The flip count runs on across the speeds, so only the difference belongs to this one.
    int64_t before = backend.Flips();
    for (int pass = 0; pass < 16; ++pass) RenderIn();
    EXPECT_EQ(backend.Flips() - before, 16 / speed) << speed;
  }
}

TEST_F(WorldView, DebugOverlayLines) {
  FPS = 31;
  MapNo = 20;
  PlayerX = 1920;
  PlayerY = 31;
  auto lines = DebugOverlayLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "FPS: 31");
  EXPECT_EQ(lines[0].y, 100);
  // The map shows as its number plus one; the places fit whole tiles plus two: 1920 / 32 = 60
  // gives 62, and 31 gives 0 + 2.
  EXPECT_EQ(lines[1].text, "Map: 21 X: 62 Y: 2");
  EXPECT_EQ(lines[1].y, 88);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].y, 112);
  // Only the label is compared, as the amount depends on the machine.
  EXPECT_EQ(lines[2].text.rfind("Mem: ", 0), 0u);
  // The real counts / 1024; a count beyond the signed 32-bit range shows
  // with a minus sign (2 GB and 16 GB machines).
  const std::tuple<int64_t, const char*> kb[] = {{1024, "1"},
                                                 {1536, "1.5"},
                                                 {1000, "0.9765625"},
                                                 {-2048, "-2"},
                                                 {2147483647, "2097151.99902344"},
                                                 {2147483648, "-2097152"},
                                                 {int64_t{16} << 30, "-16777216"},
                                                 {int64_t{8} << 30 | 512, "-8388608.5"}};
  for (auto [bytes, text] : kb) EXPECT_EQ(OverlayKB(bytes), text);
}

}  // namespace
}  // namespace kel::test
