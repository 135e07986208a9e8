/*
 * Works out walking steps and camera glide lengths from the arguments alone, with no shared state;
 * GlideRate's result serves as the rate of both count functions.
 */
#include "world/cut_moves.h"

#include <cmath>
#include <cstdlib>

#include "base/errors.h"
#include "base/rounding.h"

namespace kel {

int16_t StepToward(int16_t pos, int16_t target, int16_t step) {
  const int32_t s = step < 1 ? 1 : step;
  int32_t p = pos;
  if (p > target) {
    p -= s;
    // Position 10, target 5, step 8 gives 2, pulled back to 5.
    if (p < target) p = target;
  } else if (p < target) {
    p += s;
    if (p > target) p = target;
  }
  return static_cast<int16_t>(p);
}

double GlideRate(double speed, int16_t gameSpeed) {
  const double rate = speed * gameSpeed;
  if (!std::isfinite(rate)) Raise(ErrorCode::Overflow, "glide speed");
  if (rate == 0) return 0;
  // Negative products become 1 too.
  return rate < 1 ? 1 : rate;
}

double GlideCountX(int16_t aimX, int16_t x, double rate) {
  if (rate == 0) Raise(ErrorCode::DivisionByZero, "glide speed 0");
  return std::abs(static_cast<int32_t>(aimX) - x) / rate;
}

double GlideCountY(int16_t aimY, int16_t y, double rate) {
  if (rate == 0) Raise(ErrorCode::DivisionByZero, "glide speed 0");
  // 100 pixels at rate 8 count 12 here, but 12.5 in GlideCountX.
  return RoundHalfEven(std::abs(static_cast<int32_t>(aimY) - y) / rate);
}

}  // namespace kel
