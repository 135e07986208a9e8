// Placeholder: the font renderer is being written.
#include "platform/font.h"
namespace kel::platform {
const FontMetrics& GetFontMetrics(int, bool) { static FontMetrics m{15, 12, 8}; return m; }
const GlyphBitmap& GetGlyph(int, bool, uint8_t) { static GlyphBitmap g; return g; }
int32_t TextWidth(int, bool, std::string_view t) { return static_cast<int32_t>(t.size()) * 8; }
}  // namespace kel::platform
