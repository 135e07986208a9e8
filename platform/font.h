// Bitmap text in the look of Courier New, drawn from Liberation Mono
// (fonts-liberation2) with FreeType, without anti-aliasing.
//
// Size is in points at 96 dots per inch: at size 10 every character is 8
// pixels wide and the font is 15 pixels high. Glyphs are rendered once per
// (size, bold, byte) and cached. Text bytes are Windows-1252.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace kel::platform {

struct GlyphBitmap {
  int32_t width = 0;  // pixels of the bitmap
  int32_t height = 0;
  int32_t left = 0;           // offset from the pen position
  int32_t top = 0;            // offset from the cell's top edge
  int32_t advance = 0;        // pen advance in pixels
  std::vector<uint8_t> bits;  // width * height, 1 = ink
  // For glyphs at most 8 pixels wide: each row's ink as a word, byte k (in
  // memory order) 0xFF where pixel k is ink, so a row is drawn in one step.
  std::vector<uint64_t> rowInk;
};

struct FontMetrics {
  int32_t height = 0;  // ascent + descent: the line height of the font
  int32_t ascent = 0;
  int32_t charWidth = 0;  // every character's advance (monospaced)
};

// Every glyph of one face at one size: the metrics, and each glyph
// rendered on its first use. A text looks its face up once, not per glyph.
class GlyphSet {
 public:
  GlyphSet(int size, bool bold, const FontMetrics& metrics)
      : size_(size), bold_(bold), metrics_(metrics) {}
  const FontMetrics& Metrics() const { return metrics_; }
  const GlyphBitmap& Glyph(uint8_t ch) {
    const std::unique_ptr<GlyphBitmap>& g = glyphs_[ch];
    return g ? *g : Render(ch);
  }

 private:
  const GlyphBitmap& Render(uint8_t ch);

  int size_;
  bool bold_;
  FontMetrics metrics_;
  std::array<std::unique_ptr<GlyphBitmap>, 256> glyphs_;
};

// Raises FileNotFound when the font file is missing.
GlyphSet& GetGlyphSet(int size, bool bold);
const FontMetrics& GetFontMetrics(int size, bool bold);
const GlyphBitmap& GetGlyph(int size, bool bold, uint8_t ch);
// Width in pixels of a text.
int32_t TextWidth(int size, bool bold, std::string_view text);

}  // namespace kel::platform
