// The map view's surfaces without a display: the collision work surfaces,
// a back buffer, tile, character and object sheets on the 32-pixel grid,
// the view geometry of a new game and an empty map.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/random.h"
#include "state/globals.h"
#include "support/picture_grid.h"
#include "support/temp_program_dir.h"
#include "world/actors_state.h"
#include "world/map_state.h"
#include "world/world_view.h"

namespace kel::test {

class ActorWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    auto make = [](int w, int h, const char* name, bool key) {
      auto s = std::make_shared<platform::Surface>(w, h, name);
      s->SetColorKey(key);
      return s;
    };
    CollideScreen = make(640, 480, "CollideScreen", false);
    CollideSample = make(14, 32, "CollideSample", false);
    CollideRect = Rect{0, 0, 14, 32};
    BackBuffer = make(640, 480, "BackBuffer", false);
    for (auto& s : TileSheet) s = make(640, 480, "tiles", true);
    for (auto& s : CharSheet) s = make(640, 480, "chars", true);
    for (auto& s : ObjSheet) s = make(640, 480, "objects", true);
    for (int i = 0; i < 256; ++i)
      Pal[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 0};
    BackBuffer->SetPalette(std::make_shared<const Palette>(Pal));
    FillPictureGrid();
    SetViewStart();
    CamX = CamY = 0;
    AnimFrame = 0;
    TopLayer = 3;
    MapTiles.Clear();
    MapTileList.Fill(0);
    NPCMax = OBJMax = -1;
    ShowObjects = 0;
    MouseButton = 0;
    WalkSpeed = 0;
    WalkAnim = {};
    CurrentChar = 1;
    PlayerFacing = 0;
    PlayerX = PlayerY = 0;
  }
  void TearDown() override {
    CollideScreen.reset();
    CollideSample.reset();
    BackBuffer.reset();
    for (auto& s : TileSheet) s.reset();
    for (auto& s : CharSheet) s.reset();
    for (auto& s : ObjSheet) s.reset();
    SetRandomSource(nullptr);
  }

  // Paints the 32 x 32 cell n of a sheet (cell n = row * 20 + column).
  static void PaintCell(platform::Surface& sheet, int n,
                        const std::function<uint8_t(int, int)>& fn) {
    const int cx = 32 * (n % 20), cy = 32 * ((n % 300) / 20);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) sheet.Set(cx + x, cy + y, fn(x, y));
  }
  // Global tile `global` (on the first tile sheet unless above 299) in map
  // cell (x, y) of `layer`, through map-local tile `local`.
  static void PutTile(int x, int y, int layer, int local, int global) {
    MapTiles(x, y, layer) = static_cast<int16_t>(local);
    MapTileList(local) = static_cast<int16_t>(global);
  }

 public:
  // The camera with the party at (X, Y) in the middle of the view.
  static void CameraOn(int16_t X, int16_t Y) {
    CamX = static_cast<int16_t>(X - 256);
    CamY = static_cast<int16_t>(Y - 176);
  }

 protected:
  std::string Log() const { return dir.Read("errors.log"); }

  TempProgramDir dir;
};

}  // namespace kel::test
