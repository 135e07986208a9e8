// Test support: Windows bitmap files built byte by byte from their
// documented layouts (uncompressed, with colour masks, run-length).
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace kel::test {

struct BmpSpec {
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative = top-down
  uint16_t bits = 8;
  uint32_t compression = 0;
  uint32_t colourTableEntries = 0;
  uint32_t header = 40;  // 40, or 108 / 124 for the later headers
  // Colour masks of 16- and 32-bit pixels (red, green, blue). Written after
  // a 40-byte header or inside a later one when compression is 3 (bit
  // fields); all 0 means the fixed 5-5-5 or 8-8-8 layout.
  uint32_t masks[3] = {0, 0, 0};
};

inline void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(x & 0xFF);
  v.push_back(x >> 8);
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}

// A 0xRRGGBB colour packed into the fields of three masks.
inline uint32_t Pack(uint32_t rgb, const uint32_t (&masks)[3]) {
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t m = masks[c];
    if (m == 0) continue;
    const int shift = std::countr_zero(m);
    const uint64_t top = m >> shift;
    const uint64_t v = (rgb >> (16 - 8 * c)) & 0xFF;
    out |= static_cast<uint32_t>((v * top + 127) / 255) << shift;
  }
  return out;
}

// A bitmap file. `pixel(x, y)` gives, for y counted from the top, the index
// (1-, 4-, 8-bit) or the 0xRRGGBB colour (16-, 24-, 32-bit).
inline std::vector<uint8_t> MakeBmp(const BmpSpec& s,
                                    const std::function<uint32_t(int, int)>& pixel) {
  const int32_t h = s.height < 0 ? -s.height : s.height;
  const uint32_t rowBytes = ((s.width * s.bits + 31) / 32) * 4;
  const bool masksAfterHeader = s.compression == 3 && s.header == 40;
  const uint32_t off = 14 + s.header + (masksAfterHeader ? 12 : 0) + 4 * s.colourTableEntries;
  uint32_t masks[3] = {s.masks[0], s.masks[1], s.masks[2]};
  if (s.compression != 3 && s.bits == 16) masks[0] = 0x7C00, masks[1] = 0x3E0, masks[2] = 0x1F;
  std::vector<uint8_t> v;
  v.push_back('B');
  v.push_back('M');
  Put32(v, off + rowBytes * h);
  Put32(v, 0);
  Put32(v, off);
  Put32(v, s.header);
  Put32(v, static_cast<uint32_t>(s.width));
  Put32(v, static_cast<uint32_t>(s.height));
  Put16(v, 1);
  Put16(v, s.bits);
  Put32(v, s.compression);
  Put32(v, rowBytes * h);
  Put32(v, 2835);
  Put32(v, 2835);
  Put32(v, s.colourTableEntries);
  Put32(v, 0);
  if (s.compression == 3)
    for (uint32_t m : s.masks) Put32(v, m);
  while (v.size() < 14 + s.header) v.push_back(0);  // the rest of a later header
  for (uint32_t i = 0; i < s.colourTableEntries; ++i)
    Put32(v, 0x00FF00FF);  // a table that must be ignored
  for (int32_t r = 0; r < h; ++r) {
    const int y = s.height < 0 ? r : h - 1 - r;  // file row r holds this row from the top
    std::vector<uint8_t> row(rowBytes, 0xEE);    // padding bytes are garbage on purpose
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = pixel(x, y);
      switch (s.bits) {
        case 1: {
          uint8_t& b = row[x / 8];
          const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
          b = static_cast<uint8_t>(p ? (b | bit) : (b & ~bit));
          break;
        }
        case 4: {
          uint8_t& b = row[x / 2];
          b = static_cast<uint8_t>(x % 2 ? ((b & 0xF0) | (p & 0x0F)) : ((b & 0x0F) | (p << 4)));
          break;
        }
        case 8: row[x] = static_cast<uint8_t>(p); break;
        case 16: {
          const uint32_t packed = Pack(p, masks);
          row[2 * x] = packed & 0xFF;
          row[2 * x + 1] = (packed >> 8) & 0xFF;
          break;
        }
        default: {
          const size_t at = static_cast<size_t>(x) * (s.bits / 8);
          if (s.compression == 3) {
            const uint32_t packed = Pack(p, masks);
            for (int i = 0; i < s.bits / 8; ++i) row[at + i] = (packed >> (8 * i)) & 0xFF;
            break;
          }
          row[at] = p & 0xFF;              // blue
          row[at + 1] = (p >> 8) & 0xFF;   // green
          row[at + 2] = (p >> 16) & 0xFF;  // red
          if (s.bits == 32) row[at + 3] = 0;
        }
      }
    }
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

// A run-length file (compression 1 for 8 bits, 2 for 4 bits) holding the
// given data after its header and a 16-entry colour table.
inline std::vector<uint8_t> MakeRle(int32_t width, int32_t height, uint16_t bits,
                                    const std::vector<uint8_t>& data) {
  auto v = MakeBmp({width, 1, bits, bits == 8 ? 1u : 2u, 16}, [](int, int) { return 0u; });
  v.resize(14 + 40 + 16 * 4);
  for (int i = 0; i < 4; ++i) v[22 + i] = (static_cast<uint32_t>(height) >> (8 * i)) & 0xFF;
  v.insert(v.end(), data.begin(), data.end());
  const uint32_t size = static_cast<uint32_t>(v.size());
  for (int i = 0; i < 4; ++i) v[2 + i] = (size >> (8 * i)) & 0xFF;
  return v;
}

}  // namespace kel::test
