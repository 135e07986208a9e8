/*
 * Draws a read-only log window in software, with SDL for the window and its pixels and FreeType
 * for the glyphs. Opening sets up SDL, the window and the font, then paints once. After that,
 * appended lines are only stored and a dirty flag is set; the pump drains the event queue and
 * repaints the whole window if that flag is set. The caller must therefore keep pumping for new
 * lines to appear.
 */
#include "savemend/log_window.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace savemend {

namespace {

constexpr int kWidth = 504;
constexpr int kHeight = 336;
// The text box fills the window but for a thin margin of the form.
constexpr int kBoxLeft = 3;
constexpr int kBoxTop = 3;
// Left 3 plus 497 ends at 500, leaving four pixels of form at the right; top 3 plus 329 ends at
// 332, leaving four at the bottom.
constexpr int kBoxWidth = 497;
constexpr int kBoxHeight = 329;
constexpr int kScrollWidth = 17;
constexpr int kTextMargin = 4;
constexpr int kFontPixels = 13;

struct Rgb {
  uint8_t r, g, b;
};
constexpr Rgb kFormColour{212, 208, 200};
constexpr Rgb kBoxBack{0, 0, 0};        // the system's window-text colour
constexpr Rgb kBoxText{255, 255, 255};  // the system's window colour
constexpr Rgb kShadow{128, 128, 128};
constexpr Rgb kDarkShadow{64, 64, 64};
constexpr Rgb kLight{255, 255, 255};

// Tried in order; the first file that opens is used.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
};

}  // namespace

struct LogWindow::Impl {
  SDL_Window* window = nullptr;
  FT_Library ft = nullptr;
  FT_Face face = nullptr;
  std::vector<std::string> lines;
  bool dirty = true;
  // These defaults stay in force when no font loads, so Paint still has a non-zero line height to
  // divide by.
  int lineHeight = 15;
  int ascent = 12;

  // The order matters: the face belongs to the FreeType library and goes first, and the window
  // goes before SDL shuts down. SDL_Quit ends SDL for the whole process, so only one LogWindow
  // should live at a time.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (ft) FT_Done_FreeType(ft);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void LoadFont() {
    if (FT_Init_FreeType(&ft) != 0) {
      ft = nullptr;
      return;
    }
    for (const char* file : kFontFiles) {
      if (FT_New_Face(ft, file, 0, &face) == 0) break;
      // Keeps a failed attempt from leaving a face behind, since a null face is what marks the
      // font as absent.
      face = nullptr;
    }
    if (!face) return;
    FT_Set_Pixel_Sizes(face, 0, kFontPixels);
    // FreeType gives these metrics in 64ths of a pixel, so 960 becomes 15.
    lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  }

  // Drawing into the window's surface, clipped to a rectangle.
  SDL_Surface* target = nullptr;
  // Only PutBlend tests this rectangle; Fill ignores it.
  SDL_Rect clip{0, 0, kWidth, kHeight};

  uint32_t Map(Rgb c) const { return SDL_MapRGB(target->format, c.r, c.g, c.b); }

  void Fill(int x, int y, int w, int h, Rgb c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(target, &r, Map(c));
  }

  // Mixes towards the given background, not the pixel already there, so `bg` must match what was
  // filled beneath. Coverage 0 gives `bg` and 255 gives `fg`; white on black at 128 gives 128.
  void PutBlend(int x, int y, uint8_t coverage, Rgb fg, Rgb bg) {
    if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
    auto mix = [&](uint8_t f, uint8_t b) {
      return static_cast<uint8_t>((f * coverage + b * (255 - coverage)) / 255);
    };
    uint32_t px = SDL_MapRGB(target->format, mix(fg.r, bg.r), mix(fg.g, bg.g), mix(fg.b, bg.b));
    auto* row = static_cast<uint8_t*>(target->pixels) + y * target->pitch;
    switch (target->format->BytesPerPixel) {
      case 4: reinterpret_cast<uint32_t*>(row)[x] = px; break;
      case 2: reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(px); break;
      case 1: row[x] = static_cast<uint8_t>(px); break;
      default: break;
    }
  }

  void Text(int x, int baseline, const std::string& s, Rgb fg, Rgb bg) {
    if (!face) return;
    int pen = x;
    // Each byte is one character code; unsigned keeps bytes above 127 from turning negative. A
    // glyph that fails to load is skipped and takes no width.
    for (unsigned char ch : s) {
      if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
      FT_GlyphSlot g = face->glyph;
      const FT_Bitmap& bm = g->bitmap;
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          uint8_t cov = bm.buffer[row * static_cast<unsigned>(std::abs(bm.pitch)) + col];
          if (cov)
            PutBlend(pen + g->bitmap_left + static_cast<int>(col),
                     baseline - g->bitmap_top + static_cast<int>(row), cov, fg, bg);
        }
      }
      pen += static_cast<int>(g->advance.x >> 6);
    }
  }

  // A sunken edge of two pixels around (x, y, w, h).
  void Sunken(int x, int y, int w, int h) {
    Fill(x, y, w, 1, kShadow);
    Fill(x, y, 1, h, kShadow);
    Fill(x + 1, y + 1, w - 2, 1, kDarkShadow);
    Fill(x + 1, y + 1, 1, h - 2, kDarkShadow);
    // Painted after the shadows, so the light edge owns the bottom-left and top-right corner
    // pixels.
    Fill(x, y + h - 1, w, 1, kLight);
    Fill(x + w - 1, y, 1, h, kLight);
    Fill(x + 1, y + h - 2, w - 2, 1, kFormColour);
    Fill(x + w - 2, y + 1, 1, h - 2, kFormColour);
  }

  // A raised button face with a two-pixel edge, as the scroll bar's parts.
  void Raised(int x, int y, int w, int h) {
    Fill(x, y, w, h, kFormColour);
    Fill(x, y, w, 1, kLight);
    Fill(x, y, 1, h, kLight);
    Fill(x, y + h - 1, w, 1, kDarkShadow);
    Fill(x + w - 1, y, 1, h, kDarkShadow);
    Fill(x + 1, y + h - 2, w - 2, 1, kShadow);
    Fill(x + w - 2, y + 1, 1, h - 2, kShadow);
  }

  // The scroll bar's track: a fine checker of white and the face colour.
  void Track(int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        PutBlend(x + i, y + j, ((i + j) & 1) ? 255 : 0, kLight, kFormColour);
  }

  void Arrow(int cx, int cy, bool up) {
    // Four rows, 1, 3, 5 and 7 pixels wide, growing from the tip: downwards from cy - 2 for up,
    // upwards from cy + 1 for down.
    for (int i = 0; i < 4; ++i) {
      int y = up ? cy - 2 + i : cy + 1 - i;
      Fill(cx - i, y, 2 * i + 1, 1, {0, 0, 0});
    }
  }

  void Paint() {
    // Fetched anew for each paint, because SDL invalidates the window's surface when the window is
    // resized. On failure the dirty flag stays set, so the next Pump tries again.
    target = SDL_GetWindowSurface(window);
    if (!target) return;
    SDL_LockSurface(target);
    clip = {0, 0, target->w, target->h};
    Fill(0, 0, target->w, target->h, kFormColour);
    Sunken(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight);

    const int innerX = kBoxLeft + 2, innerY = kBoxTop + 2;
    const int innerW = kBoxWidth - 4, innerH = kBoxHeight - 4;
    const int textW = innerW - kScrollWidth;
    Fill(innerX, innerY, textW, innerH, kBoxBack);

    // The box keeps its last line in view: the text scrolls up as it grows.
    const int visible = std::max(1, (innerH - 2) / lineHeight);
    const int total = static_cast<int>(lines.size());
    // With a line height of 15, (325 - 2) / 15 shows 21 lines; of 30 lines, the first drawn is
    // then number 9, counting from 0.
    const int first = std::max(0, total - visible);
    clip = {innerX, innerY, textW, innerH};
    for (int i = first; i < total; ++i) {
      int top = innerY + 1 + (i - first) * lineHeight;
      Text(innerX + kTextMargin, top + ascent, lines[static_cast<std::size_t>(i)], kBoxText,
           kBoxBack);
    }
    // The clip must be widened again here: the track is drawn through PutBlend and lies to the
    // right of the text area, so the text clip would drop it.
    clip = {0, 0, target->w, target->h};

    // The vertical scroll bar: two arrow buttons and a thumb on a track.
    const int sx = innerX + textW;
    Track(sx, innerY, kScrollWidth, innerH);
    Raised(sx, innerY, kScrollWidth, kScrollWidth);
    Arrow(sx + kScrollWidth / 2, innerY + kScrollWidth / 2, true);
    Raised(sx, innerY + innerH - kScrollWidth, kScrollWidth, kScrollWidth);
    Arrow(sx + kScrollWidth / 2, innerY + innerH - kScrollWidth / 2, false);
    const int track = innerH - 2 * kScrollWidth;
    if (total > visible) {
      int thumb = std::max(8, track * visible / total);
      // Since `first` equals total - visible here, the thumb always rests at the bottom. With 42
      // lines and 21 visible, the 291-pixel track gets a thumb of 145 at offset 146.
      int at = (track - thumb) * first / (total - visible);
      Raised(sx, innerY + kScrollWidth + at, kScrollWidth, thumb);
    }
    SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(window);
    dirty = false;
  }
};

std::unique_ptr<LogWindow> LogWindow::Open() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Without a display named in the environment, SDL is never started and the caller gets null.
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return nullptr;
  // SIGTERM and Ctrl+C end the program as they end any other: SDL would
  // turn them into close requests, which this window ignores.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  // Created only once SDL is up, so that its destructor undoes the start on every later return,
  // including a failed window.
  auto impl = std::make_unique<Impl>();
  impl->window = SDL_CreateWindow("Savemend v4.4", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  kWidth, kHeight, SDL_WINDOW_SHOWN);
  if (!impl->window) return nullptr;
  impl->LoadFont();
  impl->Paint();
  return std::unique_ptr<LogWindow>(new LogWindow(std::move(impl)));
}

LogWindow::LogWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
LogWindow::~LogWindow() = default;

bool LogWindow::HasText() const { return impl_->face != nullptr; }

void LogWindow::Append(const std::string& line) {
  impl_->lines.push_back(line);
  impl_->dirty = true;
}

void LogWindow::Pump() {
  SDL_Event ev;
  // The queue is emptied before painting, so a burst of events or appended lines costs one
  // repaint.
  while (SDL_PollEvent(&ev)) {
    // A close request (the window manager's close, Alt+F4) is ignored.
    if (ev.type == SDL_WINDOWEVENT && (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                       ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                       ev.window.event == SDL_WINDOWEVENT_RESTORED)) {
      impl_->dirty = true;
    }
  }
  if (impl_->dirty) impl_->Paint();
}

// Blocks until the user dismisses the box. SDL returns 0 on success, and main prints to standard
// error when this is false.
bool LogWindow::ShowError(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(),
                                  impl_->window) == 0;
}

}  // namespace savemend
