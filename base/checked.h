// Checked integer arithmetic: the game's integers trap overflow. A result
// outside its type raises Overflow (and a zero divisor DivisionByZero); it
// never wraps. Nearly every game value is 16-bit; gold, times and file
// positions are 32-bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/errors.h"

namespace kel {

template <class T>
inline T CheckedFit(int64_t v) {
  if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) {
    Raise(ErrorCode::Overflow);
  }
  return static_cast<T>(v);
}

// 16-bit: the operands may be any integer that already fits; the result must.
inline int16_t To16(int64_t v) { return CheckedFit<int16_t>(v); }
inline int16_t Add16(int64_t a, int64_t b) { return To16(a + b); }
inline int16_t Sub16(int64_t a, int64_t b) { return To16(a - b); }
inline int16_t Mul16(int64_t a, int64_t b) { return To16(a * b); }
inline int16_t Neg16(int64_t a) { return To16(-a); }
// Integer division truncating toward zero, as the game's "\" operator.
inline int16_t Div16(int64_t a, int64_t b) {
  if (b == 0) Raise(ErrorCode::DivisionByZero);
  return To16(a / b);
}
// Remainder with the sign of the dividend.
inline int16_t Mod16(int64_t a, int64_t b) {
  if (b == 0) Raise(ErrorCode::DivisionByZero);
  return To16(a % b);
}

// 32-bit.
inline int32_t To32(int64_t v) { return CheckedFit<int32_t>(v); }
inline int32_t Add32(int64_t a, int64_t b) { return To32(a + b); }
inline int32_t Sub32(int64_t a, int64_t b) { return To32(a - b); }
inline int32_t Mul32(int64_t a, int64_t b) {
  // a * b of two 32-bit values fits in 64 bits; wider operands are the
  // caller's business.
  return To32(a * b);
}
inline int32_t Div32(int64_t a, int64_t b) {
  if (b == 0) Raise(ErrorCode::DivisionByZero);
  return To32(a / b);
}
inline int32_t Mod32(int64_t a, int64_t b) {
  if (b == 0) Raise(ErrorCode::DivisionByZero);
  return To32(a % b);
}

}  // namespace kel
