#include "platform/random.h"

#include <cmath>
#include <random>

#include "base/run_state.h"

namespace kel {

namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 e(12345);
  return e;
}
std::function<float()>& Override() {
  static std::function<float()> f;
  return f;
}
// A new run starts from the generator's program-start seed, unreplaced.
[[maybe_unused]] const bool kResets = (OnRunReset([] {
                                         Engine().seed(12345);
                                         Override() = nullptr;
                                       }),
                                       true);
}  // namespace

void Randomize(uint64_t seed) { Engine().seed(seed); }

float Rnd() {
  if (Override()) {
    float r = Override()();
    // An injected source is trusted to stay in range, but a draw of 1 would
    // break every floor(r * n) roll, so keep it below 1.
    if (!(r >= 0.0f)) r = 0.0f;
    if (r >= 1.0f) r = std::nextafter(1.0f, 0.0f);
    return r;
  }
  // 24 random bits give every float in [0, 1) on a 2^-24 grid.
  return static_cast<float>(Engine()() >> 40) * (1.0f / 16777216.0f);
}

int RollInt(int n) { return static_cast<int>(std::floor(Rnd() * static_cast<float>(n))); }

void SetRandomSource(std::function<float()> source) { Override() = std::move(source); }

}  // namespace kel
