#include "platform/press_latch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace kel::platform {
namespace {

// Plays a timeline of one key's changes and readings: "d5" the key goes
// down at 5 ms, "u9" up at 9 ms, "r16" a reading at 16 ms. Returns what the
// readings saw, in order: D down, - up. The state given to each reading is
// the key's state at that moment, as a backend gives it.
std::string Play(const std::string& timeline) {
  constexpr int kCode = 30;
  PressLatch<256> latch;
  std::array<uint8_t, 256> physical{};
  std::string seen;
  std::istringstream in(timeline);
  std::string step;
  while (in >> step) {
    const int64_t ms = std::stoll(step.substr(1));
    if (step[0] == 'r') {
      std::array<uint8_t, 256> state = physical;
      latch.Read(state, ms);
      seen += state[kCode] != 0 ? 'D' : '-';
    } else {
      const bool down = step[0] == 'd';
      physical[kCode] = down ? 0x80 : 0;
      latch.Change(kCode, down, ms);
    }
  }
  return seen;
}

TEST(PressLatch, EveryRecentChangeReachesTheReadingsInTurn) {
  struct Case {
    const char* what;
    const char* timeline;
    const char* reads;
  } cases[] = {
      {"nothing changed: the state as it is", "r0 r16 r32", "---"},
      {"a tap between two readings: down, then up", "r0 d2 u4 r16 r32 r48", "-D--"},
      {"two taps between two readings: down, up, down, up", "r0 d2 u4 d6 u8 r16 r32 r48 r64 r80",
       "-D-D--"},
      {"two taps falling in two successive readings", "d0 u15 r16 d30 r33 u45 r50 r67 r84",
       "D-D--"},
      {"a key held reads as held", "d2 r16 r32 r48", "DDD"},
      {"held, then released", "d2 r16 r32 u40 r48 r64", "DD--"},
      {"released and pressed again between two readings while held", "d0 r10 u20 d22 r32 r48 r64",
       "D-DD"},
      {"a tap long before the reading is forgotten", "d0 u50 r200 r216", "--"},
      {"a press long before the reading of a key still held reads as held", "d0 r500 r516", "DD"},
      {"a tap within the limit is seen", "d0 u10 r90 r106", "D-"},
      {"a change exactly at the limit is seen", "d0 u1 r100 r116", "D-"},
      {"one just past it is not", "d0 u1 r101", "-"},
      {"a release past the limit, the press after it within", "d0 r1 u10 d120 u125 r200 r216",
       "DD-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Play(c.timeline), c.reads) << c.timeline;
  }
}

TEST(PressLatch, KeysAreLatchedApartAndClearForgetsTheChanges) {
  PressLatch<256> latch;
  std::array<uint8_t, 256> state{};
  latch.Change(44, true, 1);
  latch.Change(44, false, 2);
  latch.Change(45, true, 3);
  latch.Change(45, false, 4);
  latch.Change(300, true, 5);  // no such code: ignored
  latch.Change(-1, true, 5);
  latch.Read(state, 10);
  EXPECT_EQ(state[44], 0x80);
  EXPECT_EQ(state[45], 0x80);
  EXPECT_EQ(std::count(state.begin(), state.end(), 0x80), 2);

  latch.Change(46, true, 20);
  latch.Change(46, false, 21);
  latch.Clear();
  state = {};
  latch.Read(state, 30);
  EXPECT_EQ(std::count(state.begin(), state.end(), 0x80), 0);
}

}  // namespace
}  // namespace kel::platform
