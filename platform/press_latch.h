// Keys and buttons are read by polling their state, so a press released
// before the next reading would never be seen (a quick tap, fast typing),
// and two taps of one key in two successive readings would read as one key
// held. A latch keeps the keys' or buttons' changes (down, up) in the order
// they came, and each reading reports every key's next change not yet
// reported: a tap between two readings reads as down, then up at the next
// reading; two taps read down, up, down, up. With no change left to report,
// a reading gives the state as it is (a key held reads as held).
//
// A reader sees no order among the changes of one reading, so none is
// reported before one that came earlier: a reading reports the changes in
// the order they came up to the first that has to wait for a later reading
// (a second change of a key), and every later one waits with it. So two
// keys tapped between two readings read one after the other, and a Shift
// released with its letter still reads as down with it.
//
// Only recent changes count: one that no reading came to within `kFreshMs`
// is dropped, so a press made while nothing read the input (a screen that
// takes none) does not act on the next screen that reads it. Both backends
// latch the keyboard; the SDL backend latches the mouse buttons too.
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
  // How long a change waits for a reading before it is forgotten: a tap
  // within the last frame or two is seen, an earlier one is not.
  static constexpr int64_t kFreshMs = 100;
  // The most changes kept waiting; beyond it the oldest are forgotten.
  static constexpr size_t kMaxWaiting = 256;

  // Remembers that code `i` went down or up at `atMs` (codes outside
  // 0..N-1 are ignored). A code's changes are expected to alternate.
  void Change(int32_t i, bool down, int64_t atMs) {
    if (i < 0 || static_cast<size_t>(i) >= N) return;
    if (changes_.size() >= kMaxWaiting) changes_.erase(changes_.begin());
    changes_.push_back({static_cast<uint16_t>(i), down, false, atMs});
  }

  // `state` holds the state as it is at `nowMs`; on return each code with a
  // change waiting reads as its next change reported now (0x80 down, 0 up),
  // or, when that change has to wait, as the last reading gave it.
  void Read(std::array<uint8_t, N>& state, int64_t nowMs) {
    std::bitset<N> touched;  // codes with a change reported or waiting
    bool held = false;       // a change waits: every later one waits too
    size_t kept = 0;
    for (Entry e : changes_) {
      if (!e.seen && e.atMs < nowMs - kFreshMs) continue;
      if (held || touched.test(e.code)) {
        if (!touched.test(e.code)) state[e.code] = last_[e.code];
        touched.set(e.code);
        held = true;
        e.seen = true;
        changes_[kept++] = e;
        continue;
      }
      touched.set(e.code);
      state[e.code] = e.down ? 0x80 : 0;
    }
    changes_.resize(kept);
    last_ = state;
  }

  // Forgets the changes (input that was not the game's).
  void Clear() { changes_.clear(); }

 private:
  struct Entry {
    uint16_t code;
    bool down;
    bool seen;  // a reading has come since it came
    int64_t atMs;
  };
  std::vector<Entry> changes_;     // in the order they came
  std::array<uint8_t, N> last_{};  // what the last reading gave
};

}  // namespace kel::platform
