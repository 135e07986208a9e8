// 8-bit frames to 32-bit pixels through the palette.
#include "platform/frame_convert.h"

#include <gtest/gtest.h>

#include <vector>

namespace kel::platform {
namespace {

TEST(ConvertFrame, EveryIndexThroughThePaletteAtAnySize) {
  Palette pal{};
  for (int i = 0; i < 256; ++i) {
    pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i ^ 0x5A),
              static_cast<uint8_t>(255 - i),
              static_cast<uint8_t>(i)};  // flags never reach the output
  }
  // Sizes whose pixel count is and is not a multiple of the eight-pixel step.
  for (auto [w, h] : {std::pair{640, 480}, std::pair{13, 7}, std::pair{65, 3}, std::pair{64, 1},
                      std::pair{1, 1}, std::pair{3, 2}}) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<uint8_t>(x * 31 + y * 17));
    for (auto convert : {ConvertFrame, ConvertFramePortable}) {
      std::vector<uint32_t> out(static_cast<size_t>(w) * h + 1, 0xDEADBEEF);
      convert(s, pal, out.data());
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const PaletteEntry& e = pal[s.At(x, y)];
          const uint32_t want =
              0xFF000000u | (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue;
          ASSERT_EQ(out[static_cast<size_t>(y) * w + x], want)
              << w << "x" << h << " at " << x << "," << y;
        }
      EXPECT_EQ(out.back(), 0xDEADBEEF) << "wrote past the frame";
    }
  }
}

}  // namespace
}  // namespace kel::platform
