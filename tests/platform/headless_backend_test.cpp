#include "platform/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/display.h"

namespace kel::platform {
namespace {

// Fills both channels with one constant level, so the peak is known beforehand. Each frame is two
// floats, but `rendered` counts frames, which is what the audio test compares with the clock.
class Silence : public AudioSource {
 public:
  void Render(float* out, int frames) override {
    for (int i = 0; i < frames * 2; ++i) out[i] = level;
    rendered += frames;
  }
  float level = 0.0f;
  int64_t rendered = 0;
};

// Declare it after the backend and before the Display: destruction runs in reverse, so the Display
// goes first, then the pointer is cleared, then the backend dies.
struct BackendScope {
  explicit BackendScope(Backend* b) { SetBackend(b); }
  ~BackendScope() { SetBackend(nullptr); }
};

TEST(HeadlessBackend, EveryReadMovesTheClockSoBusyWaitsEnd) {
  HeadlessBackend b;
  int64_t t = b.NowMs();
  std::array<uint8_t, 256> keys{};
  b.ReadKeyboard(keys);
  b.ReadMouse();
  b.Yield();
  // One millisecond each for the keyboard read, the mouse read, the yield and this second NowMs.
  EXPECT_EQ(b.NowMs(), t + 4);
}

TEST(HeadlessBackend, ScriptedInputFallsDueByTimeAndByFlip) {
  HeadlessBackend b;
  BackendScope scope(&b);
  Display d;
  b.KeyPressAt(10, 0x10, 20);  // Q held from 10 to 30 ms
  // Due at the second flip whatever the time, so the button is still up after the first flip
  // below.
  b.Schedule({InputEvent::Kind::ButtonDown, InputEvent::Due::AtFlip, 2, 1, 0});
  b.MouseMoveAt(5, 7, -3);
  b.MouseMoveAt(6, 1, 1);
  std::array<uint8_t, 256> keys{};
  while (b.Now() < 15) b.ReadKeyboard(keys);
  EXPECT_NE(keys[0x10], 0);
  MouseReading m = b.ReadMouse();  // motion adds up until it is read
  // 7 + 1 across and -3 + 1 down, from the two moves; the read empties the sum, so the next one
  // gives 0.
  EXPECT_EQ(m.dx, 8);
  EXPECT_EQ(m.dy, -2);
  EXPECT_EQ(b.ReadMouse().dx, 0);
  while (b.Now() < 31) b.ReadKeyboard(keys);
  EXPECT_EQ(keys[0x10], 0);
  d.Flip();
  EXPECT_EQ(b.ReadMouse().buttons[1], 0);
  d.Flip();
  EXPECT_NE(b.ReadMouse().buttons[1], 0);
}

// Events scheduled out of order apply in time order; events due at one
// moment keep the order they were scheduled in; the clock observer sees
// them applied.
TEST(HeadlessBackend, ManyEventsScheduledOutOfOrderApplyInOrder) {
  HeadlessBackend b;
  BackendScope scope(&b);
  for (int64_t t = 20000; t >= 1; --t) b.MouseMoveAt(t, 1, 0);  // 20,000 pending, newest first
  b.KeyDownAt(50, 0x22);
  b.KeyUpAt(50, 0x22);  // same moment, scheduled later: the key ends up
  b.KeyDownAt(40, 0x20);
  int64_t seenDx = 0;
  // Nothing else reads the mouse before this, so the read at 100 ms collects the motion of all
  // moves applied so far.
  b.OnClock([&] {
    if (b.Now() == 100) seenDx = b.ReadMouse().dx;  // the observer may read too
  });
  std::array<uint8_t, 256> keys{};
  while (b.Now() < 60) b.ReadKeyboard(keys);
  EXPECT_NE(keys[0x20], 0);
  EXPECT_EQ(keys[0x22], 0);
  while (b.Now() < 100) b.Yield();
  b.OnClock(nullptr);
  EXPECT_GE(seenDx, 90);
  while (b.Now() < 20000) b.Yield();
  // The two reads together must account for every one of the 20,000 single steps, none lost or
  // counted twice.
  EXPECT_EQ(seenDx + b.ReadMouse().dx, 20000);
}

// A key pressed and released between two readings reads as down in the
// next reading, once, and then as up; one held reads as held at every
// reading until it is released.
TEST(HeadlessBackend, AKeyPressBetweenTwoReadingsReadsAsDownOnce) {
  HeadlessBackend b;
  std::array<uint8_t, 256> keys{};
  // Each case presses its key just after the clock's next step: the
  // readings that follow, one a step, as down (D) or up (-).
  struct Case {
    const char* what;
    int code;
    int64_t holdMs;  // -1: not released
    std::string reads;
  } cases[] = {
      {"pressed and released between two readings", 30, 0, "D---"},
      {"held over three readings", 57, 3, "DDD-"},
      {"held on", 203, -1, "DDDD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t at = b.Now() + 1;
    b.KeyDownAt(at, c.code);
    if (c.holdMs >= 0) b.KeyUpAt(at + c.holdMs, c.code);
    std::string seen;
    for (int i = 0; i < 4; ++i) {
      b.ReadKeyboard(keys);
      seen += keys[static_cast<size_t>(c.code)] != 0 ? 'D' : '-';
    }
    EXPECT_EQ(seen, c.reads);
    b.KeyUpAt(b.Now() + 1, c.code);
    b.ReadKeyboard(keys);
  }
  // Two keys tapped between the same two readings read as down one after
  // the other, in the order they came.
  b.KeyPressAt(b.Now() + 1, 45, 0);
  b.KeyPressAt(b.Now() + 1, 44, 0);
  std::string seen;
  for (int i = 0; i < 3; ++i) {
    b.ReadKeyboard(keys);
    seen += keys[45] != 0 ? "X" : keys[44] != 0 ? "Z" : "-";
  }
  EXPECT_EQ(seen, "XZ-");
}

TEST(HeadlessBackend, RunawayBudgetAbortsPastItsLimit) {
  HeadlessOptions opt;
  opt.budgetMs = 100;
  HeadlessBackend b(opt);
  // NowMs itself moves the clock, so even a loop that does nothing else runs into the limit.
  EXPECT_THROW(
      {
        while (true) b.NowMs();
      },
      RunawayAbort);
  HeadlessOptions flips;
  flips.budgetFlips = 3;
  HeadlessBackend c(flips);
  BackendScope scope(&c);
  Display d;
  EXPECT_THROW(
      {
        for (int i = 0; i < 10; ++i) d.Flip();
      },
      RunawayAbort);
}

TEST(HeadlessBackend, TextsAreRecordedPerFrame) {
  HeadlessBackend b;
  BackendScope scope(&b);
  Display d;
  d.BackBuffer()->DrawText(10, 20, "Exit?");
  d.Flip();
  d.BackBuffer()->DrawText(0, 0, "Yes");
  d.CreateSurface(640, 480)->DrawText(0, 0, "hidden");  // only the back buffer is recorded
  d.Flip();
  ASSERT_EQ(b.Frames().size(), 2u);
  ASSERT_EQ(b.Frames()[0].texts.size(), 1u);
  EXPECT_EQ(b.Frames()[0].texts[0].text, "Exit?");
  EXPECT_EQ(b.Frames()[0].texts[0].x, 10);
  EXPECT_EQ(b.Frames()[0].texts[0].y, 20);
  EXPECT_EQ(b.Frames()[1].texts.size(), 1u);
  EXPECT_TRUE(b.AnyTextContains("Yes"));
  EXPECT_FALSE(b.AnyTextContains("hidden"));
}

TEST(HeadlessBackend, TheLastFrameStaysAsPresentedWhateverIsDrawnAfter) {
  // The last frame is kept without a copy; drawing the next frames, on the
  // back buffer, the front or over all of either, never changes it, and it
  // outlives the display.
  HeadlessBackend b;
  BackendScope scope(&b);
  std::vector<uint8_t> shown;
  {
    Display d;
    d.BackBuffer()->BltColorFill(Rect{0, 0, 640, 480}, 5);
    d.BackBuffer()->BltColorFill(Rect{10, 10, 20, 20}, 6);
    d.Flip();
    shown.assign(b.LastFrame()->Pixels(), b.LastFrame()->Pixels() + 640 * 480);
    ASSERT_EQ(b.LastFrame()->At(15, 15), 6);
    d.BackBuffer()->BltColorFill(Rect{0, 0, 640, 480}, 7);
    d.BackBuffer()->Set(1, 1, 8);
    d.Primary()->BltColorFill(Rect{0, 0, 640, 480}, 9);
    d.Primary()->Set(2, 2, 10);
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), b.LastFrame()->Pixels()));
    d.Flip();  // now the back buffer's 7s and 8
    EXPECT_EQ(b.LastFrame()->At(1, 1), 8);
    EXPECT_EQ(b.LastFrame()->At(15, 15), 7);
    shown.assign(b.LastFrame()->Pixels(), b.LastFrame()->Pixels() + 640 * 480);
  }
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), b.LastFrame()->Pixels()));
}

TEST(HeadlessBackend, AudioFollowsVirtualTimeExactly) {
  HeadlessBackend b;
  Silence src;
  EXPECT_TRUE(b.AudioStart(44100));
  b.SetAudioSource(&src);
  int64_t start = b.Now();
  b.Advance(1000);
  b.Yield();  // renders up to now
  // Each moment is rounded down to a frame before subtracting, so rounding never builds up over
  // many renders. From 9 to 1010 ms that is 44541 - 396 = 44145 frames, while 1001 ms taken alone
  // would give 44144.
  EXPECT_EQ(src.rendered, (b.Now() * 44100 / 1000) - (start * 44100 / 1000));
  src.level = 0.5f;
  b.Advance(10);
  EXPECT_FLOAT_EQ(b.TakeAudioPeak(), 0.5f);
  EXPECT_FLOAT_EQ(b.TakeAudioPeak(), 0.0f);  // nothing new rendered
  HeadlessBackend failing;
  failing.FailAudioStart(true);
  EXPECT_FALSE(failing.AudioStart(44100));
}

TEST(HeadlessBackend, InjectedDisplayLossMarksSurfacesLostUntilRestored) {
  HeadlessBackend b;
  BackendScope scope(&b);
  Display d;
  auto s = d.CreateSurface(32, 32);
  // The loss lasts 50 ms from now. Flips in that time fail and are not counted, and restoring
  // works only after the clock has passed the end, hence the Advance by 60.
  b.LoseDisplay(b.Now(), b.Now() + 50);
  EXPECT_NE(d.TestCooperativeLevel(), kOk);
  EXPECT_TRUE(s->IsLost());
  EXPECT_EQ(d.Flip(), kLost);
  EXPECT_EQ(b.Flips(), 0);
  EXPECT_EQ(d.RestoreAllSurfaces(), kLost);  // not back yet
  b.Advance(60);
  EXPECT_EQ(d.TestCooperativeLevel(), kOk);
  EXPECT_EQ(d.RestoreAllSurfaces(), kOk);
  EXPECT_FALSE(s->IsLost());
}

TEST(HeadlessBackend, MessageBoxesAreRecorded) {
  HeadlessBackend b;
  b.ShowMessageBox("Kelgame", "Can't initialize BASS music library.");
  ASSERT_EQ(b.MessageBoxes().size(), 1u);
  EXPECT_EQ(b.MessageBoxes()[0].second, "Can't initialize BASS music library.");
}

}  // namespace
}  // namespace kel::platform
