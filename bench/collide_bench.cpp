// The collision test as one walking move pays for it (every cell of the
// 3 x 3 block blocking, on both layers, and four solid objects near), the
// roof test, and one wandering tick of a full map of 50 NPCs.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/random.h"
#include "state/globals.h"
#include "world/collide.h"
#include "world/map_state.h"
#include "world/view_state.h"
#include "world/world_view.h"

namespace {

using namespace kel;

// Makes the work surfaces, sheets and map tables directly, without DirectXInit, so these
// benchmarks need no display. Each benchmark calls it before its timed loop, which keeps the cost
// out of the result.
void SetUpCollision() {
  auto make = [](int w, int h, bool key) {
    auto s = std::make_shared<platform::Surface>(w, h, "bench");
    s->SetColorKey(key);
    return s;
  };
  CollideScreen = make(640, 480, false);
  CollideSample = make(14, 32, false);
  CollideRect = Rect{0, 0, 14, 32};
  for (auto& s : TileSheet) {
    s = make(640, 480, true);
    for (int i = 0; i < 640 * 480; ++i)
      s->Pixels()[i] = static_cast<uint8_t>(i % 3 ? 0 : 5);  // sparse pixels
  }
  ObjSheet[0] = make(640, 480, true);
  int n = 0;
  for (int sheet = 1; sheet <= 8; ++sheet)
    for (int row = 0; row < 15; ++row)
      for (int col = 0; col < 20; ++col, ++n) {
        // The running index n is (sheet - 1) * 300 + row * 20 + col: sheet 2, row 1, column 3
        // gives 323, with its corner at (96, 32).
        SpriteRect r{32 * col, 32 * row, 32 * col + 32, 32 * row + 32, static_cast<int16_t>(sheet),
                     -1};
        Tiles(n) = r;
        if (n < 600) ObjFrames(n) = r;
      }
  SetViewStart();
  CamX = 1920 - 256;
  CamY = 1920 - 176;
  for (int t = 0; t < 256; ++t) MapTileList(t) = static_cast<int16_t>(t);
  // The identity list above makes a map value its own tile index. Values here run from 2 to 194,
  // so no cell on layers 1 to 3 is empty.
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      for (int l = 1; l < 4; ++l) MapTiles(x, y, l) = static_cast<int16_t>(1 + (x + y + l) % 200);
  // OBJMax is the last index, not the count: 200 objects stand 10 pixels apart in 20 columns, so k
  // = 23 lands at (1930, 1910).
  OBJMax = 199;
  for (int k = 0; k <= OBJMax; ++k)
    Objects(k) = MapObject{static_cast<int16_t>(1900 + 10 * (k % 20)),
                           static_cast<int16_t>(1900 + 10 * (k / 20)),
                           1,
                           3,
                           1,
                           0};
}

void BM_CollideWalkingMove(benchmark::State& state) {
  SetUpCollision();
  int16_t x = 1920;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Collide(x, 1920, 1, 2));
    // Cycles through 1920 to 1940, staying among the packed objects.
    x = static_cast<int16_t>(x == 1940 ? 1920 : x + 1);
  }
}
BENCHMARK(BM_CollideWalkingMove);

void BM_CollideRoofTest(benchmark::State& state) {
  SetUpCollision();
  for (auto _ : state) benchmark::DoNotOptimize(Collide(1920, 1920, 3, 3));
}
BENCHMARK(BM_CollideRoofTest);

void BM_NPCLogicFullMap(benchmark::State& state) {
  SetUpCollision();
  NPCMax = 49;
  for (int i = 0; i <= NPCMax; ++i) {
    NPC& n = NPCs(i);
    n = NPC{};
    n.X = static_cast<int16_t>(320 + 32 * i);
    n.Y = 1600;
    n.Moves = 1;
    n.Active = 1;
    n.MaxX = n.MaxY = 3040;
  }
  float r = 0;
  // A repeatable sequence below 1 replaces chance. The lambda refers to the local r, so the source
  // must be cleared before this function returns.
  SetRandomSource([&r] { return r = r > 0.9f ? 0.0f : r + 0.013f; });
  for (auto _ : state) NPCLogic();
  SetRandomSource(nullptr);
}
BENCHMARK(BM_NPCLogicFullMap);

}  // namespace
