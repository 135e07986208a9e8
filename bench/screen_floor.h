// The floor the frame benchmarks are measured against: one 640 x 480
// 8-bit screen copied with memcpy. Each frame benchmark registers it under
// its own name beside itself, so every ratio is taken within one run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kel::bench {

inline void CopyScreenFloor(benchmark::State& state) {
  std::vector<uint8_t> a(640 * 480, 7), b(640 * 480);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}

}  // namespace kel::bench
