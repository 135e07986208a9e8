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

}  // namespace
}  // namespace kel
