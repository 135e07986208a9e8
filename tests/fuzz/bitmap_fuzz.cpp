// The bitmap loader on any file, into surfaces of several sizes. No crash,
// no hang, no read past the file: a file is loaded or refused with a
// KelError. A loaded surface has the size asked for; a 1-bit or 4-bit
// picture gives indices below 2 or 16; and an uncompressed 8-bit picture
// loaded at its own size gives its indices exactly, rows bottom-up unless
// the height is negative.
//
// Input: one byte choosing the surface's size, then the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "fuzz_support.h"
#include "platform/surface.h"

namespace {

using kel::fuzz::I16At;
using kel::fuzz::I32At;

struct Header {
  bool info = false;  // a header of 40 bytes or more
  int32_t width = 0;
  int32_t height = 0;
  int bits = 0;
  uint32_t compression = 0;
  uint32_t offBits = 0;
};

Header Parse(const std::string& f) {
  Header h;
  if (f.size() < 54) return h;
  const auto infoSize = static_cast<uint32_t>(I32At(f, 14));
  h.offBits = static_cast<uint32_t>(I32At(f, 10));
  if (infoSize == 12) {
    h.width = static_cast<uint16_t>(I16At(f, 18));
    h.height = static_cast<uint16_t>(I16At(f, 20));
    h.bits = static_cast<uint16_t>(I16At(f, 24));
    return h;
  }
  h.info = infoSize >= 40;
  h.width = I32At(f, 18);
  h.height = I32At(f, 22);
  h.bits = static_cast<uint16_t>(I16At(f, 28));
  h.compression = static_cast<uint32_t>(I32At(f, 30));
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  if (size < 1) return 0;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Header h = Parse(file);
  const int64_t fileH = h.height < 0 ? -int64_t{h.height} : h.height;
  const bool own = h.width > 0 && h.width <= 256 && fileH > 0 && fileH <= 256;
  int32_t w = 16, ht = 24;
  switch (data[0] % 4) {
    case 0:
      if (own) w = h.width, ht = static_cast<int32_t>(fileH);
      break;
    case 1: w = 3, ht = 5; break;
    case 2: w = 64, ht = 48; break;
    default: w = 1, ht = 1; break;
  }
  kel::fuzz::WriteScratch("picture.bmp", file);
  kel::platform::SurfacePtr s;
  try {
    s = kel::platform::LoadBitmapSurface((kel::fuzz::ScratchDir() / "picture.bmp").string(), w, ht);
  } catch (const kel::KelError&) {
    return 0;
  }
  FUZZ_CHECK(s && s->Width() == w && s->Height() == ht);
  const uint8_t* px = s->Pixels();
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(ht);
  if (h.bits == 1 || h.bits == 4) {
    for (size_t i = 0; i < n; ++i) FUZZ_CHECK(px[i] < (1u << h.bits));
  }
  if (h.info && h.bits == 8 && h.compression == 0 && own && w == h.width && ht == fileH) {
    const size_t rowBytes = (static_cast<size_t>(w) + 3) / 4 * 4;
    for (int32_t y = 0; y < ht; ++y) {
      const size_t fileRow =
          h.height < 0 ? static_cast<size_t>(y) : static_cast<size_t>(ht - 1 - y);
      for (int32_t x = 0; x < w; ++x) {
        const size_t at = h.offBits + fileRow * rowBytes + static_cast<size_t>(x);
        FUZZ_CHECK(at < file.size() &&
                   px[static_cast<size_t>(y) * w + x] == static_cast<uint8_t>(file[at]));
      }
    }
  }
  return 0;
}
