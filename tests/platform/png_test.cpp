// PNG files of surfaces: chunk structure and checksums parsed here, the
// image data decoded by Python's zlib as an independent reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/surface.h"
#include "support/unique_temp_dir.h"

namespace kel::platform {
namespace {

namespace fs = std::filesystem;

// PNG stores its numbers high byte first. The caller must make sure four bytes are there from
// `at`.
uint32_t BE32(const std::vector<uint8_t>& d, size_t at) {
  return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) |
         d[at + 3];
}

// Bit-by-bit CRC-32, independent of the writer's table.
uint32_t SlowCrc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

struct Chunk {
  std::string type;
  std::vector<uint8_t> data;
};

// Walks the chunks after the 8-byte signature, checking each checksum on the way. A chunk takes 12
// bytes besides its data (length, type, checksum), so a 13-byte IHDR at 8 puts the next chunk at
// 33.
std::vector<Chunk> ParseChunks(const std::vector<uint8_t>& d) {
  std::vector<Chunk> out;
  size_t at = 8;
  while (at + 12 <= d.size()) {
    const uint32_t len = BE32(d, at);
    // Must come before the slices below, which would otherwise run past the buffer on a bad
    // length.
    if (at + 12 + len > d.size()) {
      ADD_FAILURE() << "chunk past the end";
      break;
    }
    Chunk c{std::string(d.begin() + at + 4, d.begin() + at + 8),
            {d.begin() + at + 8, d.begin() + at + 8 + len}};
    // The checksum covers the type and the data but not the length field, so it starts at byte 4
    // of the chunk and spans len + 4 bytes.
    EXPECT_EQ(BE32(d, at + 8 + len), SlowCrc(d.data() + at + 4, len + 4)) << c.type;
    out.push_back(std::move(c));
    at += 12 + len;
  }
  EXPECT_EQ(at, d.size()) << "bytes after the last chunk";
  return out;
}

class Png : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = kel::test::UniqueTempDir("kel_png_"); }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Png, IndexedImageWithPaletteAndValidChecksums) {
  // Wide enough for the image data to need several stored deflate blocks.
  Surface s(301, 230);
  // A stored block holds at most 65,535 bytes, and 230 rows of 302 bytes make 69,460, so one block
  // can't hold them. The cast wraps the indices: (100, 10) gives 370, stored as 114.
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Set(x, y, static_cast<uint8_t>(x * 3 + y * 7));
  Palette pal{};
  for (int i = 0; i < 256; ++i)
    pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 5),
              0};
  const std::string path = (dir_ / "shot.png").string();
  ASSERT_TRUE(SavePng(path, s, pal));

  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> d{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
  // Stops the test here on a short file, since the signature check and ParseChunks both rely on
  // these 8 bytes.
  ASSERT_GT(d.size(), 8u);
  EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + 8),
            (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  const auto chunks = ParseChunks(d);
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "PLTE");
  EXPECT_EQ(chunks[2].type, "IDAT");
  EXPECT_EQ(chunks[3].type, "IEND");
  const auto& ihdr = chunks[0].data;
  ASSERT_EQ(ihdr.size(), 13u);
  EXPECT_EQ(BE32(ihdr, 0), 301u);
  EXPECT_EQ(BE32(ihdr, 4), 230u);
  // 8 bits a pixel, colour type 3 (palette), then the standard compression and filter methods and
  // no interlacing.
  EXPECT_EQ(std::vector<uint8_t>(ihdr.begin() + 8, ihdr.end()),
            (std::vector<uint8_t>{8, 3, 0, 0, 0}));
  // Three bytes for each of the 256 entries; the entry's fourth field has no place in this chunk.
  ASSERT_EQ(chunks[1].data.size(), 768u);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(chunks[1].data[i * 3], pal[i].red);
    EXPECT_EQ(chunks[1].data[i * 3 + 1], pal[i].green);
    EXPECT_EQ(chunks[1].data[i * 3 + 2], pal[i].blue);
  }
  EXPECT_TRUE(chunks[3].data.empty());

  // zlib decodes the image data (checking its Adler-32) into filter-0 rows
  // that hold the surface's indices.
  const fs::path idat = dir_ / "idat.bin", raw = dir_ / "raw.bin";
  // The temporary stream closes with the statement, so the data is on disk before Python opens it.
  std::ofstream(idat, std::ios::binary)
      .write(reinterpret_cast<const char*>(chunks[2].data.data()),
             static_cast<std::streamsize>(chunks[2].data.size()));
  // Needs python3 on the path. A decoding error raises an exception there, which turns into a
  // non-zero exit status and fails the assertion below.
  const std::string cmd =
      "python3 -c \"import sys,zlib; "
      "open(sys.argv[2],'wb').write(zlib.decompress(open(sys.argv[1],'rb').read()))\" '" +
      idat.string() + "' '" + raw.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "zlib refused the image data";
  std::ifstream rin(raw, std::ios::binary);
  const std::vector<uint8_t> rows{std::istreambuf_iterator<char>(rin),
                                  std::istreambuf_iterator<char>()};
  // Each row is one filter byte and 301 indices, which is why pixel x sits at y * 302 + 1 + x
  // below.
  ASSERT_EQ(rows.size(), 230u * 302u);
  for (int y = 0; y < 230; ++y) {
    ASSERT_EQ(rows[y * 302], 0) << "filter type of row " << y;
    for (int x = 0; x < 301; ++x) ASSERT_EQ(rows[y * 302 + 1 + x], s.At(x, y)) << x << "," << y;
  }
}

TEST_F(Png, UnwritablePathReportsFailure) {
  Surface s(4, 4);
  Palette pal{};
  // The parent folders don't exist, and the call must report that rather than throw.
  EXPECT_FALSE(SavePng((dir_ / "no" / "such" / "folder.png").string(), s, pal));
  EXPECT_FALSE(SavePng(dir_.string(), s, pal));  // a folder, not a file
  Surface empty(0, 0);
  EXPECT_FALSE(SavePng((dir_ / "empty.png").string(), empty, pal));
  // An empty surface has to be refused without leaving a file behind.
  EXPECT_FALSE(fs::exists(dir_ / "empty.png"));
}

}  // namespace
}  // namespace kel::platform
