// Windows bitmap files into 8-bit surfaces.
//
// The whole file is read into memory and every field is checked against
// what the file holds before it is used: a damaged or hostile file fails
// with BadRecord and is never read past its end, and every failure names
// the file. Taken: uncompressed 1-, 4-, 8-, 16-, 24- and 32-bit files,
// 16- and 32-bit files with colour masks (bit fields), and run-length
// compressed 8- and 4-bit files. Uncompressed pictures are sampled straight
// from the file's rows, so a file of another size than the surface is
// scaled (nearest neighbour) without a second copy of it; run-length
// pictures are unpacked first and sampled the same way.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "platform/files/textfields.h"
#include "platform/surface.h"

namespace kel::platform {

namespace {

// Larger files are not pictures of this game; refusing them keeps a wrong
// path from filling memory. An unpacked run-length picture may take no
// more pixels than the largest file has bytes.
constexpr long kMaxFileBytes = 64L * 1024 * 1024;
constexpr uint64_t kMaxUnpackedPixels = kMaxFileBytes;

// The compression field's values.
constexpr uint32_t kPlain = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& d, size_t at) { return U16(d.data() + at); }
uint32_t U32(const std::vector<uint8_t>& d, size_t at) { return U32(d.data() + at); }
int32_t S32(const std::vector<uint8_t>& d, size_t at) { return static_cast<int32_t>(U32(d, at)); }

[[noreturn]] void Bad(const std::string& path, const char* why) {
  RaiseAbout(path, ErrorCode::BadRecord, why);
}

std::vector<uint8_t> ReadWhole(const std::string& path) {
  const size_t size = FileSizeReal(path);
  if (size > static_cast<size_t>(kMaxFileBytes)) Bad(path, "file too large");
  const std::string bytes = ReadFileRangeReal(path, 0, size);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// One colour of a 16- or 32-bit pixel: where its bits lie and how many
// values they hold, widened to 0..255 by rounding.
struct MaskChannel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t top = 0;  // the largest value: mask >> shift
  uint8_t Of(uint32_t pixel) const {
    if (top == 0) return 0;
    const uint64_t v = (pixel & mask) >> shift;
    return static_cast<uint8_t>((v * 255 + top / 2) / top);
  }
};

// Masks must be runs of bits inside the pixel that do not overlap.
void CheckMasks(const std::string& path, const uint32_t (&masks)[3], uint32_t bitCount,
                MaskChannel (&out)[3]) {
  uint32_t seen = 0;
  for (int c = 0; c < 3; ++c) {
    const uint32_t m = masks[c];
    if (bitCount == 16 && m > 0xFFFF) Bad(path, "colour mask outside the pixel");
    if (m & seen) Bad(path, "overlapping colour masks");
    seen |= m;
    out[c].mask = m;
    if (m == 0) continue;
    out[c].shift = std::countr_zero(m);
    out[c].top = m >> out[c].shift;
    if ((out[c].top & (out[c].top + 1)) != 0) Bad(path, "colour mask with gaps");
  }
}

// Unpacks run-length data (4- or 8-bit) into one index a pixel, rows from
// the top, each `stride` pixels long: the width of the row an uncompressed
// file would store, out to its 4-byte boundary, since some tools write that
// padding as pixels too (they are never shown). Pixels the data skips stay
// 0. A run that would write past the stride or outside the rows, and data
// that ends before the end-of-picture mark, are a malformed file.
std::vector<uint8_t> UnpackRunLength(const std::string& path, const std::vector<uint8_t>& d,
                                     size_t at, int64_t stride, int64_t height, bool nibbles) {
  if (static_cast<uint64_t>(stride) * static_cast<uint64_t>(height) > kMaxUnpackedPixels) {
    Bad(path, "picture too large");
  }
  std::vector<uint8_t> px(static_cast<size_t>(stride * height), 0);
  int64_t x = 0;
  int64_t y = 0;  // rows from the bottom, as the data runs
  auto next = [&] {
    if (at >= d.size()) Bad(path, "compressed data past the end of the file");
    return d[at++];
  };
  auto place = [&](int64_t n) {
    if (y >= height || n > stride - x) Bad(path, "run outside the picture");
    uint8_t* p = px.data() + static_cast<size_t>((height - 1 - y) * stride + x);
    x += n;
    return p;
  };
  for (;;) {
    const uint8_t count = next();
    const uint8_t value = next();
    if (count > 0) {  // one index repeated (4-bit: two alternating)
      uint8_t* p = place(count);
      for (int i = 0; i < count; ++i)
        p[i] = nibbles ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of picture
        return px;
      case 2: {  // move right and up
        const uint8_t dx = next();
        const uint8_t dy = next();
        x += dx;
        y += dy;
        break;
      }
      default: {  // `value` indices as they are, padded to an even byte count
        const size_t bytes = nibbles ? (value + 1u) / 2 : value;
        const size_t padded = bytes + (bytes & 1);
        if (d.size() - at < padded) Bad(path, "compressed data past the end of the file");
        uint8_t* p = place(value);
        for (int i = 0; i < value; ++i)
          p[i] = nibbles ? ((i & 1) ? (d[at + i / 2] & 0x0F) : (d[at + i / 2] >> 4)) : d[at + i];
        at += padded;
        break;
      }
    }
  }
}

}  // namespace

SurfacePtr LoadBitmapSurface(const std::string& realPath, int32_t width, int32_t height,
                             std::string name) {
  if (width <= 0 || height <= 0) Raise(ErrorCode::InvalidCall, "bitmap surface size");
  std::vector<uint8_t> d;
  try {
    d = ReadWhole(realPath);
  } catch (KelError& e) {
    if (e.file().empty()) e.SetFile(realPath);
    throw;
  }

  // BITMAPFILEHEADER (14 bytes), then the info header.
  if (d.size() < 14 + 12) Bad(realPath, "shorter than its headers");
  if (d[0] != 'B' || d[1] != 'M') Bad(realPath, "not a bitmap");
  const uint32_t offBits = U32(d, 10);
  const uint32_t infoSize = U32(d, 14);
  int64_t fileW = 0;
  int64_t fileH = 0;
  uint32_t bitCount = 0;
  uint32_t compression = kPlain;
  uint32_t planes = 0;
  if (infoSize == 12) {  // BITMAPCOREHEADER: 16-bit sizes, always bottom-up
    fileW = U16(d, 18);
    fileH = U16(d, 20);
    planes = U16(d, 22);
    bitCount = U16(d, 24);
  } else if (infoSize >= 40 && infoSize <= 1024) {  // BITMAPINFOHEADER and its successors
    if (d.size() < 14 + static_cast<size_t>(infoSize)) Bad(realPath, "shorter than its headers");
    fileW = S32(d, 18);
    fileH = S32(d, 22);
    planes = U16(d, 26);
    bitCount = U16(d, 28);
    compression = U32(d, 30);
  } else {
    Bad(realPath, "unknown header");
  }
  if (d.size() < 14 + static_cast<size_t>(infoSize)) Bad(realPath, "shorter than its headers");
  if (planes != 1) Bad(realPath, "plane count");
  switch (compression) {
    case kPlain:
      if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
          bitCount != 32) {
        Bad(realPath, "bit depth");
      }
      break;
    case kRle8:
      if (bitCount != 8) Bad(realPath, "bit depth");
      break;
    case kRle4:
      if (bitCount != 4) Bad(realPath, "bit depth");
      break;
    case kBitFields:
      if (bitCount != 16 && bitCount != 32) Bad(realPath, "bit depth");
      break;
    default: Bad(realPath, "compression");
  }
  const bool runLength = compression == kRle8 || compression == kRle4;
  const bool topDown = fileH < 0;
  if (topDown) fileH = -fileH;
  if (fileW <= 0 || fileH <= 0) Bad(realPath, "empty picture");
  if (topDown && runLength) Bad(realPath, "compressed picture stored top-down");

  // The colour masks of 16- and 32-bit pixels: after a 40-byte header, in
  // the later headers, or the fixed ones of uncompressed files (5-5-5 and
  // 8-8-8).
  size_t headersEnd = 14 + static_cast<size_t>(infoSize);
  MaskChannel channels[3];
  if (bitCount == 16 || bitCount == 32) {
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bitCount == 32) masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    if (compression == kBitFields) {
      if (infoSize == 40) headersEnd += 12;
      if (d.size() < 14 + 40 + 12) Bad(realPath, "shorter than its headers");
      for (int c = 0; c < 3; ++c) masks[c] = U32(d, 14 + 40 + 4 * c);
    }
    CheckMasks(realPath, masks, bitCount, channels);
  }
  if (offBits < headersEnd || offBits > d.size()) Bad(realPath, "pixel offset");

  // What is sampled: the file's rows, or the unpacked indices.
  std::vector<uint8_t> unpacked;
  const uint8_t* pixels = nullptr;
  uint64_t rowBytes = 0;
  bool rowsFromTop = topDown;
  uint32_t depth = bitCount;
  if (runLength) {
    const int64_t perByte = compression == kRle4 ? 2 : 1;
    const int64_t stride = ((fileW * bitCount + 31) / 32) * 4 * perByte;
    unpacked = UnpackRunLength(realPath, d, offBits, stride, fileH, compression == kRle4);
    pixels = unpacked.data();
    rowBytes = static_cast<uint64_t>(stride);
    rowsFromTop = true;
    depth = 8;
  } else {
    // Rows are padded to 4 bytes; all of them must lie inside the file.
    rowBytes = ((static_cast<uint64_t>(fileW) * bitCount + 31) / 32) * 4;
    const uint64_t available = d.size() - offBits;
    if (rowBytes > available || static_cast<uint64_t>(fileH) > available / rowBytes) {
      Bad(realPath, "pixel data past the end of the file");
    }
    pixels = d.data() + offBits;
  }

  auto surface = std::make_shared<Surface>(width, height, std::move(name));
  const Palette& pal = DefaultPalette();
  std::unordered_map<uint32_t, uint8_t> nearest;  // colour -> index, for 16/24/32-bit files
  auto mapColour = [&](uint32_t rgb) {
    auto it = nearest.find(rgb);
    if (it != nearest.end()) return it->second;
    const uint8_t idx = NearestIndex(pal, rgb);
    nearest.emplace(rgb, idx);
    return idx;
  };
  auto masked = [&](uint32_t pixel) {
    return mapColour(RGBValue(channels[0].Of(pixel), channels[1].Of(pixel), channels[2].Of(pixel)));
  };

  // Source column of each surface column, once.
  std::vector<uint32_t> srcCol(static_cast<size_t>(width));
  for (int32_t x = 0; x < width; ++x) {
    srcCol[x] = static_cast<uint32_t>(static_cast<int64_t>(x) * fileW / width);
  }
  for (int32_t y = 0; y < height; ++y) {
    const int64_t sy = static_cast<int64_t>(y) * fileH / height;  // row from the top
    const int64_t fileRow = rowsFromTop ? sy : fileH - 1 - sy;
    const uint8_t* row = pixels + static_cast<size_t>(fileRow) * rowBytes;
    uint8_t* out = surface->Row(y);
    switch (depth) {
      case 1:
        for (int32_t x = 0; x < width; ++x)
          out[x] = (row[srcCol[x] >> 3] >> (7 - (srcCol[x] & 7))) & 1;
        break;
      case 4:
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t b = row[srcCol[x] >> 1];
          out[x] = (srcCol[x] & 1) ? (b & 0x0F) : (b >> 4);
        }
        break;
      case 8:
        for (int32_t x = 0; x < width; ++x) out[x] = row[srcCol[x]];
        break;
      case 16:
        for (int32_t x = 0; x < width; ++x) out[x] = masked(U16(row + 2 * size_t{srcCol[x]}));
        break;
      case 24:  // blue, green, red
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t* p = row + 3 * size_t{srcCol[x]};
          out[x] = mapColour(RGBValue(p[2], p[1], p[0]));
        }
        break;
      default:  // 32
        for (int32_t x = 0; x < width; ++x) out[x] = masked(U32(row + 4 * size_t{srcCol[x]}));
        break;
    }
  }
  return surface;
}

}  // namespace kel::platform
