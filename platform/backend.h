// The one interface between the game and the machine: display output,
// clock, input, window system, message box, memory query and the audio
// output device. Two backends implement it: the SDL2 one for players and
// the headless one for tests. Game code reaches it only through the
// display layer (display.h) and the free functions below, so it cannot
// tell the two apart.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace kel::platform {

struct MouseReading {
  int32_t dx = 0;  // motion since the last reading
  int32_t dy = 0;
  int32_t dz = 0;
  std::array<uint8_t, 4> buttons{};  // 0 left, 1 right; non-zero = down
};

struct MemoryStatus {
  int32_t length = 32;
  int32_t memoryLoad = 0;
  int32_t totalPhys = 0;  // bytes, signed 32-bit as stored
  int32_t availPhys = 0;
  int32_t totalPageFile = 0;
  int32_t availPageFile = 0;
  int32_t totalVirtual = 0;
  int32_t availVirtual = 0;
  // The system's own counts of physical memory in bytes, which on most
  // machines no longer fit the 32-bit fields above.
  int64_t totalPhysCount = 0;
  int64_t availPhysCount = 0;
};

// Something that fills audio frames: 44100 Hz stereo interleaved floats.
// The audio mixer implements it; the backend pulls it (SDL from its audio
// callback under the device lock, headless from the virtual clock).
class AudioSource {
 public:
  virtual ~AudioSource() = default;
  virtual void Render(float* interleavedStereo, int frames) = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Display: open the 640 x 480 output; present shows the front surface
  // through the palette and waits for the display's pace (vsync, or the
  // virtual clock's frame step).
  virtual bool OpenDisplay() = 0;
  virtual void CloseDisplay() = 0;
  virtual void Present(const Surface& front, const Palette& pal) = 0;
  // False while another program has taken the display away.
  virtual bool DisplayHeld() = 0;

  // Milliseconds since the program started. The headless clock moves on by
  // a small step at every read, so every busy wait ends.
  virtual int64_t NowMs() = 0;

  // The seed of the random generator at program start: the players'
  // backend takes it from the wall clock, the headless one from its
  // options, so that a session's seed gives the same run twice.
  virtual uint64_t StartSeed() = 0;

  // Input. Every read also serves pending window events, since the game's
  // key-release waits never yield otherwise.
  virtual void ReadKeyboard(std::array<uint8_t, 256>& state) = 0;
  virtual MouseReading ReadMouse() = 0;
  virtual void SetMouseAcquired(bool acquired) {}

  // Processes pending window messages (the game's yield).
  virtual void Yield() = 0;
  virtual void ShowMessageBox(std::string_view caption, std::string_view text) = 0;
  virtual MemoryStatus QueryMemory() = 0;

  // Audio output device at `frequency` Hz stereo. Start returns success.
  virtual bool AudioStart(int frequency) = 0;
  virtual void AudioStop() = 0;
  virtual void AudioFree() = 0;
  virtual void SetAudioSource(AudioSource* source) = 0;
  // Guards state shared with the audio thread (no-ops where there is none).
  virtual void LockAudio() {}
  virtual void UnlockAudio() {}
};

// The backend in use. The program sets it once at start; tests set theirs.
void SetBackend(Backend* backend);
Backend& CurrentBackend();
bool HasBackend();

// The clock of all timing: milliseconds since the program started, in 64
// bits, so that no elapsed time ever wraps (a 32-bit count would freeze the
// game's timers after 24.8 days of play).
int64_t TickCount();

}  // namespace kel::platform
