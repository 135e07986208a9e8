// The generated demo world's pictures as the game draws them: the border's
// only transparent part is the hole over the world view, and the title's
// buttons lie wholly under the highlights the game draws over them.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/surface.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

platform::SurfacePtr Picture(const char* name) {
  const fs::path file = fs::path(KEL_PROGRAM_DIR) / "Gfx" / name;
  EXPECT_TRUE(fs::exists(file)) << file;
  return platform::LoadBitmapSurface(file.string(), 640, 480, name);
}

TEST(DemoArt, TheBorderIsTransparentOnlyOverTheWorldView) {
  auto border = Picture("border.bmp");
  ASSERT_TRUE(border);
  int keyed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool view = x >= 48 && x < 592 && y >= 48 && y < 432;
      if (!view && border->At(x, y) == 0) ++keyed;
    }
  EXPECT_EQ(keyed, 0);  // the logo's shadow included
}

// The QUIT band (y 335..388) lies on the ground's rows, one colour each:
// left of where its highlight is drawn (x 251) the band shows only ground.
TEST(DemoArt, TheQuitButtonFitsItsHighlight) {
  auto title = Picture("title.bmp");
  ASSERT_TRUE(title);
  for (int y = 335; y <= 388; ++y)
    for (int x = 200; x < 251; ++x) ASSERT_EQ(title->At(x, y), title->At(199, y)) << x << ", " << y;
  EXPECT_NE(title->At(300, 360), title->At(199, 360));  // the button itself is there
}

// The world map: 1024 x 1024, map n's square at ((n mod 20) * 48,
// (n div 20) * 48), half a cell per pixel. Map 21's lake (cells 51..57 by
// 53..59) shows inside its square and is not the grass around it.
TEST(DemoArt, TheWorldMapShowsTheMapsAtTheirPlaces) {
  const fs::path file = fs::path(KEL_PROGRAM_DIR) / "Gfx" / "map.bmp";
  ASSERT_TRUE(fs::exists(file));
  auto map = platform::LoadBitmapSurface(file.string(), 1024, 1024, "map");
  ASSERT_TRUE(map);
  const int x0 = 1 * 48, y0 = 1 * 48;  // map 21: column 1, row 1
  const uint8_t grass = map->At(x0 + 10, y0 + 10);
  EXPECT_NE(map->At(x0 + 27, y0 + 28), grass);                          // the lake
  EXPECT_NE(map->At(2 * 48 + 27, y0 + 28), map->At(x0 + 27, y0 + 28));  // not on map 22
  EXPECT_NE(map->At(1000, 1000), grass);                                // the sea beyond the world
}

// The journal screen's buttons: every cell it names on the first tile
// sheet holds art where the screen answers clicks.
TEST(DemoArt, TheJournalButtonsAreOnTheFirstTileSheet) {
  auto sheet = Picture("1.bmp");
  ASSERT_TRUE(sheet);
  for (int n : {20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 40, 41, 42, 43, 44, 45, 46}) {
    const int cx = 32 * (n % 20), cy = 32 * (n / 20);
    const int ax = (n == 44 || n == 45) ? 0 : 6;  // leave answers from its cell's left edge
    EXPECT_NE(sheet->At(cx + ax + 10, cy + 16), 0) << n;
  }
}

}  // namespace
}  // namespace kel
