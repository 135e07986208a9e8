// One full exploration frame (all four layers, overlay, cursor, palette,
// border, flip) on the headless backend, beside the floor of copying one
// 640 x 480 screen with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/run_state.h"
#include "display/devices.h"
#include "display/display_state.h"
#include "display/pictures.h"
#include "game/loop_state.h"
#include "game/render_in.h"
#include "platform/files/paths.h"
#include "platform/headless_backend.h"
#include "program_copy.h"
#include "screen_floor.h"
#include "state/globals.h"
#include "world/map_files.h"
#include "world/map_state.h"
#include "world/world_view.h"

namespace {

using namespace kel;

BENCHMARK(bench::CopyScreenFloor)->Name("BM_WorldMemcpyFloor");

void SetUpWorld() {
  // The demo world beside the executables when it is there; else a map
  // built here with every layer in use.
  platform::SetProgramDir(bench::ProgramCopy());
  SetViewStart();
  TopLayer = 3;
  GameSpeed = 1;
  ShowDebug = 0;  // as the game starts: the overlay is off
  MusicOn = 0;
  CurrentChar = 1;
  DirectXInit();
  // The demo world's pictures and tables when they are there; else sheets
  // made here, so the frame draws the same amount either way.
  GFXLoad();
  if (Tiles(0).Sheet == 0) {
    for (int s = 0; s < 8; ++s) {
      TileSheet[static_cast<size_t>(s)] = DD->CreateSurface(640, 480, "tiles");
      TileSheet[static_cast<size_t>(s)]->SetColorKey(true);
      auto* p = TileSheet[static_cast<size_t>(s)]->Pixels();
      for (int i = 0; i < 640 * 480; ++i)
        p[i] = static_cast<uint8_t>((i * 7 + s) % 5 ? i % 251 : 0);
    }
    int n = 0;
    for (int sheet = 1; sheet <= 8; ++sheet)
      for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 20; ++col, ++n)
          Tiles(n) = SpriteRect{
              32 * col, 32 * row, 32 * col + 32, 32 * row + 32, static_cast<int16_t>(sheet), 0};
    BorderSheet = DD->CreateSurface(640, 480, "border");
    BorderSheet->SetColorKey(true);
    BorderSheet->BltColorFill(Rect{0, 0, 640, 48}, 3);
    BorderSheet->BltColorFill(Rect{0, 432, 640, 480}, 3);
    CursorSheet = DD->CreateSurface(16, 216, "cursors");
    for (int i = 0; i < 9; ++i) Cursors(i) = SpriteRect{0, 24 * i, 16, 24 * i + 24, 0, 0};
  }
  MapNo = 21;
  MapLoad(21);
  if (MapTileList(1) == 0) {
    for (int t = 1; t < 256; ++t) MapTileList(t) = static_cast<int16_t>(t * 7);
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) {
        MapTiles(x, y, 0) = 1;
        if (x > 0 && y > 0 && (x + y) % 5 == 0) MapTiles(x, y, 1) = 2;
        if (x > 0 && y > 0 && (x * y) % 11 == 0) MapTiles(x, y, 2) = 3;
        if (x > 55 && x < 70 && y > 55 && y < 70) MapTiles(x, y, 3) = 4;
      }
  }
  PlayerX = PlayerY = 1920;
  PanCamera(PlayerX, PlayerY, 2528, 3072);
  CameraLogic();
}

void BM_ExplorationFrame(benchmark::State& state) {
  // Each run starts as the game does: no frame counter or palette tick left
  // over from the last run's clock (the new backend's clock starts at 0).
  ResetRunState();
  platform::HeadlessOptions opt;
  opt.keepTexts = false;
  opt.budgetFlips = int64_t{1} << 40;
  opt.budgetMs = int64_t{1} << 40;
  platform::HeadlessBackend backend(opt);
  platform::SetBackend(&backend);
  SetUpWorld();
  int64_t flips = backend.Flips();
  for (auto _ : state) {
    FrameTick = GameSpeed;
    RenderIn();
  }
  state.counters["flips"] = static_cast<double>(backend.Flips() - flips);
  state.counters["tiles"] = static_cast<double>(WorldDrawList(CamX, CamY).size());
  DirectXDone();
  platform::SetBackend(nullptr);
}
BENCHMARK(BM_ExplorationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
