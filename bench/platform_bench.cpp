// Drawing-layer speed: a full screen of keyed sprites and the conversion
// of a frame for presenting, each against a plain memory copy of the same
// bytes as its floor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/frame_convert.h"
#include "platform/keyed_copy.h"
#include "platform/surface.h"
#include "screen_floor.h"

namespace kel::platform {
namespace {

constexpr int kW = 640;
constexpr int kH = 480;

// A sprite sheet like the game's: 32 x 32 cells, about a third of each cell
// transparent (index 0) in an irregular pattern.
Surface MakeSheet() {
  Surface sheet(kW, kH, "Sheet");
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const unsigned h = static_cast<unsigned>(x * 2654435761u) ^ static_cast<unsigned>(y * 40503u);
      sheet.Set(x, y, (h >> 7) % 3 == 0 ? 0 : static_cast<uint8_t>(1 + (h >> 11) % 255));
    }
  sheet.SetColorKey(true);
  return sheet;
}

BENCHMARK(bench::CopyScreenFloor)->Name("BM_Memcpy8Bit");

// 20 x 15 = 300 keyed 32 x 32 copies cover the screen once: `copy` is
// called with each cell's place on `screen` and its place on the sheet.
template <class Copy>
void CoverScreen(benchmark::State& state, Surface& screen, Copy copy) {
  for (auto _ : state) {
    int cell = 0;
    for (int ty = 0; ty < kH / 32; ++ty)
      for (int tx = 0; tx < kW / 32; ++tx) {
        copy(tx * 32, ty * 32, (cell * 7 % 20) * 32, (cell * 3 % 15) * 32);
        ++cell;
      }
    benchmark::DoNotOptimize(screen.Pixels());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH);
}

void BM_KeyedCover(benchmark::State& state) {
  const Surface sheet = MakeSheet();
  Surface screen(kW, kH, "BackBuffer");
  CoverScreen(state, screen, [&](int x, int y, int sx, int sy) {
    screen.BltFast(x, y, sheet, Rect{sx, sy, sx + 32, sy + 32}, kBltSrcColorKey | kBltWait);
  });
}
BENCHMARK(BM_KeyedCover);

// The same cover by each keyed-copy path this processor offers (the rows
// alone, without BltFast's checks).
void BM_KeyedCoverBy(benchmark::State& state) {
  const KeyedPath path = static_cast<KeyedPath>(state.range(0));
  state.SetLabel(KeyedPathName(path));
  const Surface sheet = MakeSheet();
  Surface screen(kW, kH, "BackBuffer");
  CoverScreen(state, screen, [&](int x, int y, int sx, int sy) {
    KeyedCopyBy(path, screen.Row(y) + x, kW, sheet.Row(sy) + sx, kW, 32, 32);
  });
}
BENCHMARK(BM_KeyedCoverBy)->Apply([](benchmark::internal::Benchmark* b) {
  for (KeyedPath p : KeyedPathsAvailable()) b->Arg(static_cast<int>(p));
});

void BM_Memcpy32Bit(benchmark::State& state) {
  std::vector<uint32_t> a(kW * kH, 7), b(kW * kH);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 4);
}
BENCHMARK(BM_Memcpy32Bit);

template <void (*Convert)(const Surface&, const Palette&, uint32_t*)>
void BM_Convert(benchmark::State& state) {
  const Surface frame = MakeSheet();
  Palette pal{};
  for (int i = 0; i < 256; ++i)
    pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 7), 0};
  std::vector<uint32_t> out(kW * kH);
  for (auto _ : state) {
    Convert(frame, pal, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 4);
}
// What the backend calls, and the table-lookup fallback on its own.
BENCHMARK(BM_Convert<ConvertFrame>)->Name("BM_ConvertFrame");
BENCHMARK(BM_Convert<ConvertFramePortable>)->Name("BM_ConvertFramePortable");

}  // namespace
}  // namespace kel::platform
