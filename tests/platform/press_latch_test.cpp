#include "platform/press_latch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace kel::platform {
namespace {

// Plays a timeline of changes and readings: "da5" key a goes down at 5 ms,
// "ua9" up at 9 ms, "r16" a reading at 16 ms (keys are named by letters).
// Returns what the readings saw, in order, one word each: the letters of
// the keys down, or "-". The state given to each reading is the keys' state
// at that moment, as a backend gives it.
std::string Play(const std::string& timeline) {
  PressLatch<256> latch;
  std::array<uint8_t, 256> physical{};
  std::string seen;
  std::istringstream in(timeline);
  std::string step;
  while (in >> step) {
    if (step[0] == 'r') {
      std::array<uint8_t, 256> state = physical;
      latch.Read(state, std::stoll(step.substr(1)));
      std::string word;
      for (int c = 'a'; c <= 'z'; ++c) {
        if (state[static_cast<size_t>(c)] != 0) word += static_cast<char>(c);
      }
      seen += (seen.empty() ? "" : " ") + (word.empty() ? "-" : word);
    } else {
      const bool down = step[0] == 'd';
      const auto key = static_cast<unsigned char>(step[1]);
      physical[key] = down ? 0x80 : 0;
      latch.Change(key, down, std::stoll(step.substr(2)));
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
      {"nothing changed: the state as it is", "r0 r16 r32", "- - -"},
      {"a tap between two readings: down, then up", "r0 da2 ua4 r16 r32 r48", "- a - -"},
      {"two taps between two readings: down, up, down, up",
       "r0 da2 ua4 da6 ua8 r16 r32 r48 r64 r80", "- a - a - -"},
      {"two taps falling in two successive readings", "da0 ua15 r16 da30 r33 ua45 r50 r67 r84",
       "a - a - -"},
      {"a key held reads as held", "da2 r16 r32 r48", "a a a"},
      {"held, then released", "da2 r16 r32 ua40 r48 r64", "a a - -"},
      {"released and pressed again between two readings while held",
       "da0 r10 ua20 da22 r32 r48 r64", "a - a a"},
      {"two keys tapped between two readings: one after the other", "db2 ub3 da4 ua5 r16 r32 r48",
       "b a -"},
      {"two keys going down together read together", "da2 db2 r16 ua20 ub20 r32", "ab -"},
      {"a press waits for an earlier press that waits (a doubled letter, then the next)",
       "dl0 ul0 dl16 ul16 r16 de32 ue32 r32 r48 r64 r80", "l - l e -"},
      {"a key held while waiting reads as before", "dl0 ul0 dl1 ul1 de2 r16 r32 r48 r64",
       "l - l e"},
      {"a Shift released with its letter reads down with it", "ds0 dm0 um0 us0 r16 r32", "ms -"},
      {"a release waits too", "da0 r8 dl10 ul10 dl12 ul12 ua14 r16 r32 r48 r64", "a al a al -"},
      {"a tap long before the reading is forgotten", "da0 ua50 r200 r216", "- -"},
      {"a press long before the reading of a key still held reads as held", "da0 r500 r516", "a a"},
      {"a tap within the limit is seen", "da0 ua10 r90 r106", "a -"},
      {"a change exactly at the limit is seen", "da0 ua1 r100 r116", "a -"},
      {"one just past it is not", "da0 ua1 r101", "-"},
      {"a release past the limit, the press after it within", "da0 r1 ua10 da120 ua125 r200 r216",
       "a a -"},
      {"a change that waits behind others while readings come is kept",
       "dl0 ul0 dl1 ul1 dl2 ul2 dl3 ul3 dl4 ul4 dl5 ul5 dl6 ul6 de7 ue7 "
       "r10 r30 r50 r70 r90 r110 r130 r150 r170 r190 r210 r230 r250 r270 r290 r310",
       "l - l - l - l - l - l - l e - -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Play(c.timeline), c.reads) << c.timeline;
  }
}

TEST(PressLatch, CodesOutOfRangeAreIgnoredAndClearForgetsTheChanges) {
  PressLatch<256> latch;
  std::array<uint8_t, 256> state{};
  latch.Change(300, true, 5);
  latch.Change(-1, true, 5);
  latch.Change(46, true, 20);
  latch.Change(46, false, 21);
  latch.Clear();
  latch.Read(state, 30);
  EXPECT_EQ(std::count(state.begin(), state.end(), 0), 256);
}

// However many changes come between two readings, the latch keeps at most
// its limit, the newest ones.
TEST(PressLatch, KeepsAtMostItsLimitOfChangesWaiting) {
  constexpr size_t kKept = PressLatch<256>::kMaxWaiting;
  PressLatch<256> latch;
  for (size_t i = 0; i < kKept; ++i) {  // taps of a and b in turn: twice the changes kept
    const int key = i % 2 == 0 ? 'a' : 'b';
    latch.Change(key, true, 0);
    latch.Change(key, false, 0);
  }
  // Each reading reports one tap's release and the next one's press, so the
  // taps kept are read one a reading; the last reading gives the last release.
  size_t reads = 0;
  std::array<uint8_t, 256> state{};
  do {
    state = {};
    latch.Read(state, 50);
    ++reads;
  } while (std::count(state.begin(), state.end(), 0) != 256);
  EXPECT_EQ(reads, kKept / 2 + 1);
}

}  // namespace
}  // namespace kel::platform
