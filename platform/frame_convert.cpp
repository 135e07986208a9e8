// 8-bit indices to ARGB8888 through a 256-entry table built per frame (the
// palette may change between frames). Eight indices are read as one word
// before any pixel is stored, so the stores cannot make the compiler read
// the indices again, and the eight lookups run independently.
#include "platform/frame_convert.h"

#include <bit>
#include <cstring>

namespace kel::platform {

void ConvertFrame(const Surface& s, const Palette& pal, uint32_t* out) {
  uint32_t lut[256];
  for (int i = 0; i < 256; ++i) {
    lut[i] = 0xFF000000u | (static_cast<uint32_t>(pal[i].red) << 16) |
             (static_cast<uint32_t>(pal[i].green) << 8) | pal[i].blue;
  }
  const uint8_t* in = s.Pixels();
  const size_t n = static_cast<size_t>(s.Width()) * static_cast<size_t>(s.Height());
  size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= n; i += 8) {
      uint64_t v;
      std::memcpy(&v, in + i, 8);
      out[i + 0] = lut[v & 0xFF];
      out[i + 1] = lut[(v >> 8) & 0xFF];
      out[i + 2] = lut[(v >> 16) & 0xFF];
      out[i + 3] = lut[(v >> 24) & 0xFF];
      out[i + 4] = lut[(v >> 32) & 0xFF];
      out[i + 5] = lut[(v >> 40) & 0xFF];
      out[i + 6] = lut[(v >> 48) & 0xFF];
      out[i + 7] = lut[v >> 56];
    }
  }
  for (; i < n; ++i) out[i] = lut[in[i]];
}

}  // namespace kel::platform
