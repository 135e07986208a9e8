// The devices on the headless backend with the view geometry of a new game.
#pragma once

#include "device_fixture.h"
#include "engine/main_logic.h"
#include "engine/placeholders_hotkeys.h"
#include "engine/world_view.h"

namespace kel::test {

class ViewTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ViewCols = 17;
    ViewRows = 12;
    ViewLeft = ViewTop = 48;
    MapWidth = MapHeight = 96;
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
    Placeholders = {};
    WalkZonesInit();
    MapTiles.Clear();
    MapTileList.Fill(0);
  }
};

}  // namespace kel::test
