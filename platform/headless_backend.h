// The headless backend for tests and the scripted-session runner.
//
// - A virtual millisecond clock: Present (the flip) advances it by a frame
//   step, and every clock read, keyboard or mouse read and yield advances it
//   by a small step, so every busy wait of the game ends.
// - Scripted keyboard and mouse on a timeline, each event due at a virtual
//   time or at a flip number. Every recent change of a key's state reaches
//   the readings in turn (press_latch.h), as on the SDL backend, so a key
//   pressed and released between two readings reads as down, then up.
//   (Mouse buttons are not latched here: a click is seen only while it is
//   held at a reading.)
// - A record of every text drawn on the back buffer, per frame.
// - Each presented frame and its palette reach an observer; frames can be
//   saved as PNG files.
// - An injectable display loss, recorded message boxes, an audio start that
//   succeeds unless told to fail, and a runaway budget: past a virtual time
//   or flip count every further call throws RunawayAbort, which no guard
//   catches.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/press_latch.h"

namespace kel::platform {

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp };
  enum class Due { AtMs, AtFlip };
  Kind kind = Kind::KeyDown;
  Due due = Due::AtMs;
  int64_t when = 0;  // virtual ms, or flip number (the first flip is 1)
  int32_t a = 0;     // scan code, dx, or button index (0 left, 1 right)
  int32_t b = 0;     // dy
};

struct FrameRecord {
  int64_t flipNo = 0;
  int64_t timeMs = 0;
  std::vector<DrawnText> texts;  // drawn on the back buffer before this flip
};

struct HeadlessOptions {
  int32_t frameMs = 16;               // a flip's step of the clock
  int32_t readStepMs = 1;             // a clock, input read or yield's step
  int64_t budgetMs = 10 * 60 * 1000;  // virtual time before RunawayAbort
  int64_t budgetFlips = 200000;
  bool keepTexts = true;  // keep the per-frame text record
  uint64_t seed = 1;      // the random generator's seed at program start
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options = {});
  ~HeadlessBackend() override;

  // --- scripting ---
  void Schedule(const InputEvent& e);
  void KeyDownAt(int64_t ms, int32_t scan);
  void KeyUpAt(int64_t ms, int32_t scan);
  // Press at `ms`, release `holdMs` later.
  void KeyPressAt(int64_t ms, int32_t scan, int64_t holdMs = 50);
  void MouseMoveAt(int64_t ms, int32_t dx, int32_t dy);
  void ButtonAt(int64_t ms, int32_t button, bool down);
  void ClickAt(int64_t ms, int32_t button, int64_t holdMs = 50);
  void Advance(int64_t ms) {
    now_ += ms;
    CheckBudget();
  }
  void FailAudioStart(bool fail) { failAudio_ = fail; }
  // The display is taken away from `fromMs` until `toMs`.
  void LoseDisplay(int64_t fromMs, int64_t toMs);
  // Called after every presented frame.
  void OnFrame(std::function<void(const FrameRecord&, const Surface&, const Palette&)> f) {
    onFrame_ = std::move(f);
  }
  // Called after every step of the virtual clock (reads, yields, flips),
  // once the events due by then have been applied.
  void OnClock(std::function<void()> f) { onClock_ = std::move(f); }
  // Called with every block of sound the audio source renders
  // (interleaved stereo frames, in order), so a test can keep what a
  // listener would have heard.
  void OnAudio(std::function<void(const float* interleavedStereo, int frames)> f) {
    onAudio_ = std::move(f);
  }

  // --- observation ---
  int64_t Now() const { return now_; }
  int64_t Flips() const { return flips_; }
  const std::vector<FrameRecord>& Frames() const { return frames_; }
  const std::vector<DrawnText>& PendingTexts() const { return pending_.texts; }
  // Every text drawn so far, in order.
  std::vector<DrawnText> AllTexts() const;
  bool AnyTextContains(std::string_view needle) const;
  const std::vector<std::pair<std::string, std::string>>& MessageBoxes() const { return boxes_; }
  const std::array<uint8_t, 256>& Keys() const { return keys_; }
  const Surface* LastFrame() const { return lastFrame_.get(); }
  const Palette& LastPalette() const { return lastPalette_; }
  bool AudioRunning() const { return audioStarted_; }
  int64_t AudioFramesRendered() const { return audioFrames_; }
  // Renders audio up to the current virtual time and returns the peak
  // absolute sample of what was rendered since the last call.
  float TakeAudioPeak();

  // --- Backend ---
  bool OpenDisplay() override;
  void CloseDisplay() override;
  void Present(const Surface& front, const Palette& pal) override;
  bool DisplayHeld() override;
  int64_t NowMs() override;
  uint64_t StartSeed() override { return opt_.seed; }
  void ReadKeyboard(std::array<uint8_t, 256>& state) override;
  MouseReading ReadMouse() override;
  void SetMouseAcquired(bool acquired) override { mouseAcquired_ = acquired; }
  void Yield() override;
  void ShowMessageBox(std::string_view caption, std::string_view text) override;
  MemoryStatus QueryMemory() override;
  bool AudioStart(int frequency) override;
  void AudioStop() override;
  void AudioFree() override;
  void SetAudioSource(AudioSource* source) override;
  // There is no audio thread here; taking the lock first renders the audio
  // that virtual time says has played, so a change made now takes effect
  // at the present moment, not back at the last clock step.
  void LockAudio() override { RenderAudio(); }

 private:
  void Step(int32_t ms);
  void Apply(const InputEvent& e);
  void ApplyDue();
  void CheckBudget();
  void RenderAudio();

  HeadlessOptions opt_;
  int64_t now_ = 0;
  int64_t flips_ = 0;
  // Pending events, each queue sorted by `when`; the ones before next* have
  // been applied.
  std::vector<InputEvent> byTime_;
  std::vector<InputEvent> byFlip_;
  size_t nextTime_ = 0;
  size_t nextFlip_ = 0;
  std::array<uint8_t, 256> keys_{};
  MouseReading mouse_{};
  // The keys' changes not yet read, each read in turn.
  PressLatch<256> keyChanges_;
  bool mouseAcquired_ = true;
  bool displayOpen_ = false;
  std::vector<std::pair<int64_t, int64_t>> losses_;
  FrameRecord pending_;
  std::vector<FrameRecord> frames_;
  std::unique_ptr<Surface> lastFrame_;
  Palette lastPalette_{};
  std::vector<std::pair<std::string, std::string>> boxes_;
  std::function<void(const FrameRecord&, const Surface&, const Palette&)> onFrame_;
  std::function<void(const float*, int)> onAudio_;
  std::function<void()> onClock_;
  bool failAudio_ = false;
  bool audioStarted_ = false;
  int audioFrequency_ = 44100;
  AudioSource* audioSource_ = nullptr;
  int64_t audioFrames_ = 0;
  float audioPeak_ = 0.0f;
};

// Saves an 8-bit surface as an indexed PNG with the given palette.
// Returns false when the file cannot be written.
bool SavePng(const std::string& path, const Surface& s, const Palette& pal);

}  // namespace kel::platform
