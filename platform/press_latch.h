// Keys and buttons are read by polling their state, so a press released
// before the next reading would never be seen (a quick tap, fast typing),
// and two taps of one key in two successive readings would read as one key
// held. A latch keeps every key's or button's changes (down, up) since the
// last reading, in the order they came, and each reading reports the next
// change not yet reported: a tap between two readings reads as down, then
// up at the next reading; two taps read down, up, down, up. With no change
// left to report, a reading gives the state as it is (a key held reads as
// held). Only recent changes count: one older than `kFreshMs` at a reading
// is dropped, so a press made while nothing read the keyboard (a screen
// that takes no input) does not act on the next screen that does. Both
// backends latch the keyboard; the SDL backend latches the mouse buttons
// too.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel::platform {

template <size_t N>
class PressLatch {
 public:
  // How old a change may be at a reading and still be reported: a tap
  // within the last frame or two is seen, an earlier one is not.
  static constexpr int64_t kFreshMs = 100;

  // Remembers that code `i` went down or up at `atMs` (codes outside
  // 0..N-1 are ignored).
  void Change(int32_t i, bool down, int64_t atMs) {
    if (i < 0 || static_cast<size_t>(i) >= N) return;
    // A change already too old for any later reading is dropped now, so
    // that the changes kept stay few however long nothing reads them.
    std::erase_if(changes_, [&](const Entry& e) { return e.atMs < atMs - kFreshMs; });
    changes_.push_back({static_cast<uint16_t>(i), down, atMs});
  }

  // `state` holds the state as it is at `nowMs`; every code with a recent
  // change not yet reported reads instead as the first such change (0x80
  // down, 0 up), which is then forgotten. Older changes are forgotten.
  void Read(std::array<uint8_t, N>& state, int64_t nowMs) {
    std::bitset<N> reported;
    size_t kept = 0;
    for (const Entry& e : changes_) {
      if (e.atMs < nowMs - kFreshMs) continue;
      if (!reported.test(e.code)) {
        reported.set(e.code);
        state[e.code] = e.down ? 0x80 : 0;
        continue;
      }
      changes_[kept++] = e;
    }
    changes_.resize(kept);
  }

  // Forgets the changes (input that was not the game's).
  void Clear() { changes_.clear(); }

 private:
  struct Entry {
    uint16_t code;
    bool down;
    int64_t atMs;
  };
  std::vector<Entry> changes_;  // in the order they came
};

}  // namespace kel::platform
