// Bitmap text in the look of Courier New, drawn from Liberation Mono
// (fonts-liberation2) with FreeType, without anti-aliasing.
//
// Size is in points at 96 dots per inch: at size 10 every character is 8
// pixels wide and the font is 15 pixels high. Glyphs are rendered once per
// (size, bold, byte) and cached. Text bytes are Windows-1252.
#pragma once

#include <cstdint>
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
};

struct FontMetrics {
  int32_t height = 0;  // ascent + descent: the line height of the font
  int32_t ascent = 0;
  int32_t charWidth = 0;  // every character's advance (monospaced)
};

// Raises FileNotFound when the font file is missing.
const FontMetrics& GetFontMetrics(int size, bool bold);
const GlyphBitmap& GetGlyph(int size, bool bold, uint8_t ch);
// Width in pixels of a text.
int32_t TextWidth(int size, bool bold, std::string_view text);

}  // namespace kel::platform
