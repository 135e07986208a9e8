// Monochrome glyphs from Liberation Mono through FreeType.
//
// Sizes are points at 96 dots per inch, rounded to whole pixels per em
// (10 points -> 13 pixels per em, the size the screens are laid out for).
// The line height and ascent come from the font's Windows ascent and
// descent, so size 10 gives the familiar 15-pixel line with 8-pixel
// characters. Glyphs are kept whole: the ASCII ones lie inside their cell,
// while the accents of a few capitals (such as the grave over A) reach one
// row above it and a few fraction signs one column to the left, as in any
// font of that size.
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/errors.h"

#ifndef KEL_FONT_DIR
#define KEL_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif

namespace kel::platform {

namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 200;

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t CodePoint(uint8_t ch) {
  if (ch >= 0x80 && ch <= 0x9F) return kCp1252High[ch - 0x80];
  return ch;  // the rest of Windows-1252 is Latin-1
}

class FontLibrary {
 public:
  ~FontLibrary() {
    for (FT_Face f : faces_) {
      if (f) FT_Done_Face(f);
    }
    if (lib_) FT_Done_FreeType(lib_);
  }

  // The face of the regular or bold font, opened on first use.
  FT_Face Face(bool bold) {
    FT_Face& f = faces_[bold ? 1 : 0];
    if (f) return f;
    if (!lib_ && FT_Init_FreeType(&lib_) != 0) {
      lib_ = nullptr;
      Raise(ErrorCode::DisplayFailed, "FreeType could not start");
    }
    const std::string path = std::string(KEL_FONT_DIR) +
                             (bold ? "/LiberationMono-Bold.ttf" : "/LiberationMono-Regular.ttf");
    if (FT_New_Face(lib_, path.c_str(), 0, &f) != 0) {
      f = nullptr;
      Raise(ErrorCode::FileNotFound, path);
    }
    return f;
  }

  GlyphSet& Set(int size, bool bold) {
    const auto key = std::make_pair(size, bold);
    auto it = sets_.find(key);
    if (it != sets_.end()) return *it->second;
    auto set = std::make_unique<GlyphSet>(size, bold, ComputeMetrics(size, bold));
    return *sets_.emplace(key, std::move(set)).first->second;
  }

  void Render(int size, bool bold, uint8_t ch, GlyphBitmap& out) {
    const FontMetrics& m = Set(size, bold).Metrics();
    out.advance = m.charWidth;
    RenderBits(size, bold, ch, m, out);
    if (out.width > 0 && out.width <= 8) {
      out.rowInk.assign(static_cast<size_t>(out.height), 0);
      for (int32_t r = 0; r < out.height; ++r) {
        uint8_t bytes[8] = {};
        for (int32_t c = 0; c < out.width; ++c)
          bytes[c] = out.bits[static_cast<size_t>(r) * out.width + c] ? 0xFF : 0;
        std::memcpy(&out.rowInk[static_cast<size_t>(r)], bytes, 8);
      }
    }
  }

 private:
  FontMetrics ComputeMetrics(int size, bool bold) {
    FT_Face f = Face(bold);
    const int ppem = PixelsPerEm(size);
    const int64_t upem = f->units_per_EM > 0 ? f->units_per_EM : 2048;
    int64_t asc = f->ascender;
    int64_t desc = -static_cast<int64_t>(f->descender);
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2))) {
      asc = os2->usWinAscent;
      desc = os2->usWinDescent;
    }
    auto scale = [&](int64_t units) {
      return static_cast<int32_t>((2 * units * ppem + upem) / (2 * upem));
    };
    FontMetrics m;
    m.ascent = scale(asc);
    m.height = m.ascent + scale(desc);
    m.charWidth = std::max<int32_t>(1, scale(f->max_advance_width));
    return m;
  }

  static int PixelsPerEm(int size) { return std::max(1, (size * 96 + 36) / 72); }

  void RenderBits(int size, bool bold, uint8_t ch, const FontMetrics& m, GlyphBitmap& out) {
    const char32_t cp = CodePoint(ch);
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return;  // control bytes draw nothing
    FT_Face f = Face(bold);
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(PixelsPerEm(size))) != 0) return;
    const FT_UInt index = FT_Get_Char_Index(f, cp);
    if (index == 0) return;  // no glyph in the font: an empty cell
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
    const FT_Bitmap& bm = f->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO || bm.width == 0 || bm.rows == 0) return;

    const int32_t bw = static_cast<int32_t>(bm.width);
    const int32_t bh = static_cast<int32_t>(bm.rows);
    out.left = f->glyph->bitmap_left;
    out.top = m.ascent - f->glyph->bitmap_top;
    out.width = bw;
    out.height = bh;
    out.bits.assign(static_cast<size_t>(bw) * bh, 0);
    const int pitch = bm.pitch;
    for (int32_t r = 0; r < bh; ++r) {
      const unsigned char* src = pitch >= 0
                                     ? bm.buffer + static_cast<ptrdiff_t>(r) * pitch
                                     : bm.buffer + static_cast<ptrdiff_t>(bh - 1 - r) * -pitch;
      for (int32_t c = 0; c < bw; ++c) {
        const bool ink = (src[c >> 3] >> (7 - (c & 7))) & 1;
        out.bits[static_cast<size_t>(r) * bw + c] = ink ? 1 : 0;
      }
    }
  }

  FT_Library lib_ = nullptr;
  FT_Face faces_[2] = {nullptr, nullptr};
  std::map<std::pair<int, bool>, std::unique_ptr<GlyphSet>> sets_;
};

FontLibrary& Library() {
  static FontLibrary lib;
  return lib;
}

int ClampSize(int size) { return std::clamp(size, kMinSize, kMaxSize); }

}  // namespace

const GlyphBitmap& GlyphSet::Render(uint8_t ch) {
  auto g = std::make_unique<GlyphBitmap>();
  Library().Render(size_, bold_, ch, *g);
  glyphs_[ch] = std::move(g);
  return *glyphs_[ch];
}

GlyphSet& GetGlyphSet(int size, bool bold) { return Library().Set(ClampSize(size), bold); }

const FontMetrics& GetFontMetrics(int size, bool bold) { return GetGlyphSet(size, bold).Metrics(); }

const GlyphBitmap& GetGlyph(int size, bool bold, uint8_t ch) {
  return GetGlyphSet(size, bold).Glyph(ch);
}

int32_t TextWidth(int size, bool bold, std::string_view text) {
  return static_cast<int32_t>(text.size()) * GetFontMetrics(size, bold).charWidth;
}

}  // namespace kel::platform
