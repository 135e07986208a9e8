// The keyed copy's paths against the rule itself, pixel for pixel: every
// source pixel that is not 0 replaces the destination pixel, nothing else
// changes, before, after or between the rows.
#include "platform/keyed_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kel::platform {
namespace {

// Which source pixels are the key (0).
enum class Keys { kNone, kAll, kAlternate, kRandomThird, kRuns, kEdges };

const char* KeysName(Keys k) {
  switch (k) {
    case Keys::kNone: return "none keyed";
    case Keys::kAll: return "all keyed";
    case Keys::kAlternate: return "every other keyed";
    case Keys::kRandomThird: return "a third keyed at random";
    case Keys::kRuns: return "runs of 0..40 keyed";
    case Keys::kEdges: return "only the first and last keyed";
  }
  return "?";
}

bool Keyed(Keys k, size_t x, size_t y, size_t width, uint32_t& seed) {
  seed = seed * 1103515245u + 12345u;
  switch (k) {
    case Keys::kNone: return false;
    case Keys::kAll: return true;
    case Keys::kAlternate: return (x + y) % 2 == 0;
    case Keys::kRandomThird: return (seed >> 16) % 3 == 0;
    case Keys::kRuns: return (x / (1 + (y * 7 + x / 41) % 40)) % 2 == 0;
    case Keys::kEdges: return x == 0 || x + 1 == width;
  }
  return false;
}

TEST(KeyedCopy, EveryPathMatchesTheRuleOverWidthsOffsetsAndKeys) {
  const std::vector<KeyedPath> paths = KeyedPathsAvailable();
  // The portable path everywhere; the one in use is among those compared.
  ASSERT_NE(std::find(paths.begin(), paths.end(), KeyedPath::kScalar), paths.end());
  ASSERT_NE(std::find(paths.begin(), paths.end(), KeyedPathInUse()), paths.end());
#if defined(__x86_64__)
  ASSERT_NE(std::find(paths.begin(), paths.end(), KeyedPath::kSse2), paths.end());
#endif

  // Widths below, at and past every chunk size (8, 16, 32, 64) and their
  // multiples, odd ones with tails, the sprites' and the screen's.
  const size_t widths[] = {1,  2,  3,  7,  8,  9,  15, 16, 17, 24,  31,  32,  33,
                           40, 47, 48, 63, 64, 65, 95, 96, 97, 127, 128, 129, 640};
  // Offsets of the source and destination areas from an aligned start.
  const struct Offsets { size_t src, dst; } offsets[] = {{0, 0}, {1, 0}, {0, 3}, {5, 11}, {31, 17}};
  const Keys keys[] = {Keys::kNone,        Keys::kAll,  Keys::kAlternate,
                       Keys::kRandomThird, Keys::kRuns, Keys::kEdges};
  constexpr size_t kRows = 3;
  constexpr size_t kMargin = 72;  // beyond the widest chunk

  for (KeyedPath path : paths) {
    for (size_t w : widths) {
      for (const Offsets& off : offsets) {
        for (Keys k : keys) {
          // Pitches wider than the row, different for the two areas, so a
          // write past a row's end would land on pixels that must not change.
          const size_t srcPitch = w + off.src + kMargin;
          const size_t dstPitch = w + off.dst + kMargin + 5;
          std::vector<uint8_t> src(srcPitch * kRows + kMargin);
          std::vector<uint8_t> dst(dstPitch * kRows + kMargin);
          uint32_t seed = static_cast<uint32_t>(w * 131 + off.src * 7 + off.dst);
          for (size_t i = 0; i < src.size(); ++i) {
            // Every value from 1 to 255 turns up, the high ones included.
            src[i] = static_cast<uint8_t>(1 + (i * 37 + w) % 255);
          }
          for (size_t y = 0; y < kRows; ++y)
            for (size_t x = 0; x < w; ++x)
              if (Keyed(k, x, y, w, seed)) src[off.src + y * srcPitch + x] = 0;
          for (size_t i = 0; i < dst.size(); ++i) dst[i] = static_cast<uint8_t>(200 - i % 97);

          std::vector<uint8_t> want = dst;
          for (size_t y = 0; y < kRows; ++y)
            for (size_t x = 0; x < w; ++x) {
              const uint8_t s = src[off.src + y * srcPitch + x];
              if (s != 0) want[off.dst + y * dstPitch + x] = s;
            }

          KeyedCopyBy(path, dst.data() + off.dst, dstPitch, src.data() + off.src, srcPitch, w,
                      kRows);
          for (size_t i = 0; i < dst.size(); ++i) {
            ASSERT_EQ(dst[i], want[i])
                << KeyedPathName(path) << ", width " << w << ", offsets " << off.src << "/"
                << off.dst << ", " << KeysName(k) << ": byte " << i << " (row "
                << (i - std::min(i, off.dst)) / dstPitch << ")";
          }
        }
      }
    }
  }
}

TEST(KeyedCopy, TheCopyInUseIsThatPath) {
  // KeyedCopy itself, over a row with a tail, gives the rule's pixels.
  std::vector<uint8_t> src(45), dst(45, 9);
  for (size_t i = 0; i < src.size(); ++i) src[i] = i % 4 == 1 ? 0 : static_cast<uint8_t>(i + 100);
  KeyedCopy(dst.data(), 45, src.data(), 45, 45, 1);
  for (size_t i = 0; i < src.size(); ++i) EXPECT_EQ(dst[i], src[i] != 0 ? src[i] : 9) << i;
}

}  // namespace
}  // namespace kel::platform
