// The stat trainers: the members' training points and gold turned into
// +2 steps of one statistic.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

// The trainer window's state: per member (Party index) the points still
// available and those assigned, and the total cost. The cost is kept in
// 32 bits so that no number of points can overflow it.
struct TrainerState {
  int16_t kind = 0;
  int16_t price = 0;
  std::array<int16_t, 3> available{};
  std::array<int16_t, 3> assigned{};
  int32_t cost = 0;
};

// The greeting of trainer kinds 1..4, quoting the price as the script
// wrote it; the message of kinds 0 and 5; empty for any other kind.
std::string TrainerGreeting(int16_t kind, std::string_view priceText);

// The state as the window opens: a member who is down has no points.
TrainerState TrainerOpen(int16_t kind, int16_t price);

// One press at (x, y), either button. Returns 1 for OK, 2 for Cancel, 0
// for anything else (a minus or plus acts here, all or nothing).
int16_t TrainerPress(TrainerState& s, int16_t x, int16_t y);

// OK: when Gold covers the cost (equal is enough) applies each member's
// points, takes the points and the gold, and returns true; else false and
// nothing changes.
bool TrainerApply(const TrainerState& s);

// The service with a kind, its price and the price's text as written.
// Kinds 0 and 5 only speak; 1..4 open the window; any other kind does
// nothing.
void TrainerService(int16_t kind, int16_t price, std::string_view priceText);

}  // namespace kel
