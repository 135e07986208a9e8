// Loading Windows bitmaps into surfaces, from fixtures written here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "support/error_code.h"
#include "support/unique_temp_dir.h"

namespace kel::platform {
namespace {

namespace fs = std::filesystem;

// The tests fill this by position, so the field order matters; fields left off the end keep their
// defaults, such as no compression and no colour table.
struct BmpSpec {
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative = top-down
  uint16_t bits = 8;
  uint32_t compression = 0;
  uint32_t colourTableEntries = 0;
};

// Low byte first, as bitmap files store their numbers; Put32 does the same for four bytes.
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(x & 0xFF);
  v.push_back(x >> 8);
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back((x >> (8 * i)) & 0xFF);
}

// A bitmap file. `pixel(x, y)` gives, for y counted from the top, the index
// (1-, 4-, 8-bit) or the 0xRRGGBB colour (24-, 32-bit).
std::vector<uint8_t> MakeBmp(const BmpSpec& s, const std::function<uint32_t(int, int)>& pixel) {
  // The sign of the stored height only picks the row order, so the size sums use its absolute
  // value.
  const int32_t h = s.height < 0 ? -s.height : s.height;
  // Rows are padded to whole 4-byte units: 3 pixels of 8 bits are 24 bits, and (24 + 31) / 32 * 4
  // gives 4 bytes.
  const uint32_t rowBytes = ((s.width * s.bits + 31) / 32) * 4;
  // Pixels follow the 14-byte file header, the 40-byte info header and the table: byte 54 without
  // a table, 1078 with 256 entries.
  const uint32_t off = 14 + 40 + 4 * s.colourTableEntries;
  std::vector<uint8_t> v;
  v.push_back('B');
  v.push_back('M');
  Put32(v, off + rowBytes * h);
  Put32(v, 0);
  Put32(v, off);
  Put32(v, 40);
  // Width lands at byte 18, height at 22, planes at 26, bits at 28 and compression at 30.
  // MalformedFilesAreBadRecords patches these fields by offset, so the order and sizes of the
  // writes here must not change.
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
  for (uint32_t i = 0; i < s.colourTableEntries; ++i)
    Put32(v, 0x00FF00FF);  // a table that must be ignored
  for (int32_t r = 0; r < h; ++r) {
    const int y = s.height < 0 ? r : h - 1 - r;  // file row r holds this row from the top
    std::vector<uint8_t> row(rowBytes, 0xEE);    // padding bytes are garbage on purpose
    for (int x = 0; x < s.width; ++x) {
      const uint32_t p = pixel(x, y);
      switch (s.bits) {
        case 1: {
          // The leftmost pixel is the top bit: x = 9 is bit 0x40 of byte 1. The row starts out as
          // 0xEE, so a zero pixel has to clear its bit rather than leave it.
          uint8_t& b = row[x / 8];
          const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
          b = static_cast<uint8_t>(p ? (b | bit) : (b & ~bit));
          break;
        }
        case 4: {
          // Two pixels share a byte, the even x in the high half. Each write keeps the other half,
          // and the cast drops what the shift pushes past 8 bits.
          uint8_t& b = row[x / 2];
          b = static_cast<uint8_t>(x % 2 ? ((b & 0xF0) | (p & 0x0F)) : ((b & 0x0F) | (p << 4)));
          break;
        }
        case 8: row[x] = static_cast<uint8_t>(p); break;
        default: {
          const size_t at = static_cast<size_t>(x) * (s.bits / 8);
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

class BitmapLoad : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = kel::test::UniqueTempDir("kel_bmp_"); }
  // The default palette outlives a test, so a fresh one is put back for the tests that follow.
  void TearDown() override {
    fs::remove_all(dir_);
    SetDefaultPalette(std::make_shared<Palette>());
  }
  // Returns the path for the loader. The stream is a temporary that closes at the end of its
  // statement, so the file is complete before anyone opens it. Repeated calls with the default
  // name overwrite the same file.
  std::string Write(const std::vector<uint8_t>& bytes, const std::string& name = "pic.bmp") {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  fs::path dir_;
};

using test::CodeOf;

TEST_F(BitmapLoad, IndexedFilesLoadTheirRawIndices) {
  // For 8-bit cases the value differs between neighbours both ways: (2, 1) gives 32 + 3 + 1 = 36,
  // so swapped rows or shifted columns show up.
  auto index = [](int x, int y) { return static_cast<uint32_t>(x * 16 + y * 3 + 1); };
  struct Case {
    uint16_t bits;
    int32_t w, h;
    uint32_t mask;
  } cases[] = {
      {8, 3, 4, 0xFF},   // 3 bytes a row: one byte of padding
      {8, 5, -4, 0xFF},  // top-down
      {8, 8, 2, 0xFF},   // no padding
      {4, 5, 3, 0x0F},  {4, 7, -2, 0x0F}, {1, 13, 3, 0x01},
  };
  for (const auto& c : cases) {
    // Only the 8-bit files carry a table, which moves their pixels to byte 1078; the 4-bit and
    // 1-bit ones start them at byte 54.
    const auto bytes = MakeBmp({c.w, c.h, c.bits, 0, c.bits == 8 ? 256u : 0u},
                               [&](int x, int y) { return index(x, y) & c.mask; });
    const int32_t h = c.h < 0 ? -c.h : c.h;
    // The size asked for equals the stored one, so no scaling takes part; the height is passed
    // positive even for a top-down file.
    SurfacePtr s = LoadBitmapSurface(Write(bytes), c.w, h, "Pic");
    ASSERT_EQ(s->Width(), c.w);
    ASSERT_EQ(s->Height(), h);
    EXPECT_EQ(s->Name(), "Pic");
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(s->At(x, y), index(x, y) & c.mask)
            << c.bits << "-bit " << c.w << "x" << c.h << " at " << x << "," << y;
  }
}

TEST_F(BitmapLoad, TrueColourMapsToTheNearestDefaultPaletteEntry) {
  // The entries not set here stay black, far from the three test colours. 0xF00010 misses entry 10
  // by 15 in red and 16 in blue, and 0xFFFFFF misses entry 30 by 5 in each channel, so an exact
  // match is not enough to pass.
  auto pal = std::make_shared<Palette>();
  (*pal)[0] = {0, 0, 0, 0};
  (*pal)[10] = {255, 0, 0, 0};
  (*pal)[20] = {0, 0, 255, 0};
  (*pal)[30] = {250, 250, 250, 0};
  SetDefaultPalette(pal);
  // Colours given as 0xRRGGBB, with the entry they should land on.
  const uint32_t colours[3][2] = {{0xF00010, 10}, {0x0000FF, 20}, {0xFFFFFF, 30}};
  for (uint16_t bits : {24, 32}) {
    // Both signs give the same picture from the top, because MakeBmp reorders the rows to suit the
    // sign.
    for (int32_t h : {2, -2}) {
      const auto bytes =
          MakeBmp({3, h, bits}, [&](int x, int y) { return colours[(x + y) % 3][0]; });
      SurfacePtr s = LoadBitmapSurface(Write(bytes), 3, 2);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
          EXPECT_EQ(s->At(x, y), colours[(x + y) % 3][1]) << bits << " " << h;
    }
  }
}

TEST_F(BitmapLoad, AnotherSizeIsScaledNearestNeighbour) {
  const auto bytes =
      MakeBmp({2, 2, 8}, [](int x, int y) { return static_cast<uint32_t>(1 + x + 2 * y); });
  const std::string path = Write(bytes);
  SurfacePtr up = LoadBitmapSurface(path, 4, 6);
  // The source holds 1, 2 over 3, 4, and each of its pixels should cover a block 2 wide and 3
  // high: (3, 5) reads 1 + 1 + 2 * 1 = 4.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(up->At(x, y), 1 + x / 2 + 2 * (y / 3));
  SurfacePtr down = LoadBitmapSurface(path, 1, 1);
  EXPECT_EQ(down->At(0, 0), 1);
}

TEST_F(BitmapLoad, MalformedFilesAreBadRecords) {
  const auto good = MakeBmp({4, 4, 8}, [](int x, int y) { return static_cast<uint32_t>(x + y); });
  // Copies the valid file and overwrites a few bytes at a header offset, so each such case differs
  // from a loadable file in one field only. The valid file is 54 + 16 = 70 bytes long, which makes
  // a pixel offset of 0xFFF0 or a header size of 1024 point beyond it.
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    auto v = good;
    for (size_t i = 0; i < bytes.size(); ++i) v[at + i] = bytes[i];
    return v;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"not BM", with(0, {'X', 'M'})},
      {"RLE8", with(30, {1, 0, 0, 0})},
      {"bit fields", with(30, {3, 0, 0, 0})},
      {"16-bit", with(28, {16, 0})},
      {"no planes", with(26, {0, 0})},
      {"zero width", with(18, {0, 0, 0, 0})},
      {"zero height", with(22, {0, 0, 0, 0})},
      {"huge width", with(18, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"most negative height", with(22, {0, 0, 0, 0x80})},
      {"pixels past the end", with(10, {0xF0, 0xFF, 0, 0})},
      {"pixels inside the header", with(10, {20, 0, 0, 0})},
      {"header size 0", with(14, {0, 0, 0, 0})},
      {"header larger than the file", with(14, {0, 4, 0, 0})},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.bytes);
    EXPECT_EQ(CodeOf([&] { LoadBitmapSurface(path, 4, 4); }), ErrorCode::BadRecord) << c.what;
  }
  // A file that isn't there has its own code, so callers can tell it from a damaged one.
  EXPECT_EQ(CodeOf([&] { LoadBitmapSurface((dir_ / "missing.bmp").string(), 4, 4); }),
            ErrorCode::FileNotFound);
}

TEST_F(BitmapLoad, DamagedFilesNeverCrash) {
  // Every truncation and many random corruptions of valid files either load
  // or fail with a KelError; the sanitizer build checks no byte is over-read.
  std::mt19937 rng(1234);
  // Depths up to 8 bits get a four-entry table, so the damage can also fall on table bytes.
  for (uint16_t bits : {1, 4, 8, 24, 32}) {
    const auto good = MakeBmp({9, -5, bits, 0, bits <= 8 ? 4u : 0u},
                              [](int x, int y) { return static_cast<uint32_t>(x * 77 + y * 5); });
    std::vector<std::vector<uint8_t>> variants;
    // Prefix lengths go up in steps of 3 from the empty file.
    for (size_t n = 0; n < good.size(); n += 3)
      variants.emplace_back(good.begin(), good.begin() + n);
    for (int i = 0; i < 150; ++i) {
      auto v = good;
      const int flips = 1 + static_cast<int>(rng() % 4);
      // One to four writes land in the first 60 bytes, which covers both headers (54 bytes) and
      // the start of what follows. The fixed seed makes a failing variant come up again on the
      // next run.
      for (int f = 0; f < flips; ++f) v[rng() % 60 % v.size()] = static_cast<uint8_t>(rng());
      variants.push_back(v);
    }
    for (const auto& v : variants) {
      const std::string path = Write(v);
      try {
        // The valid file is 9 by 5, so asking for 7 by 6 makes a successful load go through
        // scaling as well. Only KelError is swallowed; another exception type fails the test.
        SurfacePtr s = LoadBitmapSurface(path, 7, 6);
        ASSERT_EQ(s->Width(), 7);
      } catch (const KelError&) {
      }
    }
  }
}

}  // namespace
}  // namespace kel::platform
