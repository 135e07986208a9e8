// Indexed-colour PNG files of 8-bit surfaces.
//
// The image data is a zlib stream of "stored" (uncompressed) deflate
// blocks: larger files, but no compressor is needed and the writer stays
// small. CRC-32 and Adler-32 are computed here.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless_backend.h"

namespace kel::platform {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Adler-32, summed in runs short enough that the sums cannot overflow.
class Adler32 {
 public:
  void Add(const uint8_t* p, size_t n) {
    while (n > 0) {
      const size_t run = n < 5552 ? n : 5552;
      for (size_t i = 0; i < run; ++i) {
        a_ += p[i];
        b_ += a_;
      }
      a_ %= 65521;
      b_ %= 65521;
      p += run;
      n -= run;
    }
  }
  uint32_t Value() const { return (b_ << 16) | a_; }

 private:
  uint32_t a_ = 1;
  uint32_t b_ = 0;
};

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

bool SavePng(const std::string& path, const Surface& s, const Palette& pal) {
  const uint32_t w = static_cast<uint32_t>(s.Width());
  const uint32_t h = static_cast<uint32_t>(s.Height());
  if (w == 0 || h == 0) return false;  // PNG has no empty images

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  std::vector<uint8_t> ihdr;
  PutU32(ihdr, w);
  PutU32(ihdr, h);
  ihdr.insert(ihdr.end(),
              {8, 3, 0, 0, 0});  // 8 bits, palette colour, deflate, filter 0, no interlace
  PutChunk(file, "IHDR", ihdr);

  std::vector<uint8_t> plte;
  plte.reserve(768);
  for (const PaletteEntry& e : pal) plte.insert(plte.end(), {e.red, e.green, e.blue});
  PutChunk(file, "PLTE", plte);

  // Raw scan lines: filter type 0 then the row's indices.
  const size_t rawLen = static_cast<size_t>(h) * (w + 1);
  std::vector<uint8_t> raw;
  raw.reserve(rawLen);
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    const uint8_t* row = s.Row(static_cast<int32_t>(y));
    raw.insert(raw.end(), row, row + w);
  }

  std::vector<uint8_t> idat;
  idat.reserve(rawLen + rawLen / 65535 * 5 + 16);
  idat.push_back(0x78);  // deflate, 32K window
  idat.push_back(0x01);  // no dictionary, fastest level; 0x7801 is a multiple of 31
  size_t pos = 0;
  do {
    const size_t len = rawLen - pos < 65535 ? rawLen - pos : 65535;
    const bool last = pos + len == rawLen;
    idat.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    idat.push_back(static_cast<uint8_t>(len));
    idat.push_back(static_cast<uint8_t>(len >> 8));
    idat.push_back(static_cast<uint8_t>(~len));
    idat.push_back(static_cast<uint8_t>(~len >> 8));
    idat.insert(idat.end(), raw.begin() + static_cast<ptrdiff_t>(pos),
                raw.begin() + static_cast<ptrdiff_t>(pos + len));
    pos += len;
  } while (pos < rawLen);
  Adler32 adler;
  adler.Add(raw.data(), raw.size());
  PutU32(idat, adler.Value());
  PutChunk(file, "IDAT", idat);
  PutChunk(file, "IEND", {});

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool wrote = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  const bool closed = std::fclose(f) == 0;
  if (!(wrote && closed)) {
    std::remove(path.c_str());  // leave no half-written picture behind
    return false;
  }
  return true;
}

}  // namespace kel::platform
