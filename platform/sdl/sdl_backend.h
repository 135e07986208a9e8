// The players' backend on SDL2.
//
// - Display: a desktop-sized full-screen window (or, with the environment
//   variable KEL_WINDOWED=1, a resizable 640 x 480 window for debugging).
//   The 8-bit front surface is turned into 32-bit colour through the
//   palette at every present and shown scaled to the output with its aspect
//   kept and square nearest-neighbour pixels (see FitFrame). Presents are
//   paced by the display's vertical retrace; where the renderer has none (or
//   it does not hold presents back, or the window is hidden) they are paced
//   to 60 per second.
// - The display counts as taken away while the window is minimised or
//   hidden (the player switched away): the exploration loop then waits,
//   and restores the surfaces and reloads the pictures on return.
// - Clock: milliseconds since the backend was made, 64-bit.
// - Keyboard: SDL's key state translated to the game's scan codes
//   (scancodes.h); mouse: relative motion summed between readings, like a
//   polled DirectInput mouse, or, where the device reports none (a tablet,
//   a remote desktop, a pointer moved to a place), the pointer's change of
//   place on the frame (PointerMotion). Every recent change of a key or
//   button since the last reading is read in turn (press_latch.h): one
//   pressed and released between two readings reads as down, then up.
//   Every input read and every present first serves pending window events;
//   closing the window ends the program (ProgramEnd with code 0, which
//   passes every guard).
// - Audio: one SDL output device, stereo floats, pulled from an
//   AudioSource on SDL's audio thread.
//
// Video and audio are started separately and only when first needed, so a
// machine without sound still shows the game, and the other way round.
// One SdlBackend per program: its destructor shuts SDL down.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/press_latch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace kel::platform {

// Where a frame of frameW x frameH goes on an output of outW x outH pixels:
// centred, aspect kept, as large as fits. A whole-number scale is used when
// it gives at least 80% of the largest size (even pixels); below that the
// frame is stretched by the fractional scale so that it still fills the
// output's width or height. Empty when the output has no area.
struct FrameRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const FrameRect&) const = default;
};
FrameRect FitFrame(int outW, int outH, int frameW, int frameH);

// A pixel of the frame; beside the frame's place on the output it lies
// outside 0..frameW-1 or 0..frameH-1.
struct FramePoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const FramePoint&) const = default;
};

// The frame pixel under the point (x, y) of a window of winW x winH points
// whose output has outW x outH pixels (more than the window's points on a
// high-density display), with the frame of frameW x frameH placed on the
// output by FitFrame, as every present places it. Nothing when the window,
// the output or the frame has no area.
std::optional<FramePoint> FramePointInWindow(int x, int y, int winW, int winH, int outW, int outH,
                                             int frameW, int frameH);

// The motion of one mouse reading, taken from one of two sources: the
// device's own relative motion where it reported some since the last
// reading, one unit to a frame pixel as a mouse always moved the cursor;
// otherwise the pointer's change of place on the frame, for the devices
// that put the pointer in a place and report no relative motion (a tablet,
// a remote desktop, a virtual machine's pointer). Never both at once: a
// mouse moves the pointer too, and that change is not counted a second
// time. Either way the place is taken afresh at every reading, so the next
// change of place is measured from where the pointer is.
class PointerMotion {
 public:
  struct Motion {
    int32_t dx = 0;
    int32_t dy = 0;
    bool operator==(const Motion&) const = default;
  };
  // Relative motion from one event of the device.
  void AddRelative(int32_t dx, int32_t dy);
  // The motion since the last reading, with the pointer now at `place`
  // (nothing when its place is unknown), and the start of the next.
  Motion Take(std::optional<FramePoint> place);
  // Forgets the motion and the place: the mode changed, or the pointer was
  // moved by the system.
  void Reset();

 private:
  int64_t dx_ = 0;
  int64_t dy_ = 0;
  bool relative_ = false;  // relative motion came since the last reading
  std::optional<FramePoint> last_;
};

// The memory counts from the text of /proc/meminfo (sizes in kB there, in
// bytes here, each clamped to the signed 32-bit range of the stored fields).
// Raises DeviceIO when the text has no MemTotal.
MemoryStatus MemoryStatusFromMeminfo(std::string_view meminfo);

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(std::string windowTitle = "Kelgame");
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool OpenDisplay() override;
  // Whether there is a display to show the game on: the video system
  // starts on a driver that shows windows (not SDL's off-screen or dummy
  // fallbacks). Otherwise `why` says what is missing. The player's program
  // asks first; OpenDisplay itself opens on any driver (the tests use the
  // dummy one).
  bool HasDisplay(std::string& why);
  void CloseDisplay() override;
  void Present(const Surface& front, const Palette& pal) override;
  bool DisplayHeld() override;
  int64_t NowMs() override;
  uint64_t StartSeed() override;
  void ReadKeyboard(std::array<uint8_t, 256>& state) override;
  MouseReading ReadMouse() override;
  void SetMouseAcquired(bool acquired) override;
  void Yield() override;
  void ShowMessageBox(std::string_view caption, std::string_view text) override;
  MemoryStatus QueryMemory() override;
  bool AudioStart(int frequency) override;
  void AudioStop() override;
  void AudioFree() override;
  void SetAudioSource(AudioSource* source) override;
  void LockAudio() override;
  void UnlockAudio() override;

  // For tests and tools: the renderer (null while the display is closed),
  // whether presents are paced by the display, and the audio device's
  // frequency (0 while closed).
  SDL_Renderer* Renderer() const { return renderer_; }
  // Called at every present with the finished frame still readable on the
  // renderer, just before it is shown.
  void OnBeforeShow(std::function<void(SDL_Renderer*)> f) { beforeShow_ = std::move(f); }
  bool PacedByDisplay() const { return vsync_; }
  int AudioFrequency() const { return audioFrequency_; }

 private:
  // Serves pending window events: sums mouse motion, latches key and button
  // presses, ends the program on a close request.
  void PumpEvents();
  // An event's time stamp as a time of NowMs, never later than now.
  int64_t EventMs(uint32_t timestamp) const;
  // The pointer's place on the frame now, when it can be known.
  std::optional<FramePoint> PointerPlace();
  void Pace();
  void ApplyMouseMode();
  void CloseAudioDevice();
  static void AudioCallback(void* self, uint8_t* stream, int len);

  std::string title_;
  uint64_t startMs_ = 0;
  bool videoUp_ = false;
  bool audioUp_ = false;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0;
  int textureH_ = 0;
  std::vector<uint32_t> frame_;  // the converted front surface, 0xFFRRGGBB
  std::function<void(SDL_Renderer*)> beforeShow_;

  // Pacing: whether the renderer waits for the retrace, the time of the last
  // present (performance-counter ticks), and a count of presents that came
  // back too fast for any real retrace.
  bool vsync_ = false;
  uint64_t lastPresent_ = 0;
  int fastPresents_ = 0;

  bool mouseAcquired_ = true;
  PointerMotion motion_;
  // The pointer's place in the window (in its points) by the last motion
  // event, for drivers that cannot be asked; outside relative mode only.
  std::optional<std::pair<int, int>> eventPlace_;
  int32_t mouseDz_ = 0;
  // Changes not yet read, each read in turn: keys by the game's scan code,
  // buttons 0 left, 1 right, 2 middle, 3 first extra.
  PressLatch<256> keyChanges_;
  PressLatch<4> buttonChanges_;
  bool windowAway_ = false;  // minimised or hidden, by the window's events

  uint32_t audioDevice_ = 0;
  int audioFrequency_ = 0;
  AudioSource* audioSource_ = nullptr;  // read on the audio thread under the device lock
  uint32_t lockedDevice_ = 0;           // the device that LockAudio holds
  int lockDepth_ = 0;
};

}  // namespace kel::platform
