// Conversions from floating point to the game's integers: round to the
// nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), and trap
// a result outside the target type.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/checked.h"

namespace kel {

// Nearest integer, halves to even. NaN and infinities raise Overflow.
inline double RoundHalfEven(double v) {
  if (!std::isfinite(v)) Raise(ErrorCode::Overflow);
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

inline int16_t RoundTo16(double v) {
  double r = RoundHalfEven(v);
  if (r < -32768.0 || r > 32767.0) Raise(ErrorCode::Overflow);
  return static_cast<int16_t>(r);
}

inline int32_t RoundTo32(double v) {
  double r = RoundHalfEven(v);
  if (r < -2147483648.0 || r > 2147483647.0) Raise(ErrorCode::Overflow);
  return static_cast<int32_t>(r);
}

// Largest integer not above v, checked into 16 bits (the classic Int()).
inline int16_t Floor16(double v) {
  if (!std::isfinite(v)) Raise(ErrorCode::Overflow);
  return To16(static_cast<int64_t>(std::floor(v)));
}

}  // namespace kel
