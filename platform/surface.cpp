// Software 8-bit surfaces: copies, fills, text and outlines on palette
// indices. Fast copies are unclipped and refused at the edges; every other
// drawing operation is clipped to the surface.
#include "platform/surface.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "base/run_state.h"
#include "platform/font.h"
#include "platform/keyed_copy.h"

namespace kel::platform {

namespace {

__extension__ typedef __int128 Wide;  // products of two 32-bit spans

TextSink gSink;
// Counts palette changes from 1; a drawing colour found in a palette is
// remembered with the count at the time, so a change forgets it. Only ever
// counts up: a run reset needs nothing of it.
uint64_t gPaletteEpoch = 1;
std::shared_ptr<const Palette> gDefault = std::make_shared<Palette>();
[[maybe_unused]] const bool kResets =
    (OnRunReset([] { gDefault = std::make_shared<Palette>(); }), true);

// Wide keyed copies skip the source's blank 16-pixel blocks (see
// Surface::InkBlocks): a border over the whole screen, blank inside, is
// read and written only where it has something to show.
constexpr size_t kInkBlock = 16;
constexpr size_t kInkMinWidth = 128;

// The keyed copy of the source rectangle at column `left`, row `top` of a
// surface whose blocks with ink are `ink`: rows whose blocks are alike go
// together, each run of blocks with ink one rectangle.
void KeyedCopyByInk(uint8_t* to, size_t dstPitch, const uint8_t* from, size_t srcPitch, size_t left,
                    size_t width, size_t top, size_t rows, const std::vector<uint64_t>& ink) {
  const size_t right = left + width;
  const size_t b0 = left / kInkBlock;
  const size_t b1 = (right + kInkBlock - 1) / kInkBlock;  // at most 64
  const uint64_t upTo = b1 == 64 ? ~uint64_t{0} : (uint64_t{1} << b1) - 1;
  const uint64_t blocks = upTo & ~((uint64_t{1} << b0) - 1);
  size_t r = 0;
  while (r < rows) {
    const uint64_t m = ink[top + r] & blocks;
    size_t e = r + 1;
    while (e < rows && (ink[top + e] & blocks) == m) ++e;
    uint64_t rest = m;
    while (rest != 0) {
      const int s = std::countr_zero(rest);
      const uint64_t above = rest >> s;
      const int len = ~above == 0 ? 64 - s : std::countr_zero(~above);
      const size_t x0 = std::max(left, static_cast<size_t>(s) * kInkBlock);
      const size_t x1 = std::min(right, static_cast<size_t>(s + len) * kInkBlock);
      KeyedCopy(to + r * dstPitch + (x0 - left), dstPitch, from + r * srcPitch + (x0 - left),
                srcPitch, x1 - x0, e - r);
      rest = s + len == 64 ? 0 : rest & ~((uint64_t{1} << (s + len)) - 1);
    }
    r = e;
  }
}

// Opaque rows; the widths of window pieces and sprites get copies of a
// size the compiler knows.
void CopyRows(uint8_t* to, size_t dstPitch, const uint8_t* from, size_t srcPitch, size_t rowLen,
              size_t rows) {
  auto each = [&](auto n) {
    for (size_t r = 0; r < rows; ++r) std::memcpy(to + r * dstPitch, from + r * srcPitch, n);
  };
  switch (rowLen) {
    case 16: each(std::integral_constant<size_t, 16>{}); return;
    case 32: each(std::integral_constant<size_t, 32>{}); return;
    case 64: each(std::integral_constant<size_t, 64>{}); return;
    case 96: each(std::integral_constant<size_t, 96>{}); return;
    default: each(rowLen); return;
  }
}

// Clips [lo, hi) to [0, limit). Returns false when nothing is left.
inline bool ClipSpan(int64_t& lo, int64_t& hi, int64_t limit) {
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, limit);
  return lo < hi;
}

}  // namespace

void SetTextSink(TextSink sink) { gSink = std::move(sink); }

void PaletteChanged() { ++gPaletteEpoch; }

void SetDefaultPalette(std::shared_ptr<const Palette> pal) {
  gDefault = pal ? std::move(pal) : std::make_shared<Palette>();
  PaletteChanged();
}

void Surface::SetPalette(std::shared_ptr<const Palette> pal) {
  palette_ = std::move(pal);
  PaletteChanged();
}

const Palette& DefaultPalette() { return *gDefault; }

uint8_t NearestIndex(const Palette& pal, uint32_t rgb) {
  const int r = static_cast<int>(rgb & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>((rgb >> 16) & 0xFF);
  int best = 0;
  int bestDist = std::numeric_limits<int>::max();
  for (int i = 0; i < 256; ++i) {
    const int dr = pal[i].red - r;
    const int dg = pal[i].green - g;
    const int db = pal[i].blue - b;
    const int dist = dr * dr + dg * dg + db * db;
    if (dist == 0) return static_cast<uint8_t>(i);  // the first exact match
    if (dist < bestDist) {                          // strict: lowest index wins a tie
      bestDist = dist;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}

Surface::Surface(int32_t width, int32_t height, std::string name)
    : width_(std::max<int32_t>(width, 0)),
      height_(std::max<int32_t>(height, 0)),
      name_(std::move(name)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

std::shared_ptr<uint8_t[]> Surface::PixelBuffer::Allocate(size_t n) {
  constexpr std::align_val_t kLine{64};
  return std::shared_ptr<uint8_t[]>(new (kLine) uint8_t[std::max<size_t>(n, 1)],
                                    [](uint8_t* p) { ::operator delete[](p, kLine); });
}

Surface::PixelBuffer::PixelBuffer(size_t n) : data_(Allocate(n)), size_(n) {
  if (n != 0) std::memset(data_.get(), 0, n);
}

Surface::PixelBuffer::PixelBuffer(const PixelBuffer& other)
    : data_(Allocate(other.size_)), size_(other.size_) {
  if (size_ != 0) std::memcpy(data_.get(), other.data_.get(), size_);
}

Surface::PixelBuffer& Surface::PixelBuffer::operator=(const PixelBuffer& other) {
  if (this != &other) *this = PixelBuffer(other);
  return *this;
}

void Surface::PixelBuffer::Unshare(bool keep) {
  std::shared_ptr<uint8_t[]> own = Allocate(size_);
  if (keep && size_ != 0) std::memcpy(own.get(), data_.get(), size_);
  data_ = std::move(own);
}

void Surface::ShareFrom(const Surface& other) {
  if (other.width_ != width_ || other.height_ != height_) {
    Raise(ErrorCode::InvalidCall, "ShareFrom a surface of another size");
  }
  Changed();
  pixels_.Share(other.pixels_);
}

const Palette& Surface::PaletteInUse() const { return palette_ ? *palette_ : DefaultPalette(); }

void Surface::SetFont(std::string_view name, int size, bool bold) {
  fontName_ = name;
  fontSize_ = size;
  fontBold_ = bold;
}

uint8_t Surface::ForeIndex() const {
  const Palette& pal = PaletteInUse();
  for (const ColourMemo& m : memo_) {
    if (m.epoch == gPaletteEpoch && m.palette == &pal && m.rgb == foreColor_) return m.index;
  }
  const uint8_t index = NearestIndex(pal, foreColor_);
  memo_[memoNext_] = ColourMemo{gPaletteEpoch, &pal, foreColor_, index};
  memoNext_ = static_cast<uint8_t>((memoNext_ + 1) % memo_.size());
  return index;
}

int32_t Surface::BltFast(int32_t x, int32_t y, const Surface& src, const Rect& srcRect, int flags) {
  if (lost_ || src.lost_) return kLost;
  // In this order no difference can overflow: the rectangle inside the
  // source first, then its size against the room left in this surface.
  if (srcRect.Left < 0 || srcRect.Top < 0 || srcRect.Right > src.width_ ||
      srcRect.Bottom > src.height_ || srcRect.Right <= srcRect.Left ||
      srcRect.Bottom <= srcRect.Top) {
    return kRefused;
  }
  const int32_t w = srcRect.Right - srcRect.Left;
  const int32_t h = srcRect.Bottom - srcRect.Top;
  if (x < 0 || y < 0 || x > width_ - w || y > height_ - h) return kRefused;

  const bool keyed = (flags & kBltSrcColorKey) != 0 && src.colorKey_;
  const size_t rowLen = static_cast<size_t>(w);
  const size_t rows = static_cast<size_t>(h);
  const uint8_t* from =
      src.pixels_.Read() + static_cast<size_t>(srcRect.Top) * src.width_ + srcRect.Left;
  const size_t srcPitch = static_cast<size_t>(src.width_);
  const size_t dstPitch = static_cast<size_t>(width_);

  // A copy over the whole surface needs none of its old pixels.
  const bool whole = x == 0 && y == 0 && w == width_ && h == height_ && !keyed && &src != this;
  uint8_t* to = Write(!whole) + static_cast<size_t>(y) * width_ + x;
  if (&src == this) {
    // A copy within one surface may overlap: read the source rows first.
    std::vector<uint8_t> copy(rowLen * rows);
    for (size_t r = 0; r < rows; ++r)
      std::memcpy(copy.data() + r * rowLen, from + r * srcPitch, rowLen);
    if (keyed) {
      KeyedCopy(to, dstPitch, copy.data(), rowLen, rowLen, rows);
    } else {
      for (size_t r = 0; r < rows; ++r)
        std::memcpy(to + r * dstPitch, copy.data() + r * rowLen, rowLen);
    }
    return kOk;
  }

  if (keyed) {
    const std::vector<uint64_t>* ink = rowLen >= kInkMinWidth ? src.InkBlocks() : nullptr;
    if (ink) {
      KeyedCopyByInk(to, dstPitch, from, srcPitch, static_cast<size_t>(srcRect.Left), rowLen,
                     static_cast<size_t>(srcRect.Top), rows, *ink);
    } else {
      KeyedCopy(to, dstPitch, from, srcPitch, rowLen, rows);
    }
  } else if (rowLen == srcPitch && rowLen == dstPitch) {
    std::memcpy(to, from, rowLen * rows);  // whole rows of equal pitch: one block
  } else {
    CopyRows(to, dstPitch, from, srcPitch, rowLen, rows);
  }
  return kOk;
}

const std::vector<uint64_t>* Surface::InkBlocks() const {
  if (inkVersion_ == version_) return &ink_;
  if (static_cast<size_t>(width_) > kInkBlock * 64) return nullptr;
  if (seenVersion_ != version_) {
    seenVersion_ = version_;
    return nullptr;
  }
  const size_t w = static_cast<size_t>(width_);
  ink_.assign(static_cast<size_t>(height_), 0);
  for (size_t r = 0; r < static_cast<size_t>(height_); ++r) {
    const uint8_t* row = pixels_.Read() + r * w;
    uint64_t bits = 0;
    for (size_t b = 0; b * kInkBlock < w; ++b) {
      const size_t x0 = b * kInkBlock, x1 = std::min(w, x0 + kInkBlock);
      uint8_t any = 0;
      for (size_t x = x0; x < x1; ++x) any |= row[x];
      if (any != 0) bits |= uint64_t{1} << b;
    }
    ink_[r] = bits;
  }
  inkVersion_ = version_;
  return &ink_;
}

int32_t Surface::BltColorFill(const Rect& r, uint8_t index) {
  if (lost_) return kLost;
  if (r.Right < r.Left || r.Bottom < r.Top) return kRefused;
  int64_t x0 = r.Left, x1 = r.Right, y0 = r.Top, y1 = r.Bottom;
  if (!ClipSpan(x0, x1, width_) || !ClipSpan(y0, y1, height_)) return kOk;
  const size_t len = static_cast<size_t>(x1 - x0);
  if (x0 == 0 && x1 == width_) {
    // Whole rows in one go; over the whole surface none of its old pixels
    // are needed.
    const bool whole = y0 == 0 && y1 == height_;
    std::memset(Write(!whole) + static_cast<size_t>(y0) * width_, index,
                len * static_cast<size_t>(y1 - y0));
    return kOk;
  }
  for (int64_t yy = y0; yy < y1; ++yy) std::memset(Row(static_cast<int32_t>(yy)) + x0, index, len);
  return kOk;
}

int32_t Surface::DrawText(int32_t x, int32_t y, std::string_view text) {
  if (lost_) return kLost;
  const uint8_t colour = ForeIndex();
  const uint64_t colourWord = colour * 0x0101010101010101ULL;
  GlyphSet& glyphs = GetGlyphSet(fontSize_, fontBold_);
  const int32_t advance = glyphs.Metrics().charWidth;
  int64_t pen = x;
  for (unsigned char ch : text) {
    const GlyphBitmap& g = glyphs.Glyph(ch);
    const int64_t gx = pen + g.left;
    const int64_t gy = static_cast<int64_t>(y) + g.top;
    pen += advance;
    // Only the part of the glyph that lies on the surface is visited.
    const int64_t r0 = std::max<int64_t>(0, -gy);
    const int64_t r1 = std::min<int64_t>(g.height, height_ - gy);
    if (!g.rowInk.empty() && gx >= 0 && gx + 8 <= width_) {
      // Eight pixels of the row at once, the ink merged in by its mask.
      for (int64_t r = r0; r < r1; ++r) {
        uint8_t* at = Row(static_cast<int32_t>(gy + r)) + gx;
        const uint64_t ink = g.rowInk[static_cast<size_t>(r)];
        uint64_t d;
        std::memcpy(&d, at, 8);
        d = (d & ~ink) | (colourWord & ink);
        std::memcpy(at, &d, 8);
      }
      continue;
    }
    const int64_t c0 = std::max<int64_t>(0, -gx);
    const int64_t c1 = std::min<int64_t>(g.width, width_ - gx);
    for (int64_t r = r0; r < r1; ++r) {
      const uint8_t* bits = g.bits.data() + static_cast<size_t>(r) * g.width;
      uint8_t* row = Row(static_cast<int32_t>(gy + r));
      for (int64_t c = c0; c < c1; ++c) {
        if (bits[c]) row[gx + c] = colour;
      }
    }
  }
  if (recordTexts_ && gSink) gSink(*this, DrawnText{x, y, std::string(text), colour});
  return kOk;
}

int32_t Surface::DrawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (lost_) return kLost;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return kOk;
  const uint8_t colour = ForeIndex();
  const int64_t right = static_cast<int64_t>(x2) - 1;
  const int64_t bottom = static_cast<int64_t>(y2) - 1;
  auto hline = [&](int64_t yy) {
    if (yy < 0 || yy >= height_) return;
    int64_t a = x1, b = static_cast<int64_t>(x2);
    if (ClipSpan(a, b, width_))
      std::memset(Row(static_cast<int32_t>(yy)) + a, colour, static_cast<size_t>(b - a));
  };
  auto vline = [&](int64_t xx) {
    if (xx < 0 || xx >= width_) return;
    int64_t a = y1, b = static_cast<int64_t>(y2);
    if (!ClipSpan(a, b, height_)) return;
    for (int64_t yy = a; yy < b; ++yy) Row(static_cast<int32_t>(yy))[xx] = colour;
  };
  hline(y1);
  if (bottom != y1) hline(bottom);
  vline(x1);
  if (right != x1) vline(right);
  return kOk;
}

int32_t Surface::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (lost_) return kLost;
  const uint8_t colour = ForeIndex();
  const int64_t dx = static_cast<int64_t>(x2) - x1;
  const int64_t dy = static_cast<int64_t>(y2) - y1;
  const int64_t adx = dx < 0 ? -dx : dx;
  const int64_t ady = dy < 0 ? -dy : dy;
  const int64_t steps = std::max(adx, ady);  // the end point itself is not drawn
  if (steps == 0) return kOk;
  const bool xMajor = adx >= ady;
  const int64_t major0 = xMajor ? x1 : y1;
  const int64_t minor0 = xMajor ? y1 : x1;
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t aMajor = steps;
  const int64_t aMinor = xMajor ? ady : adx;
  const int64_t majorLimit = xMajor ? width_ : height_;
  // Step k lies at major0 + k * majorStep; only steps on the surface along
  // the major axis are visited, so a far-reaching line costs no more than
  // its visible part.
  int64_t k0 = 0, k1 = steps;
  if (majorStep > 0) {
    k0 = std::max<int64_t>(k0, -major0);
    k1 = std::min<int64_t>(k1, majorLimit - major0);
  } else {
    k0 = std::max<int64_t>(k0, major0 - (majorLimit - 1));
    k1 = std::min<int64_t>(k1, major0 + 1);
  }
  for (int64_t k = k0; k < k1; ++k) {
    // Bresenham's choice of the minor coordinate in closed form: the
    // nearest pixel to the ideal line, halves rounded away from the start.
    const int64_t minorOff =
        static_cast<int64_t>((Wide{2} * k * aMinor + aMajor) / (Wide{2} * aMajor));
    const int64_t maj = major0 + k * majorStep;
    const int64_t min = minor0 + minorOff * minorStep;
    const int64_t px = xMajor ? maj : min;
    const int64_t py = xMajor ? min : maj;
    if (px >= 0 && px < width_ && py >= 0 && py < height_) {
      Row(static_cast<int32_t>(py))[px] = colour;
    }
  }
  return kOk;
}

int32_t Surface::DrawCircle(int32_t x, int32_t y, int32_t r) {
  if (lost_) return kLost;
  if (r < 0) return kOk;
  const uint8_t colour = ForeIndex();
  const int64_t cx = x, cy = y, rr = r;
  // An outline wholly off the surface draws nothing: skip the work.
  if (cx + rr < 0 || cx - rr >= width_ || cy + rr < 0 || cy - rr >= height_) return kOk;
  {
    const int64_t fx = std::max(std::abs(cx), std::abs(cx - (width_ - 1)));
    const int64_t fy = std::max(std::abs(cy), std::abs(cy - (height_ - 1)));
    // Larger than the distance to the farthest corner: the outline passes
    // round the whole surface.
    if (rr > 0 && Wide{rr - 1} * (rr - 1) > Wide{fx} * fx + Wide{fy} * fy) return kOk;
  }
  auto plot = [&](int64_t px, int64_t py) {
    if (px >= 0 && px < width_ && py >= 0 && py < height_)
      Row(static_cast<int32_t>(py))[px] = colour;
  };
  // Midpoint circle: one octant computed, eight mirrored.
  int64_t ox = rr, oy = 0;
  int64_t err = 1 - rr;
  while (ox >= oy) {
    plot(cx + ox, cy + oy);
    plot(cx + oy, cy + ox);
    plot(cx - oy, cy + ox);
    plot(cx - ox, cy + oy);
    plot(cx - ox, cy - oy);
    plot(cx - oy, cy - ox);
    plot(cx + oy, cy - ox);
    plot(cx + ox, cy - oy);
    ++oy;
    if (err < 0) {
      err += 2 * oy + 1;
    } else {
      --ox;
      err += 2 * (oy - ox) + 1;
    }
  }
  return kOk;
}

const uint8_t* Surface::Lock() const {
  if (lost_) Raise(ErrorCode::SurfaceLost, name_);
  return pixels_.Read();
}

void Surface::Restore() {
  if (pixels_.Size() != 0) std::memset(Write(false), 0, pixels_.Size());
  lost_ = false;
}

void Surface::SwapPixels(Surface& other) {
  if (other.width_ != width_ || other.height_ != height_) {
    Raise(ErrorCode::InvalidCall, "SwapPixels of surfaces of different sizes");
  }
  pixels_.Swap(other.pixels_);
  Changed();
  other.Changed();
}

}  // namespace kel::platform
