// Windows bitmap files into 8-bit surfaces.
//
// The whole file is read into memory and every field is checked against
// what the file holds before it is used: a damaged or hostile file fails
// with BadRecord and is never read past its end. Only uncompressed files
// are taken. The picture is sampled straight from the file's rows, so a
// file of another size than the surface is scaled (nearest neighbour)
// without a second copy of it.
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
// path from filling memory.
constexpr long kMaxFileBytes = 64L * 1024 * 1024;

uint16_t U16(const std::vector<uint8_t>& d, size_t at) {
  return static_cast<uint16_t>(d[at] | (d[at + 1] << 8));
}
uint32_t U32(const std::vector<uint8_t>& d, size_t at) {
  return static_cast<uint32_t>(d[at]) | (static_cast<uint32_t>(d[at + 1]) << 8) |
         (static_cast<uint32_t>(d[at + 2]) << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}
int32_t S32(const std::vector<uint8_t>& d, size_t at) { return static_cast<int32_t>(U32(d, at)); }

[[noreturn]] void Bad(const std::string& path, const char* why) {
  Raise(ErrorCode::BadRecord, path + ": " + why);
}

std::vector<uint8_t> ReadWhole(const std::string& path) {
  const size_t size = FileSizeReal(path);
  if (size > static_cast<size_t>(kMaxFileBytes)) Bad(path, "file too large");
  const std::string bytes = ReadFileRangeReal(path, 0, size);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

SurfacePtr LoadBitmapSurface(const std::string& realPath, int32_t width, int32_t height,
                             std::string name) {
  if (width <= 0 || height <= 0) Raise(ErrorCode::InvalidCall, "bitmap surface size");
  const std::vector<uint8_t> d = ReadWhole(realPath);

  // BITMAPFILEHEADER (14 bytes), then the info header.
  if (d.size() < 14 + 12) Bad(realPath, "shorter than its headers");
  if (d[0] != 'B' || d[1] != 'M') Bad(realPath, "not a bitmap");
  const uint32_t offBits = U32(d, 10);
  const uint32_t infoSize = U32(d, 14);
  int64_t fileW = 0;
  int64_t fileH = 0;
  uint32_t bitCount = 0;
  uint32_t compression = 0;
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
  if (compression != 0) Bad(realPath, "compressed bitmap");
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
    Bad(realPath, "bit depth");
  }
  const bool topDown = fileH < 0;
  if (topDown) fileH = -fileH;
  if (fileW <= 0 || fileH <= 0) Bad(realPath, "empty picture");

  // Rows are padded to 4 bytes; all of them must lie inside the file.
  const uint64_t rowBytes = ((static_cast<uint64_t>(fileW) * bitCount + 31) / 32) * 4;
  if (offBits < 14 + infoSize || offBits > d.size()) Bad(realPath, "pixel offset");
  const uint64_t available = d.size() - offBits;
  if (rowBytes > available || static_cast<uint64_t>(fileH) > available / rowBytes) {
    Bad(realPath, "pixel data past the end of the file");
  }

  auto surface = std::make_shared<Surface>(width, height, std::move(name));
  const Palette& pal = DefaultPalette();
  std::unordered_map<uint32_t, uint8_t> nearest;  // colour -> index, for 24/32-bit files
  auto mapColour = [&](uint32_t rgb) {
    auto it = nearest.find(rgb);
    if (it != nearest.end()) return it->second;
    const uint8_t idx = NearestIndex(pal, rgb);
    nearest.emplace(rgb, idx);
    return idx;
  };

  // Source column of each surface column, once.
  std::vector<uint32_t> srcCol(static_cast<size_t>(width));
  for (int32_t x = 0; x < width; ++x) {
    srcCol[x] = static_cast<uint32_t>(static_cast<int64_t>(x) * fileW / width);
  }
  for (int32_t y = 0; y < height; ++y) {
    const int64_t sy = static_cast<int64_t>(y) * fileH / height;  // row from the top
    const int64_t fileRow = topDown ? sy : fileH - 1 - sy;
    const uint8_t* row = d.data() + offBits + static_cast<size_t>(fileRow) * rowBytes;
    uint8_t* out = surface->Row(y);
    switch (bitCount) {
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
      default: {  // 24 or 32 bits: blue, green, red (and a spare byte)
        const size_t step = bitCount / 8;
        for (int32_t x = 0; x < width; ++x) {
          const uint8_t* p = row + static_cast<size_t>(srcCol[x]) * step;
          out[x] = mapColour(RGBValue(p[2], p[1], p[0]));
        }
        break;
      }
    }
  }
  return surface;
}

}  // namespace kel::platform
