#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "platform/display.h"

namespace kel::platform {
namespace {

// --- where the frame goes on the output ---

TEST(FitFrame, KeepsTheAspectAndPrefersWholeScales) {
  struct Case {
    int outW, outH;
    FrameRect want;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},        // the frame's own size
      {1280, 960, {0, 0, 1280, 960}},      // exactly twice
      {1920, 1080, {320, 60, 1280, 960}},  // 2.25 fits: twice is 89% of it
      {3840, 2160, {640, 120, 2560, 1920}},
      {1024, 768, {0, 0, 1024, 768}},    // 1.6: once would waste too much
      {1366, 768, {171, 0, 1024, 768}},  // height-limited, centred
      {1280, 1024, {0, 32, 1280, 960}},  // width-limited, whole
      {820, 1000, {0, 192, 820, 615}},   // a tall output
      {800, 1000, {80, 260, 640, 480}},  // once is exactly 80%: whole
      {320, 240, {0, 0, 320, 240}},      // smaller than the frame
      {641, 481, {0, 0, 640, 480}},
      {0, 768, {0, 0, 0, 0}},  // no area
      {1024, -1, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitFrame(c.outW, c.outH, 640, 480), c.want) << c.outW << "x" << c.outH;
  }
  EXPECT_EQ(FitFrame(1024, 768, 0, 480), FrameRect{});
}

// --- the pointer's place and the motion of a reading ---

TEST(FramePointInWindow, MapsWindowPointsThroughTheFramesPlace) {
  struct Case {
    const char* what;
    int x, y, winW, winH, outW, outH;
    std::optional<FramePoint> want;
  };
  const Case cases[] = {
      {"the frame's own size", 100, 200, 640, 480, 640, 480, FramePoint{100, 200}},
      {"the last pixel", 639, 479, 640, 480, 640, 480, FramePoint{639, 479}},
      {"stretched by 1.6", 160, 160, 1024, 768, 1024, 768, FramePoint{100, 100}},
      {"inside a stretched pixel", 490, 325, 1024, 768, 1024, 768, FramePoint{306, 203}},
      {"the corner of a stretched frame", 1023, 767, 1024, 768, 1024, 768, FramePoint{639, 479}},
      {"twice, centred on a wide output", 320 + 2 * 300, 60 + 2 * 200, 1920, 1080, 1920, 1080,
       FramePoint{300, 200}},
      {"left of the frame's place", 319, 59, 1920, 1080, 1920, 1080, FramePoint{-1, -1}},
      {"far left of it", 0, 0, 1920, 1080, 1920, 1080, FramePoint{-160, -30}},
      {"right of it", 1919, 1079, 1920, 1080, 1920, 1080, FramePoint{799, 509}},
      {"a high-density output of twice the window's points", 320, 240, 640, 480, 1280, 960,
       FramePoint{320, 240}},
      {"beside the window", -10, 500, 640, 480, 640, 480, FramePoint{-10, 500}},
      {"a window without area", 5, 5, 0, 480, 640, 480, std::nullopt},
      {"an output without area", 5, 5, 640, 480, 0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FramePointInWindow(c.x, c.y, c.winW, c.winH, c.outW, c.outH, 640, 480), c.want);
  }
}

// Each step: the relative motion the device reported before a reading,
// where the pointer is at the reading, and the motion the reading gives.
TEST(PointerMotion, TakesTheDevicesMotionOrElseThePointersChangeOfPlace) {
  struct Step {
    std::vector<std::pair<int32_t, int32_t>> relative;
    std::optional<FramePoint> place;
    PointerMotion::Motion want;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  using P = FramePoint;
  const Case cases[] = {
      {"a mouse: its own units, one to a pixel, summed",
       {{{{5, -3}, {7, 10}}, P{100, 100}, {12, 7}}, {{}, P{100, 100}, {0, 0}}}},
      {"a mouse moving the pointer too is counted once",
       {{{}, P{100, 100}, {0, 0}}, {{{16, 8}}, P{110, 105}, {16, 8}}, {{}, P{110, 105}, {0, 0}}}},
      {"a tablet: the change of place, measured from the last reading's place",
       {{{}, P{100, 100}, {0, 0}}, {{}, P{300, 200}, {200, 100}}, {{}, P{250, 260}, {-50, 60}}}},
      {"a mouse, then a tablet, from where the mouse left the pointer",
       {{{}, P{100, 100}, {0, 0}},
        {{{10, 5}}, P{106, 103}, {10, 5}},
        {{}, P{500, 400}, {394, 297}}}},
      {"a motion of nothing is no relative motion",
       {{{}, P{100, 100}, {0, 0}}, {{{0, 0}}, P{140, 90}, {40, -10}}}},
      {"a mouse's motion that comes back to where it started is still the mouse's",
       {{{}, P{100, 100}, {0, 0}},
        {{{5, 0}, {-5, 0}}, P{103, 100}, {0, 0}},
        {{}, P{103, 100}, {0, 0}}}},
      {"the first place known gives no motion", {{{}, P{300, 300}, {0, 0}}}},
      {"a place unknown for a while: the change since the last one known",
       {{{}, P{100, 100}, {0, 0}}, {{}, std::nullopt, {0, 0}}, {{}, P{120, 100}, {20, 0}}}},
      {"no place at all: the device's motion only",
       {{{{3, 4}}, std::nullopt, {3, 4}}, {{}, std::nullopt, {0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerMotion motion;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      for (auto [dx, dy] : s.relative) motion.AddRelative(dx, dy);
      EXPECT_EQ(motion.Take(s.place), s.want) << "step " << i;
    }
  }
  // After a reset the place is taken afresh: a pointer the system moved
  // meanwhile does not move the cursor.
  PointerMotion motion;
  motion.Take(FramePoint{100, 100});
  motion.AddRelative(9, 9);
  motion.Reset();
  EXPECT_EQ(motion.Take(FramePoint{320, 240}), (PointerMotion::Motion{0, 0}));
  EXPECT_EQ(motion.Take(FramePoint{330, 240}), (PointerMotion::Motion{10, 0}));
}

// --- memory counts ---

TEST(MemoryStatusFromMeminfo, ReadsKilobytesAsBytesAndClampsTo32Bits) {
  auto m = MemoryStatusFromMeminfo(
      "MemTotal:        1024000 kB\n"
      "MemFree:          100000 kB\n"
      "MemAvailable:     256000 kB\n"
      "SwapTotal:        512000 kB\n"
      "SwapFree:         500000 kB\n");
  EXPECT_EQ(m.length, 32);
  EXPECT_EQ(m.totalPhys, 1024000 * 1024);
  EXPECT_EQ(m.availPhys, 256000 * 1024);
  EXPECT_EQ(m.memoryLoad, 75);
  EXPECT_EQ(m.totalPageFile, (1024000 + 512000) * 1024);
  EXPECT_EQ(m.availPageFile, (256000 + 500000) * 1024);

  // A machine of 16 GB: both counts stop at the largest signed 32-bit value.
  m = MemoryStatusFromMeminfo("MemTotal: 16000000 kB\nMemAvailable: 8000000 kB\n");
  EXPECT_EQ(m.totalPhys, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(m.availPhys, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(m.memoryLoad, 50);
  // The real counts are kept beside them for the debug overlay.
  EXPECT_EQ(m.totalPhysCount, int64_t{16000000} * 1024);
  EXPECT_EQ(m.availPhysCount, int64_t{8000000} * 1024);
}

TEST(MemoryStatusFromMeminfo, OlderKernelsAndBrokenTexts) {
  // Without MemAvailable: free + buffers + cache.
  auto m = MemoryStatusFromMeminfo(
      "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n");
  EXPECT_EQ(m.availPhys, 400 * 1024);
  // Never more available than there is.
  m = MemoryStatusFromMeminfo("MemTotal: 1000 kB\nMemAvailable: 5000 kB\n");
  EXPECT_EQ(m.availPhys, 1000 * 1024);
  EXPECT_EQ(m.memoryLoad, 0);
  // Lines that are not counts are passed over.
  m = MemoryStatusFromMeminfo("garbage\nMemAvailable: x kB\nMemTotal: 2000 kB\n");
  EXPECT_EQ(m.totalPhys, 2000 * 1024);
  try {
    MemoryStatusFromMeminfo("MemFree: 100 kB\n");
    FAIL() << "no MemTotal must fail";
  } catch (const KelError& e) {
    EXPECT_EQ(e.code(), ErrorCode::DeviceIO);
  }
}

// --- the backend itself, on SDL's dummy drivers ---

void Fill(Surface& s, const Rect& r, uint8_t index) {
  for (int32_t y = r.Top; y < r.Bottom; ++y) {
    for (int32_t x = r.Left; x < r.Right; ++x) s.Set(x, y, index);
  }
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("KEL_WINDOWED");
  }
  void TearDown() override { SetBackend(nullptr); }

  static void PushMotion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
  }
  static void PushButton(uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void PushKey(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  static void PushWindowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  static void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }
  // The colour of one output pixel of the last present.
  static uint32_t OutputPixel(SDL_Renderer* r, int x, int y) {
    uint32_t px = 0;
    SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0) << SDL_GetError();
    return px;
  }
};

TEST_F(SdlBackendTest, PresentsTheFrontThroughThePaletteScaledToTheDesktop) {
  SdlBackend backend;
  SetBackend(&backend);
  Display display;
  ASSERT_NE(backend.Renderer(), nullptr);

  // Samples of each shown frame, in output pixels relative to the frame's
  // place on the output.
  FrameRect fit;
  std::vector<uint32_t> samples;
  backend.OnBeforeShow([&](SDL_Renderer* r) {
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(r, &w, &h), 0);
    fit = FitFrame(w, h, 640, 480);
    // Output pixels of source pixel 0 and of its neighbour at any scale.
    const int last = std::max(0, fit.w / 640 - 1);
    const int next = (fit.w + 639) / 640;
    samples = {OutputPixel(r, fit.x, fit.y),                          // the corner pixel
               OutputPixel(r, fit.x + last, fit.y + last),            // still the corner pixel
               OutputPixel(r, fit.x + next, fit.y),                   // its neighbour
               OutputPixel(r, fit.x + fit.w / 4, fit.y + fit.h / 2),  // left half
               OutputPixel(r, fit.x + fit.w * 3 / 4, fit.y + fit.h / 2),
               OutputPixel(r, fit.x + fit.w - 1, fit.y + fit.h - 1)};
  });

  Palette pal{};
  pal[1] = {255, 0, 0, 0};
  pal[2] = {0, 0, 255, 0};
  pal[3] = {0, 255, 0, 0};
  display.SetPalette(pal);
  // Left half red, right half blue, one green pixel in the top-left corner.
  Surface& back = *display.BackBuffer();
  Fill(back, Rect{0, 0, 320, 480}, 1);
  Fill(back, Rect{320, 0, 640, 480}, 2);
  back.Set(0, 0, 3);
  EXPECT_EQ(display.Flip(), kOk);

  // The dummy desktop is 1024 x 768: the frame fills it at 1.6.
  EXPECT_EQ(fit, (FrameRect{0, 0, 1024, 768}));
  // Nearest neighbour: the green pixel is a solid block with no blend into
  // its red neighbour.
  EXPECT_EQ(samples, (std::vector<uint32_t>{0xFF00FF00u, 0xFF00FF00u, 0xFFFF0000u, 0xFFFF0000u,
                                            0xFF0000FFu, 0xFF0000FFu}));

  // The next frame shows the buffer drawn since, in the palette of now.
  pal[2] = {255, 255, 255, 0};
  display.SetPalette(pal);
  Fill(*display.BackBuffer(), Rect{0, 0, 640, 480}, 2);
  EXPECT_EQ(display.Flip(), kOk);
  EXPECT_EQ(samples[3], 0xFFFFFFFFu);
  EXPECT_TRUE(backend.DisplayHeld());
}

TEST_F(SdlBackendTest, WindowedModeShowsTheFrameAtItsOwnSize) {
  setenv("KEL_WINDOWED", "1", 1);
  SdlBackend backend;
  ASSERT_TRUE(backend.OpenDisplay());
  int w = 0, h = 0;
  ASSERT_EQ(SDL_GetRendererOutputSize(backend.Renderer(), &w, &h), 0);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  backend.CloseDisplay();
  EXPECT_EQ(backend.Renderer(), nullptr);
}

TEST_F(SdlBackendTest, ReadsInputAndSumsMouseMotionBetweenReadings) {
  SdlBackend backend;
  ASSERT_TRUE(backend.OpenDisplay());

  std::array<uint8_t, 256> keys;
  keys.fill(0x55);
  backend.ReadKeyboard(keys);
  for (uint8_t k : keys) EXPECT_EQ(k, 0);

  PushMotion(5, -3);
  PushMotion(7, 10);
  MouseReading m = backend.ReadMouse();
  EXPECT_EQ(m.dx, 12);
  EXPECT_EQ(m.dy, 7);
  EXPECT_EQ(m.buttons, (std::array<uint8_t, 4>{}));
  m = backend.ReadMouse();
  EXPECT_EQ(m.dx, 0);
  EXPECT_EQ(m.dy, 0);

  // Motion while the mouse is not the game's is dropped.
  backend.SetMouseAcquired(false);
  PushMotion(40, 40);
  EXPECT_EQ(backend.ReadMouse().dx, 0);
  backend.SetMouseAcquired(true);
  EXPECT_EQ(backend.ReadMouse().dx, 0);

  // A keyboard read serves the window's events too: motion made before it
  // is kept for the next mouse reading.
  PushMotion(-4, 2);
  backend.ReadKeyboard(keys);
  m = backend.ReadMouse();
  EXPECT_EQ(m.dx, -4);
  EXPECT_EQ(m.dy, 2);
}

// A click or a key press made and released between two readings (a
// touchpad tap, fast typing) reads as down once, then as up.
TEST_F(SdlBackendTest, AShortClickOrKeyPressBetweenTwoReadingsIsNotLost) {
  SdlBackend backend;
  ASSERT_TRUE(backend.OpenDisplay());
  (void)backend.ReadMouse();
  PushButton(SDL_BUTTON_LEFT, true);
  PushButton(SDL_BUTTON_LEFT, false);
  MouseReading m = backend.ReadMouse();
  EXPECT_NE(m.buttons[0], 0);
  EXPECT_EQ(m.buttons[1], 0);
  EXPECT_EQ(backend.ReadMouse().buttons[0], 0);
  PushButton(SDL_BUTTON_RIGHT, true);
  PushButton(SDL_BUTTON_RIGHT, false);
  m = backend.ReadMouse();
  EXPECT_EQ(m.buttons[0], 0);
  EXPECT_NE(m.buttons[1], 0);
  EXPECT_EQ(backend.ReadMouse().buttons[1], 0);

  std::array<uint8_t, 256> keys{};
  backend.ReadKeyboard(keys);
  PushKey(SDL_SCANCODE_A, true);
  PushKey(SDL_SCANCODE_A, false);
  PushKey(SDL_SCANCODE_RETURN, true);
  PushKey(SDL_SCANCODE_RETURN, false);
  // One after the other, in the order they came.
  auto down = [&] {
    return std::count_if(keys.begin(), keys.end(), [](uint8_t k) { return k != 0; });
  };
  backend.ReadKeyboard(keys);
  EXPECT_NE(keys[30], 0);  // A, by the game's scan code
  EXPECT_EQ(down(), 1);
  backend.ReadKeyboard(keys);
  EXPECT_NE(keys[28], 0);  // Enter
  EXPECT_EQ(down(), 1);
  backend.ReadKeyboard(keys);
  EXPECT_EQ(down(), 0);
}

// Two taps of a key or two clicks between two readings read as down, up,
// down, up; a tap or click made long before the reading (while nothing
// read the input) is not seen at all.
TEST_F(SdlBackendTest, EveryRecentPressReadsAsItsOwnAndAStaleOneIsDropped) {
  SdlBackend backend;
  ASSERT_TRUE(backend.OpenDisplay());
  std::array<uint8_t, 256> keys{};
  auto readKey = [&] {
    backend.ReadKeyboard(keys);
    return keys[30] != 0 ? 'D' : '-';
  };
  auto readButton = [&] { return backend.ReadMouse().buttons[0] != 0 ? 'D' : '-'; };
  (void)readKey();
  (void)readButton();
  for (int i = 0; i < 2; ++i) {
    PushKey(SDL_SCANCODE_A, true);
    PushKey(SDL_SCANCODE_A, false);
    PushButton(SDL_BUTTON_LEFT, true);
    PushButton(SDL_BUTTON_LEFT, false);
  }
  std::string keyReads, buttonReads;
  for (int i = 0; i < 5; ++i) {
    keyReads += readKey();
    buttonReads += readButton();
  }
  EXPECT_EQ(keyReads, "D-D--");
  EXPECT_EQ(buttonReads, "D-D--");

  PushKey(SDL_SCANCODE_A, true);
  PushKey(SDL_SCANCODE_A, false);
  PushButton(SDL_BUTTON_LEFT, true);
  PushButton(SDL_BUTTON_LEFT, false);
  SDL_Delay(250);
  EXPECT_EQ(readKey(), '-');
  EXPECT_EQ(readButton(), '-');
}

// Minimising or hiding the window takes the display away; restoring it
// gives it back, and the surfaces can be restored.
TEST_F(SdlBackendTest, AMinimisedOrHiddenWindowIsADisplayTakenAway) {
  SdlBackend backend;
  SetBackend(&backend);
  Display d;
  auto picture = d.CreateSurface(32, 32, "picture");
  EXPECT_TRUE(backend.DisplayHeld());
  EXPECT_EQ(d.TestCooperativeLevel(), kOk);
  for (uint8_t away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    for (uint8_t back : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
      PushWindowEvent(away);
      EXPECT_FALSE(backend.DisplayHeld());
      EXPECT_NE(d.TestCooperativeLevel(), kOk);
      EXPECT_TRUE(picture->IsLost());
      EXPECT_NE(d.RestoreAllSurfaces(), kOk);  // not while away
      PushWindowEvent(back);
      EXPECT_TRUE(backend.DisplayHeld());
      EXPECT_EQ(d.RestoreAllSurfaces(), kOk);
      EXPECT_FALSE(picture->IsLost());
    }
  }
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheProgramFromAnyRead) {
  SdlBackend backend;
  ASSERT_TRUE(backend.OpenDisplay());
  std::array<uint8_t, 256> keys{};

  PushQuit();
  try {
    backend.ReadKeyboard(keys);
    FAIL() << "a close request must end the program";
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.exitCode, 0);
  }
  // Served once: the next read goes on.
  backend.ReadKeyboard(keys);

  PushMotion(1, 1);
  PushQuit();
  EXPECT_THROW(backend.ReadMouse(), ProgramEnd);
  PushQuit();
  EXPECT_THROW(backend.Yield(), ProgramEnd);
  PushQuit();
  Surface front(640, 480);
  EXPECT_THROW(backend.Present(front, Palette{}), ProgramEnd);
}

TEST_F(SdlBackendTest, ClockCountsFromTheStart) {
  SdlBackend backend;
  const int64_t t0 = backend.NowMs();
  EXPECT_GE(t0, 0);
  EXPECT_LT(t0, 5000);
  SDL_Delay(20);
  const int64_t t1 = backend.NowMs();
  EXPECT_GE(t1 - t0, 20);
}

TEST_F(SdlBackendTest, MemoryQueryReadsThisMachine) {
  SdlBackend backend;
  const MemoryStatus m = backend.QueryMemory();
  EXPECT_GT(m.totalPhys, 0);
  EXPECT_GE(m.availPhys, 0);
  EXPECT_LE(m.availPhys, m.totalPhys);
}

class CountingSource : public AudioSource {
 public:
  void Render(float* out, int frames) override {
    for (int i = 0; i < frames * 2; ++i) out[i] = 0.25f;
    frames_ += frames;
  }
  std::atomic<int64_t> frames_{0};
};

class ThrowingSource : public AudioSource {
 public:
  void Render(float*, int) override {
    ++calls_;
    throw KelError(ErrorCode::BadRecord);
  }
  std::atomic<int> calls_{0};
};

// Waits, a bounded time, until the audio thread has done `done`.
template <class F>
bool WaitFor(F done) {
  for (int i = 0; i < 400 && !done(); ++i) SDL_Delay(5);
  return done();
}

TEST_F(SdlBackendTest, AudioDevicePullsItsSource) {
  SdlBackend backend;
  CountingSource source;
  backend.SetAudioSource(&source);
  ASSERT_TRUE(backend.AudioStart(44100));
  EXPECT_EQ(backend.AudioFrequency(), 44100);
  EXPECT_TRUE(WaitFor([&] { return source.frames_ > 0; }));

  // Under the lock the callback cannot run.
  backend.LockAudio();
  const int64_t held = source.frames_;
  SDL_Delay(60);
  EXPECT_EQ(source.frames_, held);
  backend.UnlockAudio();
  EXPECT_TRUE(WaitFor([&] { return source.frames_ > held; }));

  // A source that fails plays silence and the device goes on.
  ThrowingSource bad;
  backend.SetAudioSource(&bad);
  EXPECT_TRUE(WaitFor([&] { return bad.calls_ > 1; }));

  backend.SetAudioSource(nullptr);
  backend.AudioStop();
  // A different frequency opens the device anew.
  ASSERT_TRUE(backend.AudioStart(22050));
  EXPECT_EQ(backend.AudioFrequency(), 22050);
  backend.AudioFree();
  EXPECT_EQ(backend.AudioFrequency(), 0);
}

TEST_F(SdlBackendTest, FreeingTheDeviceInsideTheLockDoesNotHang) {
  SdlBackend backend;
  CountingSource source;
  backend.SetAudioSource(&source);
  ASSERT_TRUE(backend.AudioStart(44100));
  backend.LockAudio();
  backend.AudioFree();
  backend.UnlockAudio();
  EXPECT_EQ(backend.AudioFrequency(), 0);
  EXPECT_FALSE(backend.AudioStart(0));
}

}  // namespace
}  // namespace kel::platform
