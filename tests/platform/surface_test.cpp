// Surfaces: refused fast copies against clipped drawing, the colour key,
// palette mapping, outlines and display loss.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kel::platform {
namespace {

std::vector<uint8_t> Snapshot(const Surface& s) {
  return {s.Pixels(), s.Pixels() + s.Width() * s.Height()};
}

// A surface whose every pixel differs from its neighbours and is never 0.
Surface Pattern(int32_t w, int32_t h, uint8_t base = 1) {
  Surface s(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) s.Set(x, y, static_cast<uint8_t>(base + (x + y * w) % 200));
  return s;
}

// Coordinates of every pixel of value v.
std::vector<std::pair<int, int>> PixelsOf(const Surface& s, uint8_t v) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.At(x, y) == v) out.emplace_back(x, y);
  return out;
}

std::shared_ptr<Palette> GreyRamp() {
  auto pal = std::make_shared<Palette>();
  for (int i = 0; i < 256; ++i)
    (*pal)[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
  return pal;
}

TEST(NearestIndex, ExactMatchFirstThenNearestLowestOnTie) {
  Palette pal{};  // all black
  pal[3] = {200, 10, 10, 0};
  pal[7] = {200, 10, 10, 0};  // duplicate of 3
  pal[9] = {100, 100, 100, 0};
  pal[12] = {110, 100, 100, 0};
  struct Case {
    uint32_t rgb;
    uint8_t want;
  } cases[] = {
      {RGBValue(0, 0, 0), 0},         // exact: the first black
      {RGBValue(200, 10, 10), 3},     // exact: the first of two equal entries
      {RGBValue(190, 12, 9), 3},      // nearest
      {RGBValue(105, 100, 100), 9},   // equally near 9 and 12: the lower index
      {RGBValue(108, 100, 100), 12},  // nearer 12
      {RGBValue(10, 0, 0), 0},        // nearest to black
  };
  for (const auto& c : cases) EXPECT_EQ(NearestIndex(pal, c.rgb), c.want) << std::hex << c.rgb;
}

TEST(BltFast, RefusedAtTheEdgesAndDrawsNothing) {
  const Surface src = Pattern(16, 16);
  struct Case {
    int x, y;
    Rect r;
    int32_t want;
  } cases[] = {
      {0, 0, {0, 0, 8, 8}, kOk},
      {24, 24, {0, 0, 8, 8}, kOk},      // exactly touching the right and bottom edges
      {25, 0, {0, 0, 8, 8}, kRefused},  // one column past the right edge
      {0, 25, {0, 0, 8, 8}, kRefused},  // one row past the bottom
      {-1, 0, {0, 0, 8, 8}, kRefused},
      {0, -1, {0, 0, 8, 8}, kRefused},
      {0, 0, {9, 9, 17, 12}, kRefused},  // source rectangle leaves the source
      {0, 0, {-1, 0, 4, 4}, kRefused},
      {0, 0, {4, 4, 4, 8}, kRefused},           // empty
      {0, 0, {8, 8, 4, 4}, kRefused},           // inverted
      {2147483600, 0, {0, 0, 8, 8}, kRefused},  // no overflow of x + width
  };
  for (const auto& c : cases) {
    Surface dst(32, 32);
    const int32_t got = dst.BltFast(c.x, c.y, src, c.r, kBltNoColorKey | kBltWait);
    EXPECT_EQ(got, c.want) << c.x << "," << c.y;
    if (c.want != kOk) {
      EXPECT_TRUE(PixelsOf(dst, 0).size() == 32u * 32u) << "a refused copy drew";
    } else {
      for (int y = 0; y < c.r.Height(); ++y)
        for (int x = 0; x < c.r.Width(); ++x)
          ASSERT_EQ(dst.At(c.x + x, c.y + y), src.At(c.r.Left + x, c.r.Top + y));
    }
  }
}

TEST(BltFast, ColourKeyNeedsBothTheFlagAndTheSourceKey) {
  Surface src(4, 1);
  src.Set(0, 0, 5);  // 5 0 6 0
  src.Set(2, 0, 6);
  struct Case {
    bool sourceKey;
    int flags;
    std::vector<uint8_t> want;
  } cases[] = {
      {true, kBltSrcColorKey, {5, 9, 6, 9}},
      {true, kBltSrcColorKey | kBltWait, {5, 9, 6, 9}},
      {true, kBltNoColorKey, {5, 0, 6, 0}},    // key set but not asked for
      {false, kBltSrcColorKey, {5, 0, 6, 0}},  // asked for, but the source has none
  };
  for (const auto& c : cases) {
    src.SetColorKey(c.sourceKey);
    Surface dst(4, 1);
    dst.BltColorFill(dst.Bounds(), 9);
    ASSERT_EQ(dst.BltFast(0, 0, src, src.Bounds(), c.flags), kOk);
    EXPECT_EQ(Snapshot(dst), c.want) << c.sourceKey << " " << c.flags;
  }
}

TEST(BltFast, KeyedCopyOfWideRowsMatchesPixelByPixel) {
  // Rows long enough for the wide paths, with keyed pixels at every position.
  Surface src(61, 5), dst(70, 7);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 61; ++x)
      src.Set(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 5 == 0 ? 0 : 128 + x));
  src.SetColorKey(true);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 70; ++x) dst.Set(x, y, static_cast<uint8_t>(x + y));
  Surface expect = dst;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 61; ++x)
      if (src.At(x, y) != 0) expect.Set(3 + x, 1 + y, src.At(x, y));
  ASSERT_EQ(dst.BltFast(3, 1, src, src.Bounds(), kBltSrcColorKey), kOk);
  EXPECT_EQ(Snapshot(dst), Snapshot(expect));
}

// The rule of a keyed copy, pixel by pixel, for comparing against.
Surface KeyedByRule(const Surface& dst, int32_t x, int32_t y, const Surface& src, const Rect& r) {
  Surface out = dst;
  for (int32_t sy = r.Top; sy < r.Bottom; ++sy)
    for (int32_t sx = r.Left; sx < r.Right; ++sx)
      if (src.At(sx, sy) != 0) out.Set(x + sx - r.Left, y + sy - r.Top, src.At(sx, sy));
  return out;
}

TEST(BltFast, WideKeyedCopiesFollowTheSourceThroughEveryChange) {
  // Wide keyed copies skip the parts of a source that hold only the key,
  // once they have found them: copied three times over (the second and third
  // time by those parts), then again after each way of changing the source,
  // every copy must still give the rule's pixels.
  const struct Change {
    const char* name;
    void (*apply)(Surface&);
  } changes[] = {
      {"none", [](Surface&) {}},
      {"Set", [](Surface& s) { s.Set(300, 40, 7); }},
      {"Pixels", [](Surface& s) { s.Pixels()[50 * s.Width() + 200] = 8; }},
      {"Row", [](Surface& s) { s.Row(60)[17] = 9; }},
      {"BltFast into it",
       [](Surface& s) {
         Surface dot(3, 2);
         dot.BltColorFill(dot.Bounds(), 4);
         s.BltFast(250, 70, dot, dot.Bounds(), kBltNoColorKey);
       }},
      {"BltColorFill",
       [](Surface& s) {
         s.BltColorFill(Rect{100, 10, 140, 20}, 5);
       }},
      {"DrawText", [](Surface& s) { s.DrawText(400, 30, "ink"); }},
      {"DrawBox", [](Surface& s) { s.DrawBox(210, 60, 260, 90); }},
      {"DrawLine", [](Surface& s) { s.DrawLine(130, 5, 330, 95); }},
      {"DrawCircle", [](Surface& s) { s.DrawCircle(500, 50, 20); }},
      {"Restore", [](Surface& s) { s.Restore(); }},
      {"SwapPixels",
       [](Surface& s) {
         Surface other(s.Width(), s.Height());
         other.BltColorFill(Rect{0, 0, s.Width(), s.Height()}, 6);
         s.SwapPixels(other);
       }},
  };
  // Source rectangles: the whole source, and ones starting and ending inside
  // a 16-pixel block, from the narrowest that skips to the widest.
  const Rect rects[] = {{0, 0, 640, 100}, {5, 3, 133, 97}, {16, 0, 160, 50}, {33, 10, 610, 90}};
  for (const Change& change : changes) {
    for (const Rect& r : rects) {
      // A border-like source: key inside, ink round the edges, single pixels
      // on both sides of block edges, and a blank band.
      Surface src(640, 100);
      auto pal = std::make_shared<Palette>();
      (*pal)[15] = {255, 255, 255, 0};
      src.SetPalette(pal);
      src.SetColorKey(true);
      for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 640; ++x) {
          const bool edge = x < 48 || x >= 592 || y < 8 || y >= 92;
          const bool dot = (x == 15 || x == 16 || x == 303 || x == 320) && y % 7 == 0;
          const bool band = y >= 40 && y < 48;
          if ((edge || dot) && !band) src.Set(x, y, static_cast<uint8_t>(1 + (x * 3 + y) % 250));
        }
      Surface dst(700, 120);
      for (int32_t i = 0; i < 700 * 120; ++i) dst.Pixels()[i] = static_cast<uint8_t>(i % 253);
      for (int pass = 0; pass < 4; ++pass) {
        if (pass == 3) change.apply(src);
        const int32_t x = 7 + pass, y = 3 + pass;
        const Surface want = KeyedByRule(dst, x, y, src, r);
        ASSERT_EQ(dst.BltFast(x, y, src, r, kBltSrcColorKey | kBltWait), kOk);
        ASSERT_EQ(Snapshot(dst), Snapshot(want))
            << "after " << change.name << ", pass " << pass << ", rect " << r.Left << "," << r.Top
            << "-" << r.Right << "," << r.Bottom;
      }
    }
  }
}

TEST(BltFast, OverlappingCopyWithinOneSurface) {
  Surface s = Pattern(10, 10);
  const Surface before = s;
  ASSERT_EQ(s.BltFast(2, 1, s, Rect{0, 0, 6, 6}, kBltNoColorKey), kOk);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(s.At(2 + x, 1 + y), before.At(x, y));
}

TEST(Drawing, FillIsClippedNotRefused) {
  struct Case {
    Rect r;
    int expectedPixels;
    int32_t want;
  } cases[] = {
      {{-5, -5, 3, 2}, 3 * 2, kOk},       {{8, 8, 20, 20}, 2 * 2, kOk},
      {{-100, -100, 100, 100}, 100, kOk}, {{20, 20, 30, 30}, 0, kOk},
      {{5, 5, 2, 2}, 0, kRefused},
  };
  for (const auto& c : cases) {
    Surface s(10, 10);
    EXPECT_EQ(s.BltColorFill(c.r, 4), c.want);
    EXPECT_EQ(static_cast<int>(PixelsOf(s, 4).size()), c.expectedPixels);
  }
}

TEST(Drawing, BoxRightAndBottomAreExclusive) {
  auto pal = GreyRamp();
  Surface s(12, 12);
  s.SetPalette(pal);
  s.SetForeColor(RGBValue(50, 50, 50));
  ASSERT_EQ(s.DrawBox(2, 3, 6, 7), kOk);
  std::vector<std::pair<int, int>> want;
  for (int y = 3; y <= 6; ++y)
    for (int x = 2; x <= 5; ++x)
      if (x == 2 || x == 5 || y == 3 || y == 6) want.emplace_back(x, y);
  EXPECT_EQ(PixelsOf(s, 50), want);
  EXPECT_EQ(PixelsOf(s, 0).size(), 144u - want.size());

  // Partly off the surface: only the visible edges, no wrap-around.
  Surface t(8, 8);
  t.SetPalette(pal);
  t.SetForeColor(RGBValue(9, 9, 9));
  ASSERT_EQ(t.DrawBox(-3, -3, 3, 3), kOk);
  std::vector<std::pair<int, int>> edge;
  for (int y = 0; y <= 2; ++y)
    for (int x = 0; x <= 2; ++x)
      if (x == 2 || y == 2) edge.emplace_back(x, y);
  EXPECT_EQ(PixelsOf(t, 9), edge);
}

TEST(Drawing, LineStopsBeforeItsEndAndIsClipped) {
  auto pal = GreyRamp();
  Surface s(10, 10);
  s.SetPalette(pal);
  s.SetForeColor(RGBValue(7, 7, 7));
  s.DrawLine(1, 1, 5, 1);
  EXPECT_EQ(PixelsOf(s, 7), (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));

  Surface d(10, 10);
  d.SetPalette(pal);
  d.SetForeColor(RGBValue(7, 7, 7));
  d.DrawLine(6, 6, 0, 0);  // diagonal, drawn towards the origin
  EXPECT_EQ(PixelsOf(d, 7),
            (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));

  // A steep line: one pixel per row, from the start row up to the end row.
  Surface st(10, 10);
  st.SetPalette(pal);
  st.SetForeColor(RGBValue(7, 7, 7));
  st.DrawLine(2, 0, 4, 8);
  auto px = PixelsOf(st, 7);
  ASSERT_EQ(px.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(px[i].second, i);
  EXPECT_EQ(px.front().first, 2);

  // Far-reaching ends cost only the visible part and draw the whole row.
  Surface far(10, 10);
  far.SetPalette(pal);
  far.SetForeColor(RGBValue(7, 7, 7));
  far.DrawLine(-2000000000, 4, 2000000000, 4);
  EXPECT_EQ(PixelsOf(far, 7).size(), 10u);
}

TEST(Drawing, CircleOutlineIsSymmetricAndClipped) {
  auto pal = GreyRamp();
  Surface s(21, 21);
  s.SetPalette(pal);
  s.SetForeColor(RGBValue(3, 3, 3));
  s.DrawCircle(10, 10, 6);
  for (auto [x, y] : PixelsOf(s, 3)) {
    EXPECT_EQ(s.At(20 - x, y), 3);
    EXPECT_EQ(s.At(x, 20 - y), 3);
    EXPECT_EQ(s.At(y, x), 3);
    const int dx = x - 10, dy = y - 10;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 6.0, 0.75);
  }
  EXPECT_EQ(s.At(16, 10), 3);
  EXPECT_EQ(s.At(10, 4), 3);
  EXPECT_EQ(s.At(10, 10), 0);

  Surface c(10, 10);
  c.SetPalette(pal);
  c.SetForeColor(RGBValue(3, 3, 3));
  EXPECT_EQ(c.DrawCircle(0, 0, 5), kOk);  // three quarters off the surface
  EXPECT_EQ(c.At(5, 0), 3);
  EXPECT_EQ(c.At(0, 5), 3);
  EXPECT_EQ(c.DrawCircle(5, 5, 2000000000), kOk);  // passes round the surface: nothing, at once
  EXPECT_EQ(c.DrawCircle(5, 5, -1), kOk);
}

TEST(Drawing, ColourIsTheNearestPaletteEntryOfTheForeColour) {
  auto pal = std::make_shared<Palette>();
  (*pal)[15] = {255, 255, 255, 0};
  (*pal)[40] = {250, 0, 0, 0};
  Surface s(4, 4);
  s.SetPalette(pal);
  s.SetForeColor(RGBValue(240, 10, 0));
  s.BltColorFill(s.Bounds(), 1);
  s.DrawLine(0, 0, 4, 0);
  EXPECT_EQ(s.At(0, 0), 40);

  // Without a palette of its own a surface follows the default palette.
  auto def = std::make_shared<Palette>();
  (*def)[99] = {240, 10, 0, 0};
  SetDefaultPalette(def);
  Surface u(4, 4);
  u.SetForeColor(RGBValue(240, 10, 0));
  u.DrawLine(0, 0, 4, 0);
  EXPECT_EQ(u.At(0, 0), 99);
  SetDefaultPalette(std::make_shared<Palette>());
}

TEST(Loss, LostSurfacesRefuseDrawingAndLockUntilRestored) {
  Surface src = Pattern(8, 8);
  Surface dst = Pattern(8, 8, 50);
  const auto before = Snapshot(dst);
  dst.MarkLost();
  EXPECT_EQ(dst.BltFast(0, 0, src, Rect{0, 0, 4, 4}, 0), kLost);
  EXPECT_EQ(dst.BltColorFill(dst.Bounds(), 3), kLost);
  EXPECT_EQ(dst.DrawText(0, 0, "x"), kLost);
  EXPECT_EQ(dst.DrawBox(0, 0, 4, 4), kLost);
  EXPECT_EQ(dst.DrawLine(0, 0, 4, 4), kLost);
  EXPECT_EQ(dst.DrawCircle(4, 4, 2), kLost);
  EXPECT_EQ(Snapshot(dst), before);
  try {
    dst.Lock();
    FAIL() << "Lock of a lost surface succeeded";
  } catch (const KelError& e) {
    EXPECT_EQ(e.code(), ErrorCode::SurfaceLost);
  }
  // A lost source refuses too.
  Surface other(8, 8);
  src.MarkLost();
  EXPECT_EQ(other.BltFast(0, 0, src, Rect{0, 0, 4, 4}, 0), kLost);

  dst.Restore();
  EXPECT_FALSE(dst.IsLost());
  EXPECT_EQ(PixelsOf(dst, 0).size(), 64u);  // the picture is gone: reload it
  EXPECT_NE(dst.Lock(), nullptr);
}

TEST(Surfaces, SwapPixelsExchangesContents) {
  Surface a = Pattern(5, 4, 1), b = Pattern(5, 4, 100);
  const auto sa = Snapshot(a), sb = Snapshot(b);
  a.SwapPixels(b);
  EXPECT_EQ(Snapshot(a), sb);
  EXPECT_EQ(Snapshot(b), sa);
  Surface c(4, 4);
  EXPECT_THROW(a.SwapPixels(c), KelError);
}

TEST(Surfaces, SharedPixelsPartOnTheFirstWriteOfEither) {
  // ShareFrom holds another surface's pixels without a copy; whichever of
  // the two is then written to, by any way of writing, changes alone.
  const struct Write {
    const char* name;
    void (*apply)(Surface&);
  } writes[] = {
      {"Set", [](Surface& s) { s.Set(3, 2, 250); }},
      {"Pixels", [](Surface& s) { s.Pixels()[7] = 251; }},
      {"Row", [](Surface& s) { s.Row(5)[1] = 252; }},
      {"BltFast into it",
       [](Surface& s) {
         const Surface dot = Pattern(2, 2, 40);
         s.BltFast(4, 4, dot, dot.Bounds(), kBltNoColorKey);
       }},
      {"BltFast over all of it",
       [](Surface& s) {
         const Surface all = Pattern(s.Width(), s.Height(), 60);
         s.BltFast(0, 0, all, all.Bounds(), kBltNoColorKey);
       }},
      {"BltColorFill part",
       [](Surface& s) {
         s.BltColorFill(Rect{1, 1, 4, 3}, 9);
       }},
      {"BltColorFill all", [](Surface& s) { s.BltColorFill(s.Bounds(), 9); }},
      {"DrawBox", [](Surface& s) { s.DrawBox(0, 0, 6, 6); }},
      {"DrawLine", [](Surface& s) { s.DrawLine(0, 0, 9, 7); }},
      {"DrawCircle", [](Surface& s) { s.DrawCircle(5, 4, 3); }},
      {"DrawText", [](Surface& s) { s.DrawText(0, -2, "W"); }},
      {"Restore", [](Surface& s) { s.Restore(); }},
      {"SwapPixels",
       [](Surface& s) {
         Surface other = Pattern(s.Width(), s.Height(), 80);
         s.SwapPixels(other);
       }},
  };
  for (const Write& write : writes) {
    for (bool writeTheSharer : {false, true}) {
      const Surface original = Pattern(10, 8, 1);
      Surface owner = original;
      Surface sharer(10, 8);
      sharer.ShareFrom(owner);
      ASSERT_EQ(Snapshot(sharer), Snapshot(original));
      Surface expected = original;  // the same write on pixels of its own
      write.apply(expected);
      Surface& written = writeTheSharer ? sharer : owner;
      Surface& other = writeTheSharer ? owner : sharer;
      write.apply(written);
      EXPECT_EQ(Snapshot(written), Snapshot(expected)) << write.name << " " << writeTheSharer;
      EXPECT_EQ(Snapshot(other), Snapshot(original)) << write.name << " " << writeTheSharer;
    }
  }
  Surface small(4, 4), big(10, 8);
  EXPECT_THROW(small.ShareFrom(big), KelError);
}

}  // namespace
}  // namespace kel::platform
