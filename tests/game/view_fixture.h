// The devices on the headless backend with the view geometry of a new game.
#pragma once

#include <memory>

#include "game/loop_state.h"
#include "game/main_logic.h"
#include "game/render_in.h"
#include "support/device_fixture.h"
#include "world/map_state.h"
#include "world/world_view.h"

namespace kel::test {

class ViewTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    SetViewStart();
    TopLayer = 3;
    AnimFrame = 0;
    CamX = CamY = 0;
    GameSpeed = 2;
    KeyWalkSpeed = 1;
    CurrentChar = 1;
    StepCount = 0;
    ShowDebug = 0;
    MapNo = 21;
    MusicOn = 0;
    KeyState.fill(0);
    MouseButton = 0;
    RandBat.Fill(0);  // no encounter prompt unless a test asks for one
    WalkZonesInit();
    MapTiles.Clear();
    MapTileList.Fill(0);
    NPCMax = OBJMax = -1;
    // The collision test's work surfaces (DirectXInit makes them too); with
    // them the test answers from the map instead of failing as blocked.
    CollideScreen = std::make_shared<platform::Surface>(640, 480, "CollideScreen");
    CollideSample = std::make_shared<platform::Surface>(14, 32, "CollideSample");
    CollideRect = Rect{0, 0, 14, 32};
  }
};

}  // namespace kel::test
