// Text: the font's metrics, where glyphs land, clipping and the record of
// drawn texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/font.h"
#include "platform/headless_backend.h"
#include "platform/surface.h"

namespace kel::platform {
namespace {

// The two entries set here are the only ones that aren't black, so tests can tell ink by index:
// white text lands as 15, green as 3.
std::shared_ptr<Palette> TestPalette() {
  auto pal = std::make_shared<Palette>();
  (*pal)[15] = {255, 255, 255, 0};
  (*pal)[3] = {0, 200, 0, 0};
  return pal;
}

// The box is inclusive at both ends. With no matching pixel, count stays 0 and each minimum stays
// far above its maximum, so check count before trusting the bounds.
struct Ink {
  int count = 0;
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Ink InkOf(const Surface& s, uint8_t colour) {
  Ink k;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.At(x, y) == colour) {
        ++k.count;
        k.minX = std::min(k.minX, x);
        k.maxX = std::max(k.maxX, x);
        k.minY = std::min(k.minY, y);
        k.maxY = std::max(k.maxY, y);
      }
  return k;
}

// The 95 printable characters, 32 to 126. At size 10 they take 95 * 8 = 760 columns.
const std::string kAscii = [] {
  std::string s;
  for (int c = 32; c < 127; ++c) s += static_cast<char>(c);
  return s;
}();

TEST(Font, SizeTenIsEightWideAndFifteenHigh) {
  for (bool bold : {false, true}) {
    const FontMetrics& m = GetFontMetrics(10, bold);
    EXPECT_EQ(m.charWidth, 8) << bold;
    EXPECT_EQ(m.height, 15) << bold;
    // Every byte value advances a full cell, even those that draw nothing, so a text's width
    // depends only on its length.
    for (int c = 0; c < 256; ++c)
      ASSERT_EQ(GetGlyph(10, bold, static_cast<uint8_t>(c)).advance, 8) << c;
    // Nine characters, counting both spaces, give 72.
    EXPECT_EQ(TextWidth(10, bold, "Level:  5"), 9 * 8);
  }
  // Size 8 is smaller on both axes and monospaced too.
  const FontMetrics& small = GetFontMetrics(8, false);
  EXPECT_LT(small.charWidth, 8);
  EXPECT_LT(small.height, 15);
  EXPECT_GT(small.charWidth, 0);
  EXPECT_EQ(TextWidth(8, false, "abcd"), 4 * small.charWidth);
}

TEST(Font, GlyphsAreMonochromeAndCached) {
  const GlyphBitmap& a = GetGlyph(10, false, 'A');
  ASSERT_GT(a.width, 0);
  // One byte per pixel, row after row without padding; other tests rely on this to index bits as r
  // * width + c.
  ASSERT_EQ(a.bits.size(), static_cast<size_t>(a.width) * a.height);
  for (uint8_t b : a.bits) EXPECT_TRUE(b == 0 || b == 1);
  // Comparing addresses, not contents, shows that the second call returns the same stored glyph
  // instead of making another.
  EXPECT_EQ(&a, &GetGlyph(10, false, 'A'));
  EXPECT_NE(a.bits, GetGlyph(10, true, 'A').bits);  // bold is another face
  // A blank glyph may have no bitmap or one of zeros; either form is accepted.
  EXPECT_TRUE(GetGlyph(10, false, ' ').bits.empty() ||
              std::all_of(GetGlyph(10, false, ' ').bits.begin(),
                          GetGlyph(10, false, ' ').bits.end(), [](uint8_t b) { return b == 0; }));
}

TEST(Font, BytesAreWindows1252) {
  // The uint8_t parameter keeps codes from 0x80 up positive, where a signed char would turn them
  // negative.
  auto inked = [](uint8_t ch) {
    const auto& g = GetGlyph(10, false, ch);
    return std::count(g.bits.begin(), g.bits.end(), 1) > 0;
  };
  EXPECT_TRUE(inked(0x80));   // euro sign
  EXPECT_TRUE(inked(0x93));   // left double quotation mark
  EXPECT_TRUE(inked(0xE9));   // e acute (Latin-1)
  EXPECT_FALSE(inked(0x81));  // unassigned
  EXPECT_FALSE(inked(0x0A));  // control bytes draw nothing
  EXPECT_NE(GetGlyph(10, false, 0x80).bits, GetGlyph(10, false, 'C').bits);
}

TEST(DrawText, InkStaysInsideTheTextCell) {
  auto pal = TestPalette();
  for (int size : {8, 10}) {
    for (bool bold : {false, true}) {
      // Large enough that nothing is clipped: at size 10 the text spans columns 20 to 779 and rows
      // 30 to 44. Ink outside the cell would therefore show up instead of being cut off.
      Surface s(1000, 60);
      s.SetPalette(pal);
      s.SetFont("Courier New", size, bold);
      s.SetForeColor(RGBValue(255, 255, 255));
      ASSERT_EQ(s.DrawText(20, 30, kAscii), kOk);
      const FontMetrics& m = GetFontMetrics(size, bold);
      const Ink k = InkOf(s, 15);
      ASSERT_GT(k.count, 0);
      EXPECT_GE(k.minX, 20);
      EXPECT_LT(k.maxX, 20 + static_cast<int>(kAscii.size()) * m.charWidth);
      EXPECT_GE(k.minY, 30);
      EXPECT_LT(k.maxY, 30 + m.height);
      // Something reaches near the top (brackets, bar) and the descenders go low.
      EXPECT_LE(k.minY, 30 + 2) << size;
      EXPECT_GE(k.maxY, 30 + m.ascent) << size;
      // Nothing but ink and the untouched background.
      EXPECT_EQ(InkOf(s, 0).count + k.count, 1000 * 60);
    }
  }
}

TEST(DrawText, ClippedPerPixelAtEveryEdge) {
  auto pal = TestPalette();
  const std::string text = "Wg|_#M";
  // The reference: the same text fully visible, at (50, 50) on a large surface.
  Surface big(200, 120);
  // Neither this surface nor the small ones set a font or colour, so both sides of the comparison
  // use the same defaults.
  big.SetPalette(pal);
  big.DrawText(50, 50, text);
  struct Case {
    int x, y;
  } cases[] = {{-13, -6}, {-4, 3}, {6, -11}, {20, 10}, {33, 12}, {-30, 12}};
  for (const auto& c : cases) {
    Surface s(40, 20);
    s.SetPalette(pal);
    ASSERT_EQ(s.DrawText(c.x, c.y, text), kOk);
    // Each small pixel is shifted by the difference between the two text origins. For the text at
    // (-13, -6), pixel (0, 0) matches (63, 56) on the large surface. All cases stay within columns
    // 17 to 119 and rows 38 to 80 there, so the reference is never read out of bounds.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(s.At(x, y), big.At(x - c.x + 50, y - c.y + 50))
            << c.x << "," << c.y << " at " << x << "," << y;
  }
  // Wholly off the surface: nothing, no fault.
  Surface s(40, 20);
  EXPECT_EQ(s.DrawText(-1000000, 5, text), kOk);
  EXPECT_EQ(s.DrawText(5, 2000000000, text), kOk);
  EXPECT_EQ(InkOf(s, 0).count, 800);
}

TEST(DrawText, TransparentBackgroundAndColourFromThePalette) {
  auto pal = TestPalette();
  Surface s(100, 20);
  s.SetPalette(pal);
  // A background that is neither 0 nor the ink's index would expose a text call that cleared its
  // cell.
  s.BltColorFill(s.Bounds(), 77);
  // Entry 3 is off by only 10, 10 and 5 per channel, while black is off by 190 in green.
  s.SetForeColor(RGBValue(10, 190, 5));  // nearest entry: 3
  s.DrawText(0, 0, "Hi there");
  const Ink k = InkOf(s, 3);
  EXPECT_GT(k.count, 0);
  EXPECT_EQ(InkOf(s, 77).count + k.count, 100 * 20);
}

TEST(DrawText, RecordedOnlyOnSurfacesMarkedForIt) {
  auto pal = TestPalette();
  std::vector<DrawnText> seen;
  std::vector<std::string> names;
  SetTextSink([&](const Surface& s, const DrawnText& t) {
    seen.push_back(t);
    names.push_back(s.Name());
  });
  Surface back(64, 32, "BackBuffer"), other(64, 32, "Other");
  back.SetPalette(pal);
  other.SetPalette(pal);
  back.SetRecordTexts(true);
  back.SetForeColor(RGBValue(0, 200, 0));
  back.DrawText(-3, 4, "Exit?");
  other.DrawText(1, 1, "not recorded");
  back.MarkLost();
  back.DrawText(1, 1, "lost: not drawn, not recorded");
  // The sink holds references to seen and names, so it is removed before they go out of scope and
  // before other tests draw.
  SetTextSink(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  // The position is recorded as passed in, not moved to the visible edge.
  EXPECT_EQ(seen[0].x, -3);
  EXPECT_EQ(seen[0].y, 4);
  EXPECT_EQ(seen[0].text, "Exit?");
  // The record holds the palette index, not the RGB value.
  EXPECT_EQ(seen[0].colour, 3);
  EXPECT_EQ(names[0], "BackBuffer");
}

TEST(DrawText, EveryGlyphLandsAsItsBitmapSaysAtEveryPlaceAndEdge) {
  // Each glyph drawn alone over a patterned background, against its bitmap
  // put there pixel by pixel: wholly inside (eight pixels a row at once) and
  // at every column up to and past the right edge (pixel by pixel).
  auto pal = TestPalette();
  for (int size : {8, 10}) {
    for (bool bold : {false, true}) {
      const FontMetrics& m = GetFontMetrics(size, bold);
      for (int ch = 32; ch < 256; ++ch) {
        const GlyphBitmap& g = GetGlyph(size, bold, static_cast<uint8_t>(ch));
        // From partly off the left edge to wholly past the right one, as the surface is 24 wide.
        for (int x = -3; x <= 30; x += 1) {
          constexpr int kW = 24, kH = 20;
          Surface s(kW, kH);
          s.SetPalette(pal);
          s.SetFont("Courier New", size, bold);
          // The values 100 to 106 never equal the ink's 15, and neighbours in a row differ, so a
          // stray or shifted write shows.
          for (int i = 0; i < kW * kH; ++i) s.Pixels()[i] = static_cast<uint8_t>(100 + i % 7);
          // Copied after the background is laid and before the text is drawn, so both start from
          // identical pixels.
          Surface want = s;
          const int y = 2;
          for (int r = 0; r < g.height; ++r)
            for (int c = 0; c < g.width; ++c) {
              // left and top are offsets from the text position to the bitmap's first pixel.
              const int px = x + g.left + c, py = y + g.top + r;
              if (g.bits[static_cast<size_t>(r * g.width + c)] && px >= 0 && px < kW && py >= 0 &&
                  py < kH)
                want.Set(px, py, 15);
            }
          const char text[2] = {static_cast<char>(ch), 0};
          ASSERT_EQ(s.DrawText(x, y, text), kOk);
          for (int i = 0; i < kW * kH; ++i)
            ASSERT_EQ(s.Pixels()[i], want.Pixels()[i])
                << "size " << size << (bold ? " bold" : "") << ", byte " << ch << " at x " << x
                << ": pixel " << i % kW << "," << i / kW << " (cell " << m.charWidth << ")";
        }
      }
    }
  }
}

TEST(DrawText, ColourFollowsThePaletteAsTheDisplayChangesIt) {
  // The colour's index is remembered between texts; a new palette on the
  // display makes it found again.
  HeadlessBackend backend;
  SetBackend(&backend);
  {
    // The inner block destroys the display while its backend is still set and alive.
    Display display;
    Surface& back = *display.BackBuffer();
    Palette pal{};
    pal[15] = {255, 255, 255, 0};
    pal[3] = {0, 200, 0, 0};
    display.SetPalette(pal);
    // The steps build on each other. The fourth moves white from 15 to 40 just after 15 was used
    // for the same colour, so a stale index would fail. The sixth finds 40 again after a green
    // text, and the seventh moves white back.
    struct Step {
      uint32_t rgb;
      int whiteAt;  // where the display's palette holds white before the text, -1: unchanged
      uint8_t want;
    } steps[] = {
        {RGBValue(255, 255, 255), -1, 15}, {RGBValue(0, 200, 0), -1, 3},
        {RGBValue(255, 255, 255), -1, 15}, {RGBValue(255, 255, 255), 40, 40},
        {RGBValue(0, 200, 0), -1, 3},      {RGBValue(255, 255, 255), -1, 40},
        {RGBValue(255, 255, 255), 15, 15}, {RGBValue(250, 250, 250), -1, 15},
    };
    for (const Step& st : steps) {
      if (st.whiteAt >= 0) {
        Palette p = display.GetPalette();
        // The old white is blackened first. With white at both 15 and 40, the lower index would
        // win the tie and the move to 40 would not show.
        for (auto& e : p)
          if (e.red == 255 && e.green == 255 && e.blue == 255) e = {};
        p[static_cast<size_t>(st.whiteAt)] = {255, 255, 255, 0};
        display.SetPalette(p);
      }
      // Refilling removes the previous step's ink, so the final sum counts this text alone.
      back.BltColorFill(back.Bounds(), 77);
      back.SetForeColor(st.rgb);
      ASSERT_EQ(back.DrawText(10, 10, "Mm"), kOk);
      const Ink k = InkOf(back, st.want);
      EXPECT_GT(k.count, 0) << std::hex << st.rgb << std::dec << " want " << int{st.want};
      EXPECT_EQ(InkOf(back, 77).count + k.count, 640 * 480);
    }
  }
  SetBackend(nullptr);
}

}  // namespace
}  // namespace kel::platform
