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
#include "support/bmp_files.h"
#include "support/error_code.h"
#include "support/unique_temp_dir.h"

namespace kel::platform {
namespace {

namespace fs = std::filesystem;
using test::BmpSpec;
using test::MakeBmp;
using test::MakeRle;

// The eight colours the colour fixtures use, each exact at 5 and 6 bits,
// and a default palette whose entry i is colour i.
constexpr uint32_t kColours[8] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                  0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
std::shared_ptr<Palette> ColourPalette() {
  auto pal = std::make_shared<Palette>();
  for (int i = 0; i < 8; ++i)
    (*pal)[i] = {static_cast<uint8_t>(kColours[i] >> 16), static_cast<uint8_t>(kColours[i] >> 8),
                 static_cast<uint8_t>(kColours[i]), 0};
  for (int i = 8; i < 256; ++i) (*pal)[i] = {128, 128, 128, 0};
  return pal;
}
// Colour runs on the left, a colour changing at every pixel on the right.
uint32_t ColourAt(int x, int y) { return kColours[x < 8 ? (x / 3 + y) % 8 : (x * 5 + y * 3) % 8]; }
uint32_t ColourIndexAt(int x, int y) {
  for (uint32_t i = 0; i < 8; ++i)
    if (kColours[i] == ColourAt(x, y)) return i;
  return 0;
}

void ExpectSamePixels(const Surface& got, const Surface& want, const std::string& what) {
  ASSERT_EQ(got.Width(), want.Width()) << what;
  ASSERT_EQ(got.Height(), want.Height()) << what;
  for (int y = 0; y < want.Height(); ++y)
    for (int x = 0; x < want.Width(); ++x)
      ASSERT_EQ(got.At(x, y), want.At(x, y)) << what << " at " << x << "," << y;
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

// Colour files of every layout the loader takes, each against the 24-bit
// file of the same picture.
TEST_F(BitmapLoad, ColourLayoutsLoadLikeTheirTwentyFourBitTwin) {
  SetDefaultPalette(ColourPalette());
  constexpr int32_t w = 13, h = 7;
  SurfacePtr twin = LoadBitmapSurface(Write(MakeBmp({w, h, 24}, ColourAt), "twin.bmp"), w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(twin->At(x, y), ColourIndexAt(x, y)) << x << "," << y;
  struct Case {
    const char* what;
    BmpSpec spec;
  } cases[] = {
      {"16-bit without masks: 5-5-5", {w, h, 16}},
      {"16-bit without masks, top-down", {w, -h, 16}},
      {"16-bit 5-6-5, masks after a 40-byte header", {w, h, 16, 3, 0, 40, {0xF800, 0x07E0, 0x1F}}},
      {"16-bit 5-5-5, masks in a V4 header", {w, h, 16, 3, 0, 108, {0x7C00, 0x03E0, 0x1F}}},
      {"16-bit 5-6-5, V5 header, top-down", {w, -h, 16, 3, 0, 124, {0xF800, 0x07E0, 0x1F}}},
      {"32-bit, V4 header, standard masks", {w, h, 32, 3, 0, 108, {0xFF0000, 0xFF00, 0xFF}}},
      {"32-bit, V5 header, standard masks, top-down",
       {w, -h, 32, 3, 0, 124, {0xFF0000, 0xFF00, 0xFF}}},
      {"32-bit, red in the top byte", {w, h, 32, 3, 0, 124, {0xFF000000, 0xFF0000, 0xFF00}}},
      {"32-bit, ten bits a colour", {w, h, 32, 3, 0, 40, {0x3FF00000, 0x000FFC00, 0x3FF}}},
      {"32-bit without masks, V5 header", {w, h, 32, 0, 0, 124}},
  };
  for (const auto& c : cases) {
    SurfacePtr s = LoadBitmapSurface(Write(MakeBmp(c.spec, ColourAt)), w, h);
    ExpectSamePixels(*s, *twin, c.what);
  }
}

// Files as a common image tool writes them, each against the same tool's
// 24-bit or uncompressed palette file of the same picture.
TEST_F(BitmapLoad, FilesWrittenByAnImageToolLoadLikeTheirTwins) {
  SetDefaultPalette(ColourPalette());
  constexpr int32_t w = 13, h = 7;
  std::string ppm = "P6 13 7 255\n";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int shift : {16, 8, 0}) ppm += static_cast<char>((ColourAt(x, y) >> shift) & 0xFF);
  const fs::path source = dir_ / "picture.ppm";
  std::ofstream(source, std::ios::binary) << ppm;
  // The file `convert` writes with `args`, checked to have the layout asked for.
  auto convert = [&](const std::string& args, const std::string& name, uint16_t bits,
                     uint32_t compression) {
    const fs::path out = dir_ / name;
    const std::string cmd =
        "convert '" + source.string() + "' " + args + " 'BMP:" + out.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(out, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_GT(bytes.size(), 34u) << cmd;
    if (bytes.size() > 34) {
      EXPECT_EQ(static_cast<uint8_t>(bytes[28]), bits) << cmd;
      EXPECT_EQ(static_cast<uint8_t>(bytes[30]), compression) << cmd;
    }
    return out.string();
  };
  SurfacePtr colourTwin =
      LoadBitmapSurface(convert("-type truecolor -define bmp:format=bmp3", "24.bmp", 24, 0), w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(colourTwin->At(x, y), ColourIndexAt(x, y));
  SurfacePtr indexTwin =
      LoadBitmapSurface(convert("-type palette -define bmp:format=bmp3", "4.bmp", 4, 0), w, h);
  struct Case {
    const char* what;
    const char* args;
    uint16_t bits;
    uint32_t compression;
    bool indexed;
  } cases[] = {
      {"24-bit, V5 header", "-type truecolor", 24, 0, false},
      {"32-bit bit fields, V5 header", "-type truecoloralpha", 32, 3, false},
      {"16-bit 5-6-5 bit fields", "-type truecolor -define bmp:subtype=RGB565", 16, 3, false},
      {"16-bit 5-5-5 bit fields", "-type truecolor -define bmp:subtype=RGB555", 16, 3, false},
      {"RLE8, V5 header", "-type palette -compress RLE", 8, 1, true},
      {"RLE8, 40-byte header", "-type palette -define bmp:format=bmp3 -compress RLE", 8, 1, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path =
        convert(c.args, "v" + std::to_string(n++) + ".bmp", c.bits, c.compression);
    ExpectSamePixels(*LoadBitmapSurface(path, w, h), c.indexed ? *indexTwin : *colourTwin, c.what);
  }
}

// Run-length data with every escape: runs, indices as they are (with and
// without their padding byte), moves, ends of lines and an early end of the
// picture, against the uncompressed file of the indices it stands for. Runs
// may go on into a line's padding (to its 4-byte boundary), as some tools
// write them.
TEST_F(BitmapLoad, RunLengthFilesUnpackEveryEscape) {
  using Rows = std::vector<std::vector<uint8_t>>;  // from the top
  struct Case {
    const char* what;
    uint16_t bits;
    std::vector<uint8_t> data;
    Rows rows;
  } cases[] = {
      {"RLE8",
       8,
       {3, 5, 0, 3, 1, 2, 3, 0, 1, 9, 0, 0,  // a run, three as they are (padded), a run; line end
        0, 4, 4, 5, 6, 7, 0, 2, 1, 1, 2, 8, 0, 0,  // four as they are, a move, a run; line end
        2, 3, 0, 1},                               // a run; the rest stays 0
       {{3, 3, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 8, 8},
        {4, 5, 6, 7, 0, 0, 0},
        {5, 5, 5, 1, 2, 3, 9}}},
      {"RLE4",
       4,
       {0, 5, 0x12, 0x34, 0x50, 0, 2, 0xCD, 0, 0,  // five as they are (three bytes, padded), a run
        3, 0xE0, 0, 3, 0x67, 0x80, 0, 2, 0, 1, 1, 0xF0, 0, 0,  // alternating run, three as they
                                                               // are (two bytes), a move up, a run
        7, 0x21, 0, 1},  // a run of alternating nibbles to the line's end, no line end before the
                         // picture's
       {{2, 1, 2, 1, 2, 1, 2},
        {0, 0, 0, 0, 0, 0, 15},
        {14, 0, 14, 6, 7, 8, 0},
        {1, 2, 3, 4, 5, 12, 13}}},
      {"RLE8 into the padding",
       8,
       {8, 7, 0, 0, 0, 3, 1, 2, 3, 0, 3, 4, 0, 1},  // 5 pixels wide, padded to 8
       {{1, 2, 3, 4, 4}, {7, 7, 7, 7, 7}}},
      {"RLE4 into the padding",
       4,
       {0, 0, 8, 0x12, 0, 1},  // 3 pixels wide, padded to 8 (4 bytes)
       {{1, 2, 1}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    const int32_t w = static_cast<int32_t>(c.rows[0].size());
    const int32_t h = static_cast<int32_t>(c.rows.size());
    SurfacePtr twin = LoadBitmapSurface(
        Write(MakeBmp({w, h, 8}, [&](int x, int y) { return uint32_t{c.rows[y][x]}; }), "twin.bmp"),
        w, h);
    SurfacePtr s = LoadBitmapSurface(Write(MakeRle(w, h, c.bits, c.data)), w, h);
    ExpectSamePixels(*s, *twin, c.what);
    SurfacePtr scaled = LoadBitmapSurface(Write(MakeRle(w, h, c.bits, c.data)), 2 * w, h);
    for (int x = 0; x < 2 * w; ++x) EXPECT_EQ(scaled->At(x, h - 1), c.rows[h - 1][x / 2]) << c.what;
  }
}

// Data that would write outside the picture (past the padding of a line 4
// pixels wide: 4 pixels at 8 bits, 8 at 4 bits), or that stops short, is a
// malformed file: refused before anything is written out of place.
TEST_F(BitmapLoad, MalformedRunLengthFilesAreRefused) {
  struct Case {
    const char* what;
    int32_t height;
    uint16_t bits;
    std::vector<uint8_t> data;
  } cases[] = {
      {"a run past the line's end", 2, 8, {5, 1, 0, 1}},
      {"a run past the line's end after others", 2, 8, {2, 1, 2, 1, 1, 1, 0, 1}},
      {"indices as they are past the line's end", 2, 8, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}},
      {"a run above the top line", 2, 8, {0, 0, 0, 0, 1, 1, 0, 1}},
      {"a move above the top, then a run", 2, 8, {0, 2, 0, 2, 1, 1, 0, 1}},
      {"a move past the line's end, then a run", 2, 8, {0, 2, 4, 0, 1, 1, 0, 1}},
      {"no end-of-picture mark", 2, 8, {4, 1, 0, 0}},
      {"cut inside a pair", 2, 8, {4}},
      {"cut inside a move", 2, 8, {0, 2, 1}},
      {"cut inside the indices as they are", 2, 8, {0, 4, 1, 2}},
      {"cut before the padding byte", 2, 8, {0, 3, 1, 2, 3}},
      {"4-bit: a run past the line's padding", 2, 4, {9, 0x11, 0, 1}},
      {"4-bit: indices as they are past the line's padding",
       2,
       4,
       {0, 9, 0x12, 0x34, 0x56, 0x78, 0x90, 0, 0, 1}},
      {"4-bit: cut inside the indices as they are", 2, 4, {0, 3, 0x12}},
      {"stored top-down", -2, 8, {4, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    const std::string path = Write(MakeRle(4, c.height, c.bits, c.data));
    EXPECT_EQ(CodeOf([&] { LoadBitmapSurface(path, 4, 2); }), ErrorCode::BadRecord) << c.what;
  }
  // A picture too large to unpack, whatever its data.
  const std::string huge = Write(MakeRle(100000, 100000, 8, {0, 1}));
  EXPECT_EQ(CodeOf([&] { LoadBitmapSurface(huge, 4, 2); }), ErrorCode::BadRecord);
}

// Every failure names the file, so that the log line says which picture.
TEST_F(BitmapLoad, FailuresNameTheFile) {
  const std::string bad = Write(MakeRle(4, 2, 8, {5, 1, 0, 1}), "bad.bmp");
  const std::string missing = (dir_ / "missing.bmp").string();
  for (const std::string& path : {bad, missing}) {
    try {
      LoadBitmapSurface(path, 4, 2);
      ADD_FAILURE() << path << " loaded";
    } catch (const KelError& e) {
      EXPECT_EQ(e.file(), path);
      EXPECT_EQ(LoggedMessage(e), std::string(ErrorMessage(e.code())) + ": " + path);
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
  auto black = [](int, int) { return 0u; };
  auto cut = [](std::vector<uint8_t> v, size_t n) {
    v.resize(n);
    return v;
  };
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
      {"RLE4 at 8 bits", with(30, {2, 0, 0, 0})},
      {"bit fields at 8 bits", with(30, {3, 0, 0, 0})},
      {"JPEG inside", with(30, {4, 0, 0, 0})},
      {"PNG inside", with(30, {5, 0, 0, 0})},
      {"12-bit", with(28, {12, 0})},
      {"bit fields at 24 bits", MakeBmp({4, 4, 24, 3, 0, 40, {0xFF0000, 0xFF00, 0xFF}}, black)},
      {"colour mask with gaps", MakeBmp({4, 4, 16, 3, 0, 40, {0xF00F, 0x07E0, 0x10}}, black)},
      {"overlapping colour masks", MakeBmp({4, 4, 32, 3, 0, 124, {0xFF00, 0xFFF0, 0xFF}}, black)},
      {"16-bit mask outside the pixel",
       MakeBmp({4, 4, 16, 3, 0, 40, {0xF80000, 0x7E0, 0x1F}}, black)},
      {"masks past the end of the file",
       cut(MakeBmp({1, 1, 16, 3, 0, 40, {0xF800, 0x07E0, 0x1F}}, black), 60)},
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
  EXPECT_EQ(CodeOf([&] { LoadBitmapSurface((dir_ / "missing.bmp").string(), 4, 4); }),
            ErrorCode::FileNotFound);
}

TEST_F(BitmapLoad, DamagedFilesNeverCrash) {
  // Every truncation and many random corruptions of valid files, in the
  // headers and anywhere, either load or fail with a KelError; the sanitizer
  // build checks no byte is over-read or written out of place.
  std::mt19937 rng(1234);
  auto pixel = [](int x, int y) { return static_cast<uint32_t>(x * 77 + y * 5); };
  std::vector<std::vector<uint8_t>> goods;
  for (uint16_t bits : {1, 4, 8, 16, 24, 32})
    goods.push_back(MakeBmp({9, -5, bits, 0, bits <= 8 ? 4u : 0u}, pixel));
  goods.push_back(MakeBmp({9, 5, 16, 3, 0, 40, {0xF800, 0x07E0, 0x1F}}, pixel));
  goods.push_back(MakeBmp({9, -5, 32, 3, 0, 124, {0xFF0000, 0xFF00, 0xFF}}, pixel));
  goods.push_back(MakeRle(9, 5, 8, {3, 5, 0, 3, 1, 2, 3, 0, 0, 2, 1, 1, 2, 8, 0, 0, 4, 4, 0, 1}));
  goods.push_back(MakeRle(9, 5, 4, {0, 5, 0x12, 0x34, 0x50, 0, 0, 2, 1, 1, 3, 0xE0, 0, 1}));
  for (const auto& good : goods) {
    std::vector<std::vector<uint8_t>> variants;
    for (size_t n = 0; n < good.size(); n += 3)
      variants.emplace_back(good.begin(), good.begin() + n);
    for (int i = 0; i < 300; ++i) {
      auto v = good;
      const int flips = 1 + static_cast<int>(rng() % 4);
      const size_t range = i % 2 ? 60 : v.size();
      for (int f = 0; f < flips; ++f) v[rng() % range % v.size()] = static_cast<uint8_t>(rng());
      variants.push_back(v);
    }
    for (const auto& v : variants) {
      const std::string path = Write(v);
      try {
        SurfacePtr s = LoadBitmapSurface(path, 7, 6);
        ASSERT_EQ(s->Width(), 7);
      } catch (const KelError&) {
      }
    }
  }
}

}  // namespace
}  // namespace kel::platform
