#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>

#include "base/errors.h"
#include "platform/frame_convert.h"
#include "platform/sdl/scancodes.h"
#include "platform/sdl/x11_pointer.h"

namespace kel::platform {

namespace {

constexpr int kMinDisplayRetraceMs = 4;  // no display refreshes faster than 250 Hz
constexpr int kFastPresentsForNoRetrace = 30;
constexpr int kPacedRate = 60;            // presents per second without a retrace
constexpr int kAudioBufferFrames = 1024;  // about 23 ms at 44100 Hz
// The frame's size before the first present has told it.
constexpr int kFrameW = 640;
constexpr int kFrameH = 480;

// Division rounding towards minus infinity: a point left of the frame's
// place is left of its first pixel.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

int32_t ClampTo32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool WindowedRequested() {
  const char* v = std::getenv("KEL_WINDOWED");
  return v && *v && std::strcmp(v, "0") != 0;
}

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t more;
    if (c < 0x80)
      more = 0;
    else if (c >= 0xC2 && c <= 0xDF)
      more = 1;
    else if (c >= 0xE0 && c <= 0xEF)
      more = 2;
    else if (c >= 0xF0 && c <= 0xF4)
      more = 3;
    else
      return false;
    if (more > s.size() - i - 1) return false;
    for (size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

// Message texts are shown as UTF-8; texts that are not (the game's data
// files are single-byte) are read as Latin-1.
std::string ToUtf8(std::string_view s) {
  if (IsValidUtf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() * 2);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

FrameRect FitFrame(int outW, int outH, int frameW, int frameH) {
  if (outW <= 0 || outH <= 0 || frameW <= 0 || frameH <= 0) return {};
  // The largest size with the frame's aspect that fits, in whole pixels.
  int64_t w, h;
  if (static_cast<int64_t>(outW) * frameH <= static_cast<int64_t>(outH) * frameW) {
    w = outW;
    h = (static_cast<int64_t>(outW) * frameH * 2 + frameW) / (2 * static_cast<int64_t>(frameW));
  } else {
    h = outH;
    w = (static_cast<int64_t>(outH) * frameW * 2 + frameH) / (2 * static_cast<int64_t>(frameH));
  }
  // A whole-number scale keeps every source pixel the same size; take it
  // when it costs at most a fifth of the size.
  const int64_t whole = std::min(outW / frameW, outH / frameH);
  if (whole >= 1 && whole * frameW * 5 >= w * 4) {
    w = whole * frameW;
    h = whole * frameH;
  }
  FrameRect r;
  r.w = static_cast<int>(w);
  r.h = static_cast<int>(h);
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

std::optional<FramePoint> FramePointInWindow(int x, int y, int winW, int winH, int outW, int outH,
                                             int frameW, int frameH) {
  if (winW <= 0 || winH <= 0) return std::nullopt;
  const FrameRect fit = FitFrame(outW, outH, frameW, frameH);
  if (fit.w <= 0 || fit.h <= 0) return std::nullopt;
  // The output pixel at the point, then the frame pixel on that.
  const int64_t ox = FloorDiv(static_cast<int64_t>(x) * outW, winW);
  const int64_t oy = FloorDiv(static_cast<int64_t>(y) * outH, winH);
  return FramePoint{ClampTo32(FloorDiv((ox - fit.x) * frameW, fit.w)),
                    ClampTo32(FloorDiv((oy - fit.y) * frameH, fit.h))};
}

void PointerMotion::AddRelative(int32_t dx, int32_t dy) {
  // A motion of nothing (some drivers report a pointer put in a place so)
  // is no relative motion.
  if (dx == 0 && dy == 0) return;
  dx_ += dx;
  dy_ += dy;
  relative_ = true;
}

PointerMotion::Motion PointerMotion::Take(std::optional<FramePoint> place) {
  Motion m;
  if (relative_) {
    m = {ClampTo32(dx_), ClampTo32(dy_)};
  } else if (place && last_) {
    m = {ClampTo32(static_cast<int64_t>(place->x) - last_->x),
         ClampTo32(static_cast<int64_t>(place->y) - last_->y)};
  }
  if (place) last_ = place;
  dx_ = dy_ = 0;
  relative_ = false;
  return m;
}

void PointerMotion::Reset() {
  dx_ = dy_ = 0;
  relative_ = false;
  last_.reset();
}

MemoryStatus MemoryStatusFromMeminfo(std::string_view meminfo) {
  int64_t total = -1, available = -1, memFree = 0, buffers = 0, cached = 0;
  int64_t swapTotal = 0, swapFree = 0;
  std::istringstream in{std::string(meminfo)};
  std::string line;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    long long kb = 0;
    if (std::sscanf(line.c_str() + colon + 1, "%lld", &kb) != 1 || kb < 0) continue;
    int64_t bytes =
        static_cast<int64_t>(std::min<long long>(kb, std::numeric_limits<int64_t>::max() / 1024)) *
        1024;
    if (key == "MemTotal")
      total = bytes;
    else if (key == "MemAvailable")
      available = bytes;
    else if (key == "MemFree")
      memFree = bytes;
    else if (key == "Buffers")
      buffers = bytes;
    else if (key == "Cached")
      cached = bytes;
    else if (key == "SwapTotal")
      swapTotal = bytes;
    else if (key == "SwapFree")
      swapFree = bytes;
  }
  if (total < 0) Raise(ErrorCode::DeviceIO, "no MemTotal in the memory counts");
  // Kernels before 3.14 have no MemAvailable: estimate it the old way.
  if (available < 0) available = memFree + buffers + cached;
  available = std::min(available, total);

  MemoryStatus m;
  m.memoryLoad = total > 0 ? static_cast<int32_t>((total - available) * 100 / total) : 0;
  m.totalPhys = ClampTo32(total);
  m.availPhys = ClampTo32(available);
  m.totalPhysCount = total;
  m.availPhysCount = available;
  m.totalPageFile = ClampTo32(total + swapTotal);
  m.availPageFile = ClampTo32(available + swapFree);
  // The address space of a 32-bit program, as such a program was told.
  m.totalVirtual = 0x7FFE0000;
  m.availVirtual = 0x7FFE0000;
  return m;
}

SdlBackend::SdlBackend(std::string windowTitle) : title_(std::move(windowTitle)) {
  // Ctrl+C and kill keep their usual effect, even while the game is busy.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
  }
  startMs_ = SDL_GetTicks64();
}

SdlBackend::~SdlBackend() {
  AudioFree();
  CloseDisplay();
  if (audioUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

// --- display ---

bool SdlBackend::HasDisplay(std::string& why) {
  if (!videoUp_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = SDL_GetError();
      return false;
    }
    videoUp_ = true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
      std::strcmp(driver, "evdev") == 0) {
    why = std::string("only the video driver \"") + (driver ? driver : "none") +
          "\", which shows no window";
    return false;
  }
  return true;
}

bool SdlBackend::OpenDisplay() {
  if (window_) return true;
  if (!videoUp_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "No display: %s\n", SDL_GetError());
      return false;
    }
    videoUp_ = true;
  }
  // Relative motion in the device's own units, not scaled to the picture;
  // square nearest-neighbour pixels; a task switch leaves the window alone.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");

  const bool windowed = WindowedRequested();
  if (windowed) {
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640,
                               480, SDL_WINDOW_RESIZABLE);
  } else {
    // Made at the desktop's size and place from the start, so the window
    // covers the screen even where no window manager handles the request
    // for full screen.
    SDL_Rect desk{0, 0, 640, 480};
    if (SDL_GetDisplayBounds(0, &desk) != 0 || desk.w <= 0 || desk.h <= 0)
      desk = SDL_Rect{0, 0, 640, 480};
    window_ = SDL_CreateWindow(title_.c_str(), desk.x, desk.y, desk.w, desk.h,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  }
  if (!window_) {
    std::fprintf(stderr, "No window: %s\n", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::fprintf(stderr, "No renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RendererInfo info{};
  vsync_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  fastPresents_ = 0;
  lastPresent_ = 0;

  // The game reads keys as scan codes; no text input (and no input-method
  // window) is wanted.
  SDL_StopTextInput();
  ApplyMouseMode();

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  return true;
}

void SdlBackend::CloseDisplay() {
  if (!window_) return;
  SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_ShowCursor(SDL_ENABLE);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  textureW_ = textureH_ = 0;
}

void SdlBackend::Present(const Surface& front, const Palette& pal) {
  // Loops that only flip (cut scenes, credits) still answer the window.
  PumpEvents();
  if (!renderer_) return;

  const int w = front.Width();
  const int h = front.Height();
  if (!texture_ || textureW_ != w || textureH_ != h) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture_) {
      textureW_ = textureH_ = 0;
      return;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    textureW_ = w;
    textureH_ = h;
  }
  frame_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  ConvertFrame(front, pal, frame_.data());
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), w * static_cast<int>(sizeof(uint32_t)));

  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0)
    SDL_GetWindowSize(window_, &outW, &outH);
  const FrameRect fit = FitFrame(outW, outH, w, h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (fit.w > 0 && fit.h > 0) {
    const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  if (beforeShow_) beforeShow_(renderer_);
  Pace();
}

void SdlBackend::Pace() {
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const bool hidden =
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
  if (vsync_ && !hidden) {
    SDL_RenderPresent(renderer_);
    const uint64_t now = SDL_GetPerformanceCounter();
    // A retrace that holds nothing back (some drivers ignore the request)
    // shows as presents far closer together than any display refreshes;
    // pace by the clock from then on.
    if (lastPresent_ != 0 && now - lastPresent_ < freq * kMinDisplayRetraceMs / 1000) {
      if (++fastPresents_ >= kFastPresentsForNoRetrace) vsync_ = false;
    } else {
      fastPresents_ = 0;
    }
    lastPresent_ = now;
    return;
  }
  // Paced by the clock: each present is due one period after the last one.
  // A frame that came late starts the count afresh instead of hurrying.
  const uint64_t period = freq / kPacedRate;
  uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t due = lastPresent_ + period;
  if (lastPresent_ != 0 && now < due) {
    const uint64_t waitMs = (due - now) * 1000 / freq;
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    while (SDL_GetPerformanceCounter() < due) {
    }
    lastPresent_ = due;
  } else {
    lastPresent_ = now;
  }
  SDL_RenderPresent(renderer_);
}

bool SdlBackend::DisplayHeld() {
  PumpEvents();
  bool away = windowAway_;
  if (window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0)
    away = true;
  // Whoever waits for the display to come back asks again and again: do
  // not spin the processor meanwhile.
  if (away) SDL_Delay(10);
  return !away;
}

// --- clock ---

uint64_t SdlBackend::StartSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int64_t SdlBackend::NowMs() { return static_cast<int64_t>(SDL_GetTicks64() - startMs_); }

int64_t SdlBackend::EventMs(uint32_t timestamp) const {
  // An event's time is SDL's 32-bit tick count when it came: its age is
  // taken modulo 2^32, so the count's wrap does not matter.
  const uint64_t ticks = SDL_GetTicks64();
  const int64_t now = static_cast<int64_t>(ticks - startMs_);
  const int64_t age = static_cast<uint32_t>(static_cast<uint32_t>(ticks) - timestamp);
  return now - std::min(age, now);
}

// --- input ---

void SdlBackend::PumpEvents() {
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          windowAway_ = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          windowAway_ = false;
        }
        break;
      case SDL_MOUSEMOTION:
        // In relative mode the event's motion is the device's own; outside
        // it, the motion is only the pointer's change of place in window
        // points, which the place itself gives in frame pixels.
        if (SDL_GetRelativeMouseMode()) {
          motion_.AddRelative(e.motion.xrel, e.motion.yrel);
        } else {
          eventPlace_ = std::pair{e.motion.x, e.motion.y};
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        const int64_t at = EventMs(e.button.timestamp);
        if (e.button.button == SDL_BUTTON_LEFT) buttonChanges_.Change(0, down, at);
        if (e.button.button == SDL_BUTTON_RIGHT) buttonChanges_.Change(1, down, at);
        if (e.button.button == SDL_BUTTON_MIDDLE) buttonChanges_.Change(2, down, at);
        if (e.button.button == SDL_BUTTON_X1) buttonChanges_.Change(3, down, at);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // The window system's repeats of a key held are no changes.
        if (e.key.repeat == 0) {
          keyChanges_.Change(DikFromSdlScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN,
                             EventMs(e.key.timestamp));
        }
        break;
      case SDL_MOUSEWHEEL: {
        // One notch is 120 units, away from the user positive.
        int64_t notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        mouseDz_ = ClampTo32(static_cast<int64_t>(mouseDz_) + notches * 120);
        break;
      }
      default: break;
    }
  }
  // The whole queue is served first, so nothing is left behind to end the
  // program a second time.
  if (quit) throw ProgramEnd{0};
}

void SdlBackend::ReadKeyboard(std::array<uint8_t, 256>& state) {
  PumpEvents();
  state.fill(0);
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (int i = 0; keys && i < count; ++i) {
    if (!keys[i]) continue;
    if (uint8_t dik = DikFromSdlScancode(static_cast<SDL_Scancode>(i))) state[dik] = 0x80;
  }
  // Each recent change since the last reading is read in turn: a key
  // pressed and released since then reads as down, then up.
  keyChanges_.Read(state, NowMs());
}

std::optional<FramePoint> SdlBackend::PointerPlace() {
  if (!window_) return std::nullopt;
  int x = 0, y = 0;
  bool known = false;
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11) {
    // Asked of the server: under relative mode SDL's own place stands still.
    known = QueryX11Pointer(wm.info.x11.display, wm.info.x11.window, x, y);
  } else if (eventPlace_ && !SDL_GetRelativeMouseMode()) {
    std::tie(x, y) = *eventPlace_;
    known = true;
  }
  if (!known) return std::nullopt;
  int winW = 0, winH = 0;
  SDL_GetWindowSize(window_, &winW, &winH);
  int outW = winW, outH = winH;
  if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) {
    outW = winW;
    outH = winH;
  }
  return FramePointInWindow(x, y, winW, winH, outW, outH, textureW_ > 0 ? textureW_ : kFrameW,
                            textureH_ > 0 ? textureH_ : kFrameH);
}

MouseReading SdlBackend::ReadMouse() {
  PumpEvents();
  MouseReading r;
  const PointerMotion::Motion m = motion_.Take(PointerPlace());
  if (mouseAcquired_ && window_) {
    r.dx = m.dx;
    r.dy = m.dy;
    r.dz = mouseDz_;
    // The state now, or the next recent change since the last reading (a
    // tap released before this reading is not lost, a double click reads
    // as two).
    const Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    r.buttons[0] = (b & SDL_BUTTON_LMASK) ? 0x80 : 0;
    r.buttons[1] = (b & SDL_BUTTON_RMASK) ? 0x80 : 0;
    r.buttons[2] = (b & SDL_BUTTON_MMASK) ? 0x80 : 0;
    r.buttons[3] = (b & SDL_BUTTON_X1MASK) ? 0x80 : 0;
    buttonChanges_.Read(r.buttons, NowMs());
  } else {
    // Presses made while the mouse was not the game's are dropped, as they
    // are for a device that is not acquired.
    buttonChanges_.Clear();
  }
  mouseDz_ = 0;
  return r;
}

void SdlBackend::SetMouseAcquired(bool acquired) {
  mouseAcquired_ = acquired;
  ApplyMouseMode();
}

void SdlBackend::ApplyMouseMode() {
  if (!window_) return;
  // Relative mode hides the system cursor and keeps reporting motion at the
  // screen's edges. Drivers without it still report motion in windowed use.
  SDL_SetRelativeMouseMode(mouseAcquired_ ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(mouseAcquired_ ? SDL_DISABLE : SDL_ENABLE);
  // Changing the mode may move the pointer (SDL puts it back where it
  // thinks it is): the next reading takes its place afresh.
  motion_.Reset();
  eventPlace_.reset();
  mouseDz_ = 0;
  buttonChanges_.Clear();
}

void SdlBackend::Yield() { PumpEvents(); }

// --- window system ---

void SdlBackend::ShowMessageBox(std::string_view caption, std::string_view text) {
  const std::string c = ToUtf8(caption);
  const std::string t = ToUtf8(text);
  // The player needs the system cursor to press the box's button.
  const bool grabbed = window_ && SDL_GetRelativeMouseMode();
  if (grabbed) {
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_ShowCursor(SDL_ENABLE);
  }
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c.c_str(), t.c_str(), window_) != 0) {
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  }
  if (grabbed) ApplyMouseMode();
}

MemoryStatus SdlBackend::QueryMemory() {
  std::ifstream f("/proc/meminfo");
  if (!f) Raise(ErrorCode::DeviceIO, "cannot read /proc/meminfo");
  std::stringstream text;
  text << f.rdbuf();
  return MemoryStatusFromMeminfo(text.str());
}

// --- audio ---

bool SdlBackend::AudioStart(int frequency) {
  if (frequency <= 0) return false;
  if (!audioUp_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
      return false;
    }
    audioUp_ = true;
  }
  if (audioDevice_ != 0 && audioFrequency_ != frequency) CloseAudioDevice();
  if (audioDevice_ == 0) {
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kAudioBufferFrames;
    want.callback = &SdlBackend::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device takes.
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audioDevice_ == 0) {
      std::fprintf(stderr, "No sound device: %s\n", SDL_GetError());
      return false;
    }
    audioFrequency_ = frequency;
    // Opened inside LockAudio: the new device is held too until the unlock.
    if (lockDepth_ > 0 && lockedDevice_ == 0) {
      lockedDevice_ = audioDevice_;
      SDL_LockAudioDevice(lockedDevice_);
    }
  }
  SDL_PauseAudioDevice(audioDevice_, 0);
  return true;
}

void SdlBackend::AudioStop() {
  if (audioDevice_ != 0) SDL_PauseAudioDevice(audioDevice_, 1);
}

void SdlBackend::AudioFree() {
  CloseAudioDevice();  // waits for a callback in progress to finish
  audioSource_ = nullptr;
}

void SdlBackend::SetAudioSource(AudioSource* source) {
  if (audioDevice_ != 0) SDL_LockAudioDevice(audioDevice_);
  audioSource_ = source;
  if (audioDevice_ != 0) SDL_UnlockAudioDevice(audioDevice_);
}

void SdlBackend::LockAudio() {
  // Nested locks take the device once; the device locked is remembered so
  // that the matching unlock releases that one even if the device changed.
  if (lockDepth_++ == 0) {
    lockedDevice_ = audioDevice_;
    if (lockedDevice_ != 0) SDL_LockAudioDevice(lockedDevice_);
  }
}

void SdlBackend::UnlockAudio() {
  if (lockDepth_ == 0) return;
  if (--lockDepth_ == 0 && lockedDevice_ != 0) {
    SDL_UnlockAudioDevice(lockedDevice_);
    lockedDevice_ = 0;
  }
}

void SdlBackend::CloseAudioDevice() {
  if (audioDevice_ == 0) return;
  // Closing waits for the audio thread, which waits for the lock: a lock
  // held here is let go first, and the later unlock does nothing.
  if (lockedDevice_ == audioDevice_) {
    SDL_UnlockAudioDevice(lockedDevice_);
    lockedDevice_ = 0;
  }
  SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  audioFrequency_ = 0;
}

void SdlBackend::AudioCallback(void* userdata, uint8_t* stream, int len) {
  // Runs on SDL's audio thread with the device locked.
  auto* self = static_cast<SdlBackend*>(userdata);
  std::memset(stream, 0, static_cast<size_t>(len));
  AudioSource* source = self->audioSource_;
  if (!source) return;
  const int frames = len / static_cast<int>(2 * sizeof(float));
  try {
    source->Render(reinterpret_cast<float*>(stream), frames);
  } catch (...) {
    // Nothing may leave the audio thread; a failing source plays silence.
    std::memset(stream, 0, static_cast<size_t>(len));
  }
}

}  // namespace kel::platform
