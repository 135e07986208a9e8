/*
 * Stands in for display, input, sound and clock with state in memory and a virtual time that moves
 * in Step. Present, NowMs, Yield and the input reads each call Step, which applies the scheduled
 * input now due and renders the sound for the time passed. Drawn texts gather in a pending record
 * until Present completes it as a frame. Running the same calls with the same schedule therefore
 * does not depend on real time.
 */
#include "platform/headless_backend.h"

#include <algorithm>
#include <cmath>

namespace kel::platform {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : opt_(options) {
  SetTextSink([this](const Surface&, const DrawnText& t) {
    if (opt_.keepTexts) pending_.texts.push_back(t);
  });
}

// The callback captured `this`, so it has to be taken out before the object goes.
HeadlessBackend::~HeadlessBackend() { SetTextSink(nullptr); }

void HeadlessBackend::Schedule(const InputEvent& e) {
  // Two queues, one per kind of due, each sorted by when its events fall
  // due; events due at one moment keep the order they were scheduled in.
  std::vector<InputEvent>& q = e.due == InputEvent::Due::AtFlip ? byFlip_ : byTime_;
  size_t& next = e.due == InputEvent::Due::AtFlip ? nextFlip_ : nextTime_;
  // The search starts at the first event not yet applied. One scheduled for a moment already past,
  // say 100 when the clock is at 500, goes to the front of the waiting ones and is applied at the
  // next step.
  auto pos =
      std::upper_bound(q.begin() + static_cast<long>(next), q.end(), e,
                       [](const InputEvent& l, const InputEvent& r) { return l.when < r.when; });
  q.insert(pos, e);
}

void HeadlessBackend::KeyDownAt(int64_t ms, int32_t scan) {
  Schedule({InputEvent::Kind::KeyDown, InputEvent::Due::AtMs, ms, scan, 0});
}
void HeadlessBackend::KeyUpAt(int64_t ms, int32_t scan) {
  Schedule({InputEvent::Kind::KeyUp, InputEvent::Due::AtMs, ms, scan, 0});
}
// If one clock step covers the whole hold, both events are applied in it and keys_ shows the key
// up again; only keyChanges_ has been told of the press.
void HeadlessBackend::KeyPressAt(int64_t ms, int32_t scan, int64_t holdMs) {
  KeyDownAt(ms, scan);
  KeyUpAt(ms + holdMs, scan);
}
void HeadlessBackend::MouseMoveAt(int64_t ms, int32_t dx, int32_t dy) {
  Schedule({InputEvent::Kind::MouseMove, InputEvent::Due::AtMs, ms, dx, dy});
}
void HeadlessBackend::ButtonAt(int64_t ms, int32_t button, bool down) {
  Schedule({down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, InputEvent::Due::AtMs,
            ms, button, 0});
}
void HeadlessBackend::ClickAt(int64_t ms, int32_t button, int64_t holdMs) {
  ButtonAt(ms, button, true);
  ButtonAt(ms + holdMs, button, false);
}

void HeadlessBackend::LoseDisplay(int64_t fromMs, int64_t toMs) {
  losses_.emplace_back(fromMs, toMs);
}

void HeadlessBackend::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: {
      // Only a change of the key's state is latched: a second press of a
      // key already down is nothing, as on a real keyboard.
      if (e.a < 0 || e.a >= 256) break;
      const uint8_t now = e.kind == InputEvent::Kind::KeyDown ? 0x80 : 0;
      uint8_t& key = keys_[static_cast<size_t>(e.a)];
      if (key == now) break;
      key = now;
      // The change is stamped with the clock after the step, not with the event's own time: an
      // event due at 105 in a step from 100 to 116 gets 116.
      keyChanges_.Change(e.a, now != 0, now_);
      break;
    }
    case InputEvent::Kind::MouseMove:
      // Movements add up until ReadMouse takes them.
      mouse_.dx += e.a;
      mouse_.dy += e.b;
      break;
    case InputEvent::Kind::ButtonDown:
      if (e.a >= 0 && e.a < 4) mouse_.buttons[static_cast<size_t>(e.a)] = 0x80;
      break;
    case InputEvent::Kind::ButtonUp:
      if (e.a >= 0 && e.a < 4) mouse_.buttons[static_cast<size_t>(e.a)] = 0;
      break;
  }
}

void HeadlessBackend::ApplyDue() {
  // Each queue is consumed from its front: the time-ordered events first,
  // then the flip-ordered ones. The cost of a clock step does not grow with
  // the number of events still pending.
  while (nextTime_ < byTime_.size() && byTime_[nextTime_].when <= now_) Apply(byTime_[nextTime_++]);
  // Present raises flips_ before it steps, so an event due at flip 3 is applied inside the third
  // Present, after that frame has gone to onFrame_.
  while (nextFlip_ < byFlip_.size() && byFlip_[nextFlip_].when <= flips_)
    Apply(byFlip_[nextFlip_++]);
}

// Ends a program loop that would otherwise run on forever, by throwing out of whichever call moved
// the clock. The limit itself is allowed: a budget of 1000 ms throws at 1001.
void HeadlessBackend::CheckBudget() {
  if (now_ > opt_.budgetMs)
    throw RunawayAbort{"virtual time budget of " + std::to_string(opt_.budgetMs) + " ms spent"};
  if (flips_ > opt_.budgetFlips)
    throw RunawayAbort{"flip budget of " + std::to_string(opt_.budgetFlips) + " spent"};
}

// The clock moves first because the later steps compare against now_. The budget check precedes
// input and sound, so an overrun applies neither. onClock_ runs last and sees the state for the
// new time; a callback that calls a stepping method such as NowMs enters Step again.
void HeadlessBackend::Step(int32_t ms) {
  now_ += ms;
  CheckBudget();
  ApplyDue();
  RenderAudio();
  if (onClock_) onClock_();
}

bool HeadlessBackend::OpenDisplay() {
  displayOpen_ = true;
  return true;
}

void HeadlessBackend::CloseDisplay() { displayOpen_ = false; }

// A loss covers its start but not its end: from 100 to 200, the display is back at 200. Asking
// does not move the clock, so a waiting loop must also call something that does.
bool HeadlessBackend::DisplayHeld() {
  for (const auto& [from, to] : losses_) {
    if (now_ >= from && now_ < to) return false;
  }
  return true;
}

void HeadlessBackend::Present(const Surface& front, const Palette& pal) {
  ++flips_;
  pending_.flipNo = flips_;
  pending_.timeMs = now_;
  if (!lastFrame_ || lastFrame_->Width() != front.Width() ||
      lastFrame_->Height() != front.Height()) {
    lastFrame_ = std::make_unique<Surface>(front.Width(), front.Height(), "LastFrame");
  }
  lastFrame_->ShareFrom(front);  // no copy: the front takes its own before it is drawn on
  lastPalette_ = pal;
  if (onFrame_) onFrame_(pending_, *lastFrame_, lastPalette_);
  if (opt_.keepTexts) frames_.push_back(std::move(pending_));
  // A fresh record is needed whether or not the old one was moved away. Stepping comes after it,
  // so the finished frame carries the time before its own duration, and what onClock_ draws
  // belongs to the next frame.
  pending_ = FrameRecord{};
  Step(opt_.frameMs);
}

int64_t HeadlessBackend::NowMs() {
  // Reading the time costs readStepMs, so with a positive step a loop that only polls the clock
  // still gets to its end.
  Step(opt_.readStepMs);
  return now_;
}

void HeadlessBackend::ReadKeyboard(std::array<uint8_t, 256>& state) {
  Step(opt_.readStepMs);
  state = keys_;
  keyChanges_.Read(state, now_);
}

MouseReading HeadlessBackend::ReadMouse() {
  Step(opt_.readStepMs);
  MouseReading r = mouse_;
  // Movement is handed out once, while button states stay. It is cleared even when the mouse is
  // not acquired, so it cannot pile up and arrive as one jump later.
  mouse_.dx = mouse_.dy = mouse_.dz = 0;
  if (!mouseAcquired_) {
    r = MouseReading{};
  }
  return r;
}

void HeadlessBackend::Yield() { Step(opt_.readStepMs); }

void HeadlessBackend::ShowMessageBox(std::string_view caption, std::string_view text) {
  boxes_.emplace_back(std::string(caption), std::string(text));
}

MemoryStatus HeadlessBackend::QueryMemory() {
  MemoryStatus m;
  m.totalPhys = 256 * 1024 * 1024;
  m.availPhys = 128 * 1024 * 1024;
  m.totalPhysCount = m.totalPhys;
  m.availPhysCount = m.availPhys;
  return m;
}

bool HeadlessBackend::AudioStart(int frequency) {
  if (failAudio_) return false;
  audioStarted_ = true;
  audioFrequency_ = frequency;
  // Counts everything before the start as already played. Started at 2000 ms and 44100 Hz this is
  // 88200; at 2010 ms the target is 88641, so 441 frames are rendered.
  audioFrames_ = now_ * frequency / 1000;
  return true;
}

void HeadlessBackend::AudioStop() { audioStarted_ = false; }
// Unlike AudioStop this also forgets the source, so after a restart nothing is rendered until
// SetAudioSource is called.
void HeadlessBackend::AudioFree() {
  audioStarted_ = false;
  audioSource_ = nullptr;
}

void HeadlessBackend::SetAudioSource(AudioSource* source) {
  // The old source first renders the frames due up to now, so the new one starts at the present
  // moment.
  RenderAudio();
  audioSource_ = source;
}

void HeadlessBackend::RenderAudio() {
  // Pull exactly as many frames as virtual time says have played, so song
  // positions and song ends follow the virtual clock.
  if (!audioStarted_) return;
  // Computed from the whole time, not added up per step, so fractions are not lost: at 22050 Hz,
  // steps of 1 ms rounded down to 22 frames would fall 50 short each second.
  int64_t target = now_ * audioFrequency_ / 1000;
  if (target <= audioFrames_) return;
  int64_t count = target - audioFrames_;
  // Advanced even without a source, so one set later is not asked for the silent time.
  audioFrames_ = target;
  if (!audioSource_) return;
  static thread_local std::vector<float> buf;
  while (count > 0) {
    // Blocks hold at most 4096 stereo frames: 10000 go as 4096, 4096 and 1808.
    int n = static_cast<int>(std::min<int64_t>(count, 4096));
    buf.assign(static_cast<size_t>(n) * 2, 0.0f);
    audioSource_->Render(buf.data(), n);
    if (onAudio_) onAudio_(buf.data(), n);
    for (float v : buf) audioPeak_ = std::max(audioPeak_, std::fabs(v));
    count -= n;
  }
}

// Renders what is due first, then resets, so each call covers the sound since the previous one.
float HeadlessBackend::TakeAudioPeak() {
  RenderAudio();
  float p = audioPeak_;
  audioPeak_ = 0.0f;
  return p;
}

// Includes texts drawn since the last Present. With keepTexts off, none are gathered.
std::vector<DrawnText> HeadlessBackend::AllTexts() const {
  std::vector<DrawnText> all;
  for (const auto& f : frames_) all.insert(all.end(), f.texts.begin(), f.texts.end());
  all.insert(all.end(), pending_.texts.begin(), pending_.texts.end());
  return all;
}

// Matches case exactly and within one drawn text, so words drawn by separate calls are not found
// as one phrase.
bool HeadlessBackend::AnyTextContains(std::string_view needle) const {
  for (const auto& t : AllTexts()) {
    if (t.text.find(needle) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kel::platform
