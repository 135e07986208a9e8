// Software 8-bit surfaces: the drawing layer under every screen.
//
// A surface holds palette indices, row-major with a pitch equal to its
// width. Both backends draw with this same code, so tests run the real
// drawing. Rectangles have their right and bottom edges exclusive.
//
// Status values follow the display library's: 0 when done, else a negative
// code (kRefused for a fast copy reaching outside a surface, kLost for a
// surface whose display was taken away). Statuses are returned, never
// raised: callers that care test them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors.h"

namespace kel::platform {

struct Rect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;   // exclusive
  int32_t Bottom = 0;  // exclusive
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
};

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
};
using Palette = std::array<PaletteEntry, 256>;

// A colour as one value: red + green * 256 + blue * 65536.
constexpr uint32_t RGBValue(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
         (static_cast<uint32_t>(b) << 16);
}
inline uint32_t RGBOf(const PaletteEntry& e) { return RGBValue(e.red, e.green, e.blue); }

// The palette index that shows `rgb` under `pal`: the first exact match,
// else the nearest entry by squared distance (lowest index on a tie).
uint8_t NearestIndex(const Palette& pal, uint32_t rgb);

constexpr int32_t kOk = 0;
constexpr int32_t kRefused = static_cast<int32_t>(ErrorCode::InvalidRect);
constexpr int32_t kLost = static_cast<int32_t>(ErrorCode::SurfaceLost);

// BltFast flags.
constexpr int kBltNoColorKey = 0;
constexpr int kBltSrcColorKey = 1;
constexpr int kBltWait = 16;

class Surface;

// One text drawn on a surface, as the headless backend records it.
struct DrawnText {
  int32_t x = 0;
  int32_t y = 0;
  std::string text;
  uint8_t colour = 0;  // palette index drawn with
};

// Called for every DrawText on a surface marked for recording (the back
// buffer); the headless backend installs it.
using TextSink = std::function<void(const Surface&, const DrawnText&)>;
void SetTextSink(TextSink sink);

class Surface {
 public:
  Surface(int32_t width, int32_t height, std::string name = {});

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const std::string& Name() const { return name_; }
  Rect Bounds() const { return Rect{0, 0, width_, height_}; }

  // The pixels for writing. Keyed copies remember which parts of a source
  // are blank until its pixels change through a call of this class (taking
  // the pointer counts as one): write through the pointer before the
  // surface is next drawn from or shared (ShareFrom), and take it again to
  // write after that.
  uint8_t* Pixels() { return Write(); }
  const uint8_t* Pixels() const { return pixels_.Read(); }
  uint8_t* Row(int32_t y) { return Write() + static_cast<size_t>(y) * width_; }
  const uint8_t* Row(int32_t y) const { return pixels_.Read() + static_cast<size_t>(y) * width_; }
  uint8_t At(int32_t x, int32_t y) const {
    return pixels_.Read()[static_cast<size_t>(y) * width_ + x];
  }
  void Set(int32_t x, int32_t y, uint8_t v) { Write()[static_cast<size_t>(y) * width_ + x] = v; }

  // Holds the pixels of `other` (a surface of the same size) without
  // copying them: the two share them until either writes, which first
  // takes a copy of its own. The headless backend keeps the last frame so.
  void ShareFrom(const Surface& other);

  // Source colour key: keyed copies from this surface skip index 0.
  void SetColorKey(bool on) { colorKey_ = on; }
  bool HasColorKey() const { return colorKey_; }

  // The palette that text and drawing colours are mapped through. Surfaces
  // use the display's palette unless one is set.
  void SetPalette(std::shared_ptr<const Palette> pal);
  const Palette& PaletteInUse() const;

  // Text and drawing state.
  void SetForeColor(uint32_t rgb) { foreColor_ = rgb; }
  uint32_t ForeColor() const { return foreColor_; }
  void SetFont(std::string_view name, int size, bool bold);
  int FontSize() const { return fontSize_; }
  bool FontBold() const { return fontBold_; }
  const std::string& FontName() const { return fontName_; }
  void SetFontTransparency(bool transparent) { fontTransparent_ = transparent; }
  bool FontTransparent() const { return fontTransparent_; }
  void SetRecordTexts(bool on) { recordTexts_ = on; }

  // Unclipped fast copy: refused (nothing drawn, kRefused) when the source
  // rectangle leaves `src` or the destination leaves this surface, or the
  // rectangle is empty or inverted.
  int32_t BltFast(int32_t x, int32_t y, const Surface& src, const Rect& srcRect, int flags);
  // Fills the rectangle (clipped to the surface) with one index.
  int32_t BltColorFill(const Rect& r, uint8_t index);
  // Text in the current font and fore colour with its top-left at (x, y),
  // transparent background, clipped to the surface.
  int32_t DrawText(int32_t x, int32_t y, std::string_view text);
  // Outline of the box x1..x2-1 by y1..y2-1, clipped.
  int32_t DrawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // A line from (x1, y1) up to but not including (x2, y2), clipped.
  int32_t DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // Outlined circle of radius r around (x, y), clipped.
  int32_t DrawCircle(int32_t x, int32_t y, int32_t r);

  // Read access to the whole surface. Raises SurfaceLost while lost.
  const uint8_t* Lock() const;
  void Unlock() const {}

  // Display loss: a lost surface refuses drawing (kLost) until restored;
  // restoring clears its pixels (its picture must be reloaded).
  bool IsLost() const { return lost_; }
  void MarkLost() { lost_ = true; }
  void Restore();

  // Swaps the pixels of two surfaces of one size (the flip chain).
  void SwapPixels(Surface& other);

 private:
  // The fore colour's palette index, found by NearestIndex once per colour
  // and palette change: the last few are remembered.
  uint8_t ForeIndex() const;
  struct ColourMemo {
    uint64_t epoch = 0;  // 0: empty
    const Palette* palette = nullptr;
    uint32_t rgb = 0;
    uint8_t index = 0;
  };
  mutable std::array<ColourMemo, 4> memo_{};
  mutable uint8_t memoNext_ = 0;

  // Counts the changes of the pixels: every call that can change them.
  void Changed() { ++version_; }
  // Which 16-pixel blocks of each row hold a pixel other than the key (0),
  // bit b of a row's word for pixels 16b .. 16b + 15; for surfaces up to
  // 1024 pixels wide. Found on the second wide keyed copy from a surface
  // whose pixels have not changed in between (a surface drawn from once
  // after each change costs no search); nullptr until then.
  const std::vector<uint64_t>* InkBlocks() const;
  uint64_t version_ = 0;
  mutable uint64_t seenVersion_ = ~uint64_t{0};  // the last wide keyed copy's
  mutable uint64_t inkVersion_ = ~uint64_t{0};   // the version `ink_` is of
  mutable std::vector<uint64_t> ink_;

  int32_t width_;
  int32_t height_;
  std::string name_;
  // Pixel storage. Copying a surface copies its pixels; ShareFrom lets two
  // surfaces hold the same pixels until one of them writes.
  class PixelBuffer {
   public:
    // `n` pixels, all 0.
    explicit PixelBuffer(size_t n);
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&&) noexcept = default;
    PixelBuffer& operator=(PixelBuffer&&) noexcept = default;
    const uint8_t* Read() const { return data_.get(); }
    // The pixels to write to, taken for this buffer alone first when they
    // are shared: copied when `keep`, else left as they come (for a write
    // over all of them).
    uint8_t* Write(bool keep) {
      if (data_.use_count() > 1) Unshare(keep);
      return data_.get();
    }
    void Share(const PixelBuffer& other) {
      data_ = other.data_;
      size_ = other.size_;
    }
    void Swap(PixelBuffer& other) noexcept {
      data_.swap(other.data_);
      std::swap(size_, other.size_);
    }
    size_t Size() const { return size_; }

   private:
    // Pixels start on a cache line, so rows of a 64-pixel-wide surface
    // (every screen and sheet) do too, and a sprite row at a multiple of 32
    // never straddles two lines.
    static std::shared_ptr<uint8_t[]> Allocate(size_t n);
    void Unshare(bool keep);
    std::shared_ptr<uint8_t[]> data_;
    size_t size_;
  };
  uint8_t* Write(bool keep = true) {
    Changed();
    return pixels_.Write(keep);
  }
  PixelBuffer pixels_;
  bool colorKey_ = false;
  bool lost_ = false;
  bool recordTexts_ = false;
  uint32_t foreColor_ = RGBValue(255, 255, 255);
  std::string fontName_ = "Courier New";
  int fontSize_ = 10;
  bool fontBold_ = false;
  bool fontTransparent_ = true;
  std::shared_ptr<const Palette> palette_;
};

using SurfacePtr = std::shared_ptr<Surface>;

// The palette that surfaces map colours through when none is set on them
// (the display's palette; updated by the display when the palette changes).
void SetDefaultPalette(std::shared_ptr<const Palette> pal);

// Drawing colours are looked up in a palette once per change of it: whoever
// changes the entries of a palette that surfaces draw through calls this
// (Display::SetPalette does; SetPalette and SetDefaultPalette too).
void PaletteChanged();
const Palette& DefaultPalette();

// Loads a Windows bitmap as a surface of the given size. 8-bit files load
// as raw palette indices (their own colour table is ignored: the game's
// pictures are drawn in the game palette). 1- and 4-bit files, and RLE8 and
// RLE4 files, load their indices the same way; 16-, 24- and 32-bit files
// (with or without colour masks) are mapped to the nearest entry of the
// default palette. A file of another size is scaled to the described size
// (nearest neighbour). Raises FileNotFound / BadRecord on failure, naming
// the file (KelError::file).
SurfacePtr LoadBitmapSurface(const std::string& realPath, int32_t width, int32_t height,
                             std::string name = {});

}  // namespace kel::platform
