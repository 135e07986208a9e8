#include "game/main_logic.h"

#include <gtest/gtest.h>

#include <tuple>

#include "base/checked.h"
#include "game/loop_state.h"
#include "music/kel_music.h"
#include "platform/random.h"
#include "view_fixture.h"
#include "world/journal.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

using Explore = ViewTest;

struct Shift {
  int16_t mx, my;
  int16_t dx, dy, speed, facing;
};

TEST_F(Explore, WalkingZoneShifts) {
  const Shift cases[] = {
      {208, 261, -2, 0, 2, 12},
      {209, 261, -1, 0, 1, 12},
      {296, 261, -1, 0, 1, 12},
      {297, 261, 0, 0, 0, 7},
      {369, 261, 0, 0, 0, 7},
      {370, 261, 1, 0, 1, 4},
      {444, 261, 1, 0, 1, 4},
      {445, 261, 2, 0, 2, 4},
      {592, 261, 3, 0, 3, 4},
      {48, 261, -3, 0, 3, 12},
      {320, 48, 0, -3, 3, 8},
      {320, 109, 0, -3, 3, 8},
      {320, 110, 0, -2, 2, 8},
      {320, 236, 0, -1, 1, 8},
      {320, 237, 0, 0, 0, 7},
      {320, 286, 0, 1, 1, 0},
      {320, 336, 0, 1, 1, 0},
      {320, 337, 0, 2, 2, 0},
      {320, 432, 0, 3, 3, 0},
      {524, 426, 3, 3, 3, 4},  // diagonal: vertical moves, then
                               // horizontal; the right facing
      {116, 54, -3, -3, 3, 12},
  };
  for (const Shift& c : cases) {
    PlayerX = PlayerY = 1000;
    CamX = CamY = 800;  // the collision test needs the camera near the party
    PlayerFacing = 7;
    MouseX = c.mx;
    MouseY = c.my;
    MouseButton = 1;
    StepCount = 0;
    MainLogic();
    EXPECT_EQ(PlayerX - 1000, c.dx) << c.mx << "," << c.my;
    EXPECT_EQ(PlayerY - 1000, c.dy) << c.mx << "," << c.my;
    EXPECT_EQ(WalkSpeed, c.speed) << c.mx << "," << c.my;
    EXPECT_EQ(PlayerFacing, c.facing) << c.mx << "," << c.my;
    EXPECT_EQ(StepCount, 1);  // counted whether the party moved or not
  }
  // The map's top-left corner: no coordinate goes below 0.
  PlayerX = PlayerY = 1;
  CamX = CamY = 0;
  MouseX = 48;
  MouseY = 48;
  MainLogic();
  EXPECT_EQ(PlayerX, 0);
  EXPECT_EQ(PlayerY, 0);
  // The camera follows the party at once.
  CameraLogic();
  EXPECT_EQ(CamX, 0);
}

TEST_F(Explore, ArrowKeysWalkThroughTheKeyboardPoint) {
  // KeyWalkSpeed, arrow -> cursor point reached and the party's shift
  const std::tuple<int16_t, int, int16_t, int16_t, int16_t, int16_t> cases[] = {
      {1, key::kRight, 388, 240, 1, 0}, {2, key::kRight, 456, 240, 2, 0},
      {3, key::kRight, 524, 240, 3, 0}, {1, key::kLeft, 252, 240, -1, 0},
      {3, key::kLeft, 116, 240, -3, 0}, {1, key::kDown, 320, 302, 0, 1},
      {2, key::kDown, 320, 364, 0, 2},  {3, key::kUp, 320, 54, 0, -3},
      {2, key::kUp, 320, 116, 0, -2},
  };
  int64_t t = backend.Now();
  for (auto [speed, arrow, mx, my, dx, dy] : cases) {
    KeyWalkSpeed = speed;
    backend.KeyDownAt(t, arrow);
    PlayerX = PlayerY = 1500;
    CamX = CamY = 1300;
    MainLogic();  // sees the arrow: the keyboard point
    EXPECT_EQ(KeyCursorOn, 1);
    MouseGet();
    EXPECT_EQ(MouseX, mx);
    EXPECT_EQ(MouseY, my);
    EXPECT_EQ(MouseButton, 1);
    MainLogic();  // walks from that point
    EXPECT_EQ(PlayerX - 1500, dx);
    EXPECT_EQ(PlayerY - 1500, dy);
    t = backend.Now();
    backend.KeyUpAt(t, arrow);
    MainLogic();
    EXPECT_EQ(KeyCursorOn, 0);
    MouseButton = 0;
  }
}

TEST_F(Explore, StepCountThresholds) {
  // StepCount before the pass -> divisor of the check (0: none), StepCount after
  const std::tuple<int16_t, int32_t, int16_t> cases[] = {
      {0, 0, 1},           {1599, 0, 1600},     {1600, 20000, 1601}, {3199, 20000, 3200},
      {3200, 10000, 3201}, {6498, 10000, 6499}, {6499, 1, 0},        {7000, 0, 0},
  };
  // The map has a random battle: a check draws once, and the draw 0.9999
  // gives an encounter only with divisor 1 (an ambush, which draws again).
  RandBat(MapNo) = 1;
  int draws = 0;
  SetRandomSource([&] {
    ++draws;
    return 0.9999f;
  });
  for (auto [before, divisor, after] : cases) {
    StepCount = before;
    draws = 0;
    MouseX = 320;
    MouseY = 261;  // the middle: no move, yet a walking pass
    MouseButton = 1;
    MainLogic();
    EXPECT_EQ(EncounterDivisor(Add16(before, 1)), divisor) << before;
    EXPECT_EQ(draws, divisor == 0 ? 0 : divisor == 1 ? 2 : 1) << before;
    EXPECT_EQ(StepCount, after) << before;
  }
  SetRandomSource(nullptr);
}

TEST_F(Explore, HotKeysActOnceOnReleaseAndStayInRange) {
  auto press = [&](int code, int times) {
    for (int i = 0; i < times; ++i) {
      int64_t t = backend.Now();
      backend.KeyDownAt(t, code);
      backend.KeyUpAt(t + 40, code);
      MainLogic();
      MainLogic();  // released: acts no more
    }
  };
  GameSpeed = 2;
  press(key::kNumMinus, 3);
  EXPECT_EQ(GameSpeed, 1);
  press(key::kNumPlus, 10);
  EXPECT_EQ(GameSpeed, 8);
  std::vector<int16_t> walk, chars;
  for (int i = 0; i < 4; ++i) {
    press(key::kS, 1);
    walk.push_back(KeyWalkSpeed);
    press(key::kP, 1);
    chars.push_back(CurrentChar);
  }
  EXPECT_EQ(walk, (std::vector<int16_t>{2, 3, 1, 2}));
  EXPECT_EQ(chars, (std::vector<int16_t>{2, 3, 1, 2}));
  press(key::kD, 1);
  EXPECT_EQ(ShowDebug, -1);
  press(key::kD, 1);
  EXPECT_EQ(ShowDebug, 0);
  // F5 with no quick save loads nothing; F1 saves the quick slot, once
  // however long the key is held. A world of empty maps to save: every
  // map's block at the start of the working copies, holding nothing, and
  // the memory holding map 21's.
  std::string index;
  for (int n = 0; n < 500; ++n) index += std::string("\x01\0\0\0", 4);
  dir.Write("data/npc.idx", index);
  dir.Write("data/obj.idx", index);
  dir.Write("data/temp/npc.dat", std::string(2, '\0'));
  dir.Write("data/temp/obj.dat", std::string(2, '\0'));
  dir.Write("data/temp/journal.dat", JournalFileBytes({}));
  dir.Write("data/temp/slist.dat", std::string(60, '\0'));
  NPCMax = OBJMax = -1;
  NPCsOfMap = ObjectsOfMap = MapNo;
  PlayerX = 1234;
  PlayerY = 567;
  press(key::kF5, 1);
  EXPECT_FALSE(dir.Exists("data/save11"));
  EXPECT_EQ(PlayerX, 1234);
  press(key::kF1, 1);
  EXPECT_EQ(dir.Read("data/save11/loc.dat"), "1234,567,21\r\n");
  PlayerX = 1;
  press(key::kF5, 1);
  EXPECT_EQ(PlayerX, 1234);
  // B: a sure encounter (the draw 0.9999 gives one only with divisor 1,
  // and then the ambush's draw follows).
  StepCount = 99;
  RandBat(MapNo) = 1;
  int draws = 0;
  SetRandomSource([&] {
    ++draws;
    return 0.9999f;
  });
  press(key::kB, 1);
  SetRandomSource(nullptr);
  RandBat(MapNo) = 0;
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(StepCount, 0);
  MusicOn = 1;
  press(key::kM, 1);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(Music, nullptr);
  press(key::kM, 1);
  EXPECT_EQ(MusicOn, 1);
  EXPECT_NE(Music, nullptr);  // a new player, fading in this map's song
  Music.reset();
  MusicOn = 0;
  // Q opens the real quit question: the end-to-end sessions answer it.
  press(key::kF, 1);
  // J opens the real journal: without a display here it fails before its
  // first frame (logged), and the world's cursor range still comes back.
  press(key::kJ, 1);
  EXPECT_EQ(MouseMinX, 48);
  EXPECT_EQ(MouseMinY, 48);
  EXPECT_EQ(MouseMaxX, 592);
  EXPECT_EQ(MouseMaxY, 432);
  // Esc opens the real game menu; a right click closes it.
  const int64_t rightClick = backend.Now() + 300;
  backend.ClickAt(rightClick, 1, 60);
  press(key::kEsc, 1);
  EXPECT_GE(backend.Now(), rightClick + 60);  // open until the click was released
  // Z opens the real stat screen on the member shown; a click on its close
  // button ends it, the world view's cursor range back.
  MouseX = 550;
  MouseY = 432;
  const int64_t opened = backend.Now();
  backend.ClickAt(opened + 300, 0, 60);
  press(key::kZ, 1);
  EXPECT_EQ(CurrentChar, 2);
  EXPECT_EQ(MouseMaxX, 592);
  EXPECT_EQ(MouseMaxY, 432);
  EXPECT_GE(backend.Now(), opened + 360);  // it waited for the click and its release
  // C with the mage down shows nothing. L opens the spell list: without a
  // display here its first frame fails, which ends it at once (logged), and
  // the world's cursor range still comes back.
  Party(0).HP = 0;
  int64_t flips = backend.Flips();
  press(key::kC, 1);
  EXPECT_EQ(backend.Flips(), flips);
  press(key::kL, 1);
  EXPECT_EQ(MouseMinX, 48);
  EXPECT_EQ(MouseMaxX, 592);
  EXPECT_EQ(MouseMaxY, 432);
  EXPECT_EQ(QuitFlag, 0);
  // Tab acts while held, without waiting.
  int64_t t = backend.Now();
  backend.KeyDownAt(t, key::kTab);
  MainLogic();
  EXPECT_EQ(ShowObjects, -1);
  backend.KeyUpAt(backend.Now(), key::kTab);
  MainLogic();
  EXPECT_EQ(ShowObjects, 0);
}

TEST_F(Explore, TwoHotKeysTogetherEarlierFirstLaterOnlyIfStillDown) {
  int64_t t = backend.Now();
  backend.KeyDownAt(t, key::kS);
  backend.KeyDownAt(t, key::kD);
  backend.KeyUpAt(t + 30, key::kS);
  backend.KeyUpAt(t + 60, key::kD);  // still down when S's wait ends
  MainLogic();
  EXPECT_EQ(KeyWalkSpeed, 2);
  EXPECT_EQ(ShowDebug, -1);
  t = backend.Now();
  backend.KeyDownAt(t, key::kS);
  backend.KeyDownAt(t, key::kD);
  backend.KeyUpAt(t + 10, key::kD);  // up before S's wait ends
  backend.KeyUpAt(t + 40, key::kS);
  MainLogic();
  EXPECT_EQ(KeyWalkSpeed, 3);
  EXPECT_EQ(ShowDebug, -1);
}

TEST_F(Explore, ScreenshotKeyNamesTheFileAndWrapsTheNumber) {
  DirectXInit();
  ShotNo = 199;
  int64_t t = backend.Now();
  backend.KeyDownAt(t, key::kG);
  backend.KeyUpAt(t + 20, key::kG);
  MainLogic();
  EXPECT_TRUE(dir.Exists("Kel-199.bmp"));
  EXPECT_EQ(ShotNo, 0);
}

TEST_F(Explore, RightClickOnNothingNeitherRunsNorWaits) {
  MouseButton = 2;
  int64_t before = backend.Now();
  MainLogic();
  // A script would have opened its file and, in this folder without one,
  // logged the failure.
  EXPECT_FALSE(dir.Exists("errors.log"));
  EXPECT_LT(backend.Now() - before, 50);
}

TEST_F(Explore, CursorShapes) {
  const std::tuple<int16_t, int16_t, int16_t> cases[] = {
      {296, 236, 7}, {296, 237, 6}, {296, 285, 6}, {296, 286, 5}, {297, 236, 0}, {320, 261, 8},
      {370, 261, 8}, {370, 286, 4}, {371, 236, 1}, {371, 261, 2}, {371, 286, 3}};
  for (auto [x, y, shape] : cases) EXPECT_EQ(CursorForPosition(x, y), shape) << x << "," << y;
}

}  // namespace
}  // namespace kel::test
