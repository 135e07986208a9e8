// Software 8-bit surfaces: copies, fills, text and outlines on palette
// indices. Fast copies are unclipped and refused at the edges; every other
// drawing operation is clipped to the surface.
#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/run_state.h"
#include "platform/font.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kel::platform {

namespace {

__extension__ typedef __int128 Wide;  // products of two 32-bit spans

TextSink gSink;
std::shared_ptr<const Palette> gDefault = std::make_shared<Palette>();
[[maybe_unused]] const bool kResets =
    (OnRunReset([] { gDefault = std::make_shared<Palette>(); }), true);

// Copies `n` bytes from `src` to `dst`, leaving the destination byte where
// the source byte is 0. No branch per pixel: 16 bytes at a time are merged
// through a mask, the tail 8 bytes at a time by a bit trick.
inline void KeyedRow(uint8_t* dst, const uint8_t* src, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i keyed = _mm_cmpeq_epi8(s, zero);  // 0xFF where the source is 0
    const __m128i out = _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  for (; i + 8 <= n; i += 8) {
    uint64_t s;
    uint64_t d;
    std::memcpy(&s, src + i, 8);
    std::memcpy(&d, dst + i, 8);
    // High bit of each byte set exactly where the source byte is not 0.
    const uint64_t nonzero = (((s & kLow7) + kLow7) | s) & kHigh;
    const uint64_t mask = (nonzero >> 7) * 0xFF;
    const uint64_t out = (s & mask) | (d & ~mask);
    std::memcpy(dst + i, &out, 8);
  }
  for (; i < n; ++i) {
    const uint8_t s = src[i];
    dst[i] = s != 0 ? s : dst[i];
  }
}

// The same for rows of a fixed width known to the compiler: the common
// sprite widths get straight-line code with no loop per row.
template <size_t N>
inline void KeyedRowFixed(uint8_t* dst, const uint8_t* src) {
#if defined(__SSE2__)
  static_assert(N % 16 == 0);
  const __m128i zero = _mm_setzero_si128();
  for (size_t i = 0; i < N; i += 16) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i keyed = _mm_cmpeq_epi8(s, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s)));
  }
#else
  KeyedRow(dst, src, N);
#endif
}

template <size_t N>
void KeyedRectFixed(uint8_t* to, size_t dstPitch, const uint8_t* from, size_t srcPitch,
                    size_t rows) {
  for (size_t r = 0; r < rows; ++r) KeyedRowFixed<N>(to + r * dstPitch, from + r * srcPitch);
}

void KeyedRect(uint8_t* to, size_t dstPitch, const uint8_t* from, size_t srcPitch, size_t rowLen,
               size_t rows) {
  switch (rowLen) {
    case 16: KeyedRectFixed<16>(to, dstPitch, from, srcPitch, rows); return;
    case 32: KeyedRectFixed<32>(to, dstPitch, from, srcPitch, rows); return;
    case 64: KeyedRectFixed<64>(to, dstPitch, from, srcPitch, rows); return;
    case 96: KeyedRectFixed<96>(to, dstPitch, from, srcPitch, rows); return;
    default:
      for (size_t r = 0; r < rows; ++r) KeyedRow(to + r * dstPitch, from + r * srcPitch, rowLen);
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

void SetDefaultPalette(std::shared_ptr<const Palette> pal) {
  gDefault = pal ? std::move(pal) : std::make_shared<Palette>();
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

const Palette& Surface::PaletteInUse() const { return palette_ ? *palette_ : DefaultPalette(); }

void Surface::SetFont(std::string_view name, int size, bool bold) {
  fontName_ = name;
  fontSize_ = size;
  fontBold_ = bold;
}

uint8_t Surface::ForeIndex() const { return NearestIndex(PaletteInUse(), foreColor_); }

int32_t Surface::BltFast(int32_t x, int32_t y, const Surface& src, const Rect& srcRect, int flags) {
  if (lost_ || src.lost_) return kLost;
  const int64_t w = static_cast<int64_t>(srcRect.Right) - srcRect.Left;
  const int64_t h = static_cast<int64_t>(srcRect.Bottom) - srcRect.Top;
  if (w <= 0 || h <= 0) return kRefused;
  if (srcRect.Left < 0 || srcRect.Top < 0 || srcRect.Right > src.width_ ||
      srcRect.Bottom > src.height_) {
    return kRefused;
  }
  if (x < 0 || y < 0 || x + w > width_ || y + h > height_) return kRefused;

  const bool keyed = (flags & kBltSrcColorKey) != 0 && src.colorKey_;
  const size_t rowLen = static_cast<size_t>(w);
  const size_t rows = static_cast<size_t>(h);
  const uint8_t* from =
      src.pixels_.data() + static_cast<size_t>(srcRect.Top) * src.width_ + srcRect.Left;
  uint8_t* to = pixels_.data() + static_cast<size_t>(y) * width_ + x;
  const size_t srcPitch = static_cast<size_t>(src.width_);
  const size_t dstPitch = static_cast<size_t>(width_);

  if (&src == this) {
    // A copy within one surface may overlap: read the source rows first.
    std::vector<uint8_t> copy(rowLen * rows);
    for (size_t r = 0; r < rows; ++r)
      std::memcpy(copy.data() + r * rowLen, from + r * srcPitch, rowLen);
    if (keyed) {
      KeyedRect(to, dstPitch, copy.data(), rowLen, rowLen, rows);
    } else {
      for (size_t r = 0; r < rows; ++r)
        std::memcpy(to + r * dstPitch, copy.data() + r * rowLen, rowLen);
    }
    return kOk;
  }

  if (keyed) {
    KeyedRect(to, dstPitch, from, srcPitch, rowLen, rows);
  } else if (rowLen == srcPitch && rowLen == dstPitch) {
    std::memcpy(to, from, rowLen * rows);  // whole rows of equal pitch: one block
  } else {
    for (size_t r = 0; r < rows; ++r) std::memcpy(to + r * dstPitch, from + r * srcPitch, rowLen);
  }
  return kOk;
}

int32_t Surface::BltColorFill(const Rect& r, uint8_t index) {
  if (lost_) return kLost;
  if (r.Right < r.Left || r.Bottom < r.Top) return kRefused;
  int64_t x0 = r.Left, x1 = r.Right, y0 = r.Top, y1 = r.Bottom;
  if (!ClipSpan(x0, x1, width_) || !ClipSpan(y0, y1, height_)) return kOk;
  const size_t len = static_cast<size_t>(x1 - x0);
  if (x0 == 0 && x1 == width_) {
    std::memset(Row(static_cast<int32_t>(y0)), index, len * static_cast<size_t>(y1 - y0));
    return kOk;
  }
  for (int64_t yy = y0; yy < y1; ++yy) std::memset(Row(static_cast<int32_t>(yy)) + x0, index, len);
  return kOk;
}

int32_t Surface::DrawText(int32_t x, int32_t y, std::string_view text) {
  if (lost_) return kLost;
  const uint8_t colour = ForeIndex();
  const FontMetrics& m = GetFontMetrics(fontSize_, fontBold_);
  int64_t pen = x;
  for (unsigned char ch : text) {
    const GlyphBitmap& g = GetGlyph(fontSize_, fontBold_, ch);
    const int64_t gx = pen + g.left;
    const int64_t gy = static_cast<int64_t>(y) + g.top;
    // Only the part of the glyph that lies on the surface is visited.
    int64_t c0 = 0, c1 = g.width, r0 = 0, r1 = g.height;
    c0 = std::max<int64_t>(c0, -gx);
    c1 = std::min<int64_t>(c1, width_ - gx);
    r0 = std::max<int64_t>(r0, -gy);
    r1 = std::min<int64_t>(r1, height_ - gy);
    for (int64_t r = r0; r < r1; ++r) {
      const uint8_t* bits = g.bits.data() + static_cast<size_t>(r) * g.width;
      uint8_t* row = Row(static_cast<int32_t>(gy + r));
      for (int64_t c = c0; c < c1; ++c) {
        if (bits[c]) row[gx + c] = colour;
      }
    }
    pen += m.charWidth;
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
  return pixels_.data();
}

void Surface::Restore() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  lost_ = false;
}

void Surface::SwapPixels(Surface& other) {
  if (other.width_ != width_ || other.height_ != height_) {
    Raise(ErrorCode::InvalidCall, "SwapPixels of surfaces of different sizes");
  }
  pixels_.swap(other.pixels_);
}

}  // namespace kel::platform
