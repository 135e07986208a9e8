// Keys and buttons are read by polling their state, so a press released
// before the next reading would never be seen (a quick tap, fast typing).
// A latch remembers every press since the last reading, so that it reads
// as down in the next reading, once; a key or button held reads as held by
// its state all the same. Both backends latch the keyboard; the SDL backend
// latches the mouse buttons too.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

namespace kel::platform {

template <size_t N>
class PressLatch {
 public:
  // Remembers a press of code `i` (codes outside 0..N-1 are ignored).
  void Press(int32_t i) {
    if (i >= 0 && static_cast<size_t>(i) < N) pressed_.set(static_cast<size_t>(i));
  }
  // Marks every code pressed since the last reading as down (0x80) in the
  // state being read, and forgets the presses.
  void Apply(std::array<uint8_t, N>& state) {
    for (size_t i = 0; i < N; ++i) {
      if (pressed_.test(i)) state[i] = 0x80;
    }
    pressed_.reset();
  }
  // Forgets the presses (input that was not the game's).
  void Clear() { pressed_.reset(); }

 private:
  std::bitset<N> pressed_;
};

}  // namespace kel::platform
