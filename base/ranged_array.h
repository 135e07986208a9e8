// A fixed array indexed from Lo to Hi inclusive, as the game declares its
// tables (Items 0..400, NPCs 0..49, Flags ...). An index outside the range
// raises OutOfRange instead of touching memory.
#pragma once

#include <array>
#include <cstddef>

#include "base/errors.h"

namespace kel {

template <class T, long Lo, long Hi>
class RangedArray {
  static_assert(Hi >= Lo);

 public:
  static constexpr long kLo = Lo;
  static constexpr long kHi = Hi;
  static constexpr std::size_t kSize = static_cast<std::size_t>(Hi - Lo + 1);

  T& operator()(long i) { return data_[Slot(i)]; }
  const T& operator()(long i) const { return data_[Slot(i)]; }
  T& operator[](long i) { return data_[Slot(i)]; }
  const T& operator[](long i) const { return data_[Slot(i)]; }

  static bool InRange(long i) { return i >= Lo && i <= Hi; }
  void Fill(const T& v) { data_.fill(v); }
  T* begin() { return data_.data(); }
  T* end() { return data_.data() + kSize; }
  const T* begin() const { return data_.data(); }
  const T* end() const { return data_.data() + kSize; }
  std::array<T, kSize>& raw() { return data_; }
  const std::array<T, kSize>& raw() const { return data_; }

 private:
  static std::size_t Slot(long i) {
    if (i < Lo || i > Hi) Raise(ErrorCode::OutOfRange);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, kSize> data_{};
};

}  // namespace kel
