/*
 * Pins the integer and rounding conventions at the edges of their ranges: a result that does not
 * fit raises Overflow, a zero divisor raises DivisionByZero, and a half goes to the even
 * neighbour. Calls that must fail run inside a lambda given to CodeOf, so that the error's code
 * can be compared like a value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "base/checked.h"
#include "base/rounding.h"
#include "support/error_code.h"

namespace kel {
namespace {

using test::CodeOf;

TEST(Checked16, ResultsOutsideSixteenBitsAreOverflowNeverWraps) {
  EXPECT_EQ(Add16(32766, 1), 32767);
  EXPECT_EQ(Sub16(-32767, 1), -32768);
  EXPECT_EQ(Mul16(-128, 256), -32768);
  EXPECT_EQ(CodeOf([] { Add16(32767, 1); }), ErrorCode::Overflow);
  EXPECT_EQ(CodeOf([] { Sub16(-32768, 1); }), ErrorCode::Overflow);
  EXPECT_EQ(CodeOf([] { Mul16(256, 128); }), ErrorCode::Overflow);
  EXPECT_EQ(CodeOf([] { Neg16(-32768); }), ErrorCode::Overflow);
  // The true quotient is 32768, one above the largest 16-bit value.
  EXPECT_EQ(CodeOf([] { Div16(-32768, -1); }), ErrorCode::Overflow);
  EXPECT_EQ(CodeOf([] { To16(40000); }), ErrorCode::Overflow);
}

TEST(Checked16, DivisionTruncatesTowardZeroAndZeroDivisorRaises) {
  EXPECT_EQ(Div16(7, 2), 3);
  EXPECT_EQ(Div16(-7, 2), -3);
  // The remainder takes the dividend's sign, which fits the truncated quotient: -3 * 2 + -1 = -7.
  EXPECT_EQ(Mod16(-7, 2), -1);
  EXPECT_EQ(CodeOf([] { Div16(1, 0); }), ErrorCode::DivisionByZero);
  EXPECT_EQ(CodeOf([] { Mod16(1, 0); }), ErrorCode::DivisionByZero);
}

TEST(Checked32, GoldAndTimesTrapAtThirtyTwoBits) {
  EXPECT_EQ(Add32(2147483646, 1), 2147483647);
  EXPECT_EQ(CodeOf([] { Add32(2147483647, 1); }), ErrorCode::Overflow);
  // The product is 2^32, whose low 32 bits are all zero: wrapping would give a plausible 0.
  EXPECT_EQ(CodeOf([] { Mul32(65536, 65536); }), ErrorCode::Overflow);
  EXPECT_EQ(Sub32(-2147483647, 1), std::numeric_limits<int32_t>::min());
}

TEST(Rounding, HalvesGoToEven) {
  struct Case {
    double in;
    int16_t out;
  };
  // -32768.5 is a tie between -32769 and -32768; the even one still fits, so it does not overflow.
  for (auto c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0},
                 Case{-1.5, -2}, Case{-2.5, -2}, Case{2.4999, 2}, Case{2.5001, 3}, Case{-2.6, -3},
                 Case{32767.4, 32767}, Case{-32768.5, -32768}}) {
    EXPECT_EQ(RoundTo16(c.in), c.out) << c.in;
  }
  EXPECT_EQ(CodeOf([] { RoundTo16(32767.5); }), ErrorCode::Overflow);  // rounds to 32768
  EXPECT_EQ(CodeOf([] { RoundTo16(-32769); }), ErrorCode::Overflow);
  EXPECT_EQ(RoundTo32(2147483646.5), 2147483646);
  EXPECT_EQ(CodeOf([] { RoundTo32(1e12); }), ErrorCode::Overflow);
  // NaN compares false with both limits, so a check for "too small or too large" alone would let
  // it through.
  EXPECT_EQ(CodeOf([] { RoundTo16(std::numeric_limits<double>::quiet_NaN()); }),
            ErrorCode::Overflow);
}

}  // namespace
}  // namespace kel
