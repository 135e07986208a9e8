// The program's one random generator: uniform draws 0 <= r < 1 as 32-bit
// floats; integer rolls are floor(r * n). Seeded once at start-up from the
// backend's start seed (the clock for players, a fixed seed headless);
// tests may inject a source of their own.
#pragma once

#include <cstdint>
#include <functional>

namespace kel {

void Randomize(uint64_t seed);
float Rnd();
// Integer roll 0 .. n-1 (floor(Rnd() * n)).
int RollInt(int n);
// Replaces the generator (nullptr restores the seeded one).
void SetRandomSource(std::function<float()> source);

}  // namespace kel
