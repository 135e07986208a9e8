// The journal screen: the entry text's wrap, the party's place on the world
// map, the map view and its markers, paging, the held buttons, and the
// whole screen on the headless backend with its ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "display/devices.h"
#include "display/display_state.h"
#include "platform/files/guard.h"
#include "platform/headless_backend.h"
#include "state/globals.h"
#include "support/picture_grid.h"
#include "support/temp_program_dir.h"
#include "world/journal.h"

namespace kel {
namespace {

constexpr int16_t kTrue = -1;

JournalRecord Entry(int16_t id, int16_t tab, std::vector<std::string> lines = {"Text."},
                    std::string title = "T") {
  JournalRecord e;
  e.ID = id;
  e.Used = kTrue;
  e.Tab = tab;
  e.Diff = 0;
  e.Lines = std::move(lines);
  e.Title = std::move(title);
  return e;
}

// --- the entry text -------------------------------------------------------

struct DrawnLine {
  int32_t y;
  std::string text;
  bool operator==(const DrawnLine&) const = default;
};

std::ostream& operator<<(std::ostream& o, const DrawnLine& l) {
  return o << l.y << " '" << l.text << "'";
}

// SetText on a bare text surface, the texts it draws recorded.
class JournalText : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 256; ++i)
      Pal[i] = platform::PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
    j = std::make_unique<KelJournal>();  // no journal file: every record free
    j->TextSurface = std::make_shared<platform::Surface>(160, 320, "TextSurface");
    j->TextSurface->SetPalette(std::make_shared<platform::Palette>(Pal));
    j->TextSurface->SetRecordTexts(true);
    platform::SetTextSink([this](const platform::Surface&, const platform::DrawnText& t) {
      if (t.x == 4 && t.text != "Diff:" && (t.y - j->TextScroll) >= 36)
        lines.push_back({t.y, t.text});
      all.push_back(t);
    });
  }
  void TearDown() override { platform::SetTextSink(nullptr); }

  test::TempProgramDir dir;
  std::unique_ptr<KelJournal> j;
  std::vector<DrawnLine> lines;  // the paragraphs' lines drawn
  std::vector<platform::DrawnText> all;
};

TEST_F(JournalText, ParagraphsWrapAtTwentyTwoColumns) {
  struct Case {
    const char* what;
    std::vector<std::string> paragraphs;
    int32_t scroll;
    std::vector<DrawnLine> drawn;
    int32_t scrollMax;
  };
  const std::vector<Case> cases = {
      {"one short line", {"Short text."}, 0, {{36, "Short text."}}, (5 - 2) * 12 - 304},
      {"a long line wraps, blanks kept at the line ends",
       {"The quick brown fox jumps over the lazy dog again and again"},
       0,
       {{36, "The quick brown fox "}, {48, "jumps over the lazy "}, {60, "dog again and again"}},
       (7 - 2) * 12 - 304},
      {"the last word past the edge goes on the next line",
       {"abcdefghij klmnopqrst uvw"},
       0,
       {{36, "abcdefghij klmnopqrst "}, {48, "uvw"}},
       (6 - 2) * 12 - 304},
      {"a word of 22 or more at the start leaves an empty line; it is drawn whole",
       {"Abcdefghijklmnopqrstuvw xyz"},
       0,
       {{36, ""}, {48, "Abcdefghijklmnopqrstuvw "}, {60, "xyz"}},
       (7 - 2) * 12 - 304},
      {"an empty paragraph draws nothing, the next starts two lines lower",
       {"", "Next"},
       0,
       {{60, "Next"}},
       (7 - 2) * 12 - 304},
      {"an entry without paragraphs: title and rating only", {}, 0, {}, (3 - 2) * 12 - 304},
      {"scrolled up by 24 pixels",
       {"One", "Two"},
       -24,
       {{12, "One"}, {36, "Two"}},
       (7 - 2) * 12 - 304},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines.clear();
    j->Entries(3) = Entry(9, kTrue, c.paragraphs, "Cellar");
    j->TextScroll = c.scroll;
    j->SetText(3);
    EXPECT_EQ(lines, c.drawn);
    EXPECT_EQ(j->TextScrollMax, c.scrollMax);
  }
  EXPECT_EQ(dir.Read("errors.log"), "");  // none of them is a failure
}

TEST_F(JournalText, TitleAndRatingInTheirColours) {
  JournalRecord e = Entry(4, kTrue, {"x"}, "The Ring");
  e.Diff = 0;
  j->Entries(0) = e;
  j->SetText(0);
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0].text, "The Ring");
  EXPECT_EQ(all[0].colour, 251);
  EXPECT_EQ(all[1].text, "Diff:");
  EXPECT_EQ(all[1].colour, 15);
  EXPECT_EQ(std::tie(all[2].x, all[2].y, all[2].text),
            std::make_tuple(48, 12, std::string("Completed")));
  EXPECT_EQ(all[2].colour, 168);
  // No title: nothing drawn in its place.
  all.clear();
  j->Entries(0).Title.clear();
  j->SetText(0);
  EXPECT_EQ(all.front().text, "Diff:");
}

TEST_F(JournalText, ALongEntryScrollsAndAFailureKeepsTheOldMaximum) {
  j->Entries(0) = Entry(4, kTrue, std::vector<std::string>(30, "Line"));
  j->SetText(0);
  EXPECT_EQ(j->TextScrollMax, (63 - 2) * 12 - 304);
  // An index outside the records: logged with the index, nothing changed.
  j->SetText(101);
  EXPECT_EQ(j->TextScrollMax, (63 - 2) * 12 - 304);
  EXPECT_NE(dir.Read("errors.log").find("JournalScript error #9, "), std::string::npos)
      << dir.Read("errors.log");
  EXPECT_NE(dir.Read("errors.log").find(", Entry: 101, ID: 0"), std::string::npos);
}

// --- paging ---------------------------------------------------------------

TEST(JournalPaging, NextPreviousFirstLastWrapAndEmptyTabs) {
  test::TempProgramDir dir;
  KelJournal j;
  // Left tab: 2, 5, 9. Right tab: 7. Record 4 is in use but not listed.
  for (int16_t i : {2, 5, 9}) j.Entries(i) = Entry(static_cast<int16_t>(i + 1), kTrue);
  j.Entries(7) = Entry(8, 0);
  j.Entries(4) = Entry(5, kTrue);
  j.Entries(4).Used = 0;
  struct Case {
    const char* what;
    int16_t tab, from;
    bool forward, first, last;
    int16_t to;
  };
  const Case cases[] = {
      {"next", kTrue, 2, true, false, false, 5},
      {"next skips an unused record", kTrue, 2, true, false, false, 5},
      {"next on the last wraps to the first", kTrue, 9, true, false, false, 2},
      {"previous on the first wraps to the last", kTrue, 2, false, false, false, 9},
      {"previous", kTrue, 9, false, false, false, 5},
      {"first", kTrue, 9, true, true, false, 2},
      {"last", kTrue, 2, true, false, true, 9},
      {"next from a record of the other tab", kTrue, 7, true, false, false, 9},
      {"one entry: next stays", 0, 7, true, false, false, 7},
      {"one entry: previous stays", 0, 7, false, false, false, 7},
      {"one entry: first", 0, 2, true, true, false, 7},
      {"from record 0, not visible, next", kTrue, 0, true, false, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    j.ViewTab = c.tab;
    j.CurrentEntry = c.from;
    j.JournalEntry(c.forward, c.first, c.last);
    EXPECT_EQ(j.CurrentEntry, c.to);
  }
  // A tab with no visible entry: the entry shown stays, whichever button.
  for (int16_t i = 0; i <= 100; ++i) j.Entries(i).Tab = kTrue;
  j.ViewTab = 0;
  for (auto [forward, first, last] :
       {std::tuple{true, true, false}, {true, false, true}, {false, false, false}}) {
    j.CurrentEntry = 5;
    j.JournalEntry(forward, first, last);
    EXPECT_EQ(j.CurrentEntry, 5);
  }
}

// --- the screen on the headless backend -----------------------------------

// An 8-bit bitmap of the world map: pixel (x, y) holds MapPixel(x, y).
uint8_t MapPixel(int x, int y) { return static_cast<uint8_t>(1 + (x / 4 + 3 * (y / 4)) % 200); }

std::string MapBitmap() {
  std::string s;
  auto u16 = [&](uint16_t v) { s.push_back(char(v & 0xff)), s.push_back(char(v >> 8)); };
  auto u32 = [&](uint32_t v) { u16(uint16_t(v & 0xffff)), u16(uint16_t(v >> 16)); };
  const uint32_t offset = 14 + 40 + 1024;
  s += "BM";
  u32(offset + 1024 * 1024);
  u32(0);
  u32(offset);
  u32(40), u32(1024), u32(1024), u16(1), u16(8), u32(0), u32(1024 * 1024), u32(2835), u32(2835),
      u32(256), u32(0);
  for (int i = 0; i < 256; ++i) u32(uint32_t(i) * 0x010101u);
  for (int y = 1023; y >= 0; --y)
    for (int x = 0; x < 1024; ++x) s.push_back(static_cast<char>(MapPixel(x, y)));
  return s;
}

// Tile n of the first sheet is filled with 201 + n % 50 inside a 1-pixel
// transparent rim, so where a tile landed shows on the screen.
uint8_t TileColour(int n) { return static_cast<uint8_t>(201 + n % 50); }

class JournalScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bitmap = MapBitmap(); }
  void SetUp() override {
    dir.Mkdir("gfx");
    dir.Mkdir("data/temp");
    dir.Write("gfx/map.bmp", bitmap);
    // A palette of distinct colours, so a drawing colour names its entry.
    std::string pal;
    for (int i = 0; i < 256; ++i)
      pal +=
          std::to_string(i) + "," + std::to_string(255 - i) + "," + std::to_string(i / 2) + "\r\n";
    dir.Write("gfx/kelgame.pal", pal);
    platform::SetBackend(&backend);
    KeyState.fill(0);
    MouseButton = 0;
    DirectXInit();
    test::FillPictureGrid();
    TileSheet[0] = std::make_shared<platform::Surface>(640, 480, "1");
    TileSheet[0]->SetColorKey(true);
    for (int n = 0; n < 300; ++n) {
      const SpriteRect& r = Tiles(n);
      TileSheet[0]->BltColorFill(platform::Rect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1},
                                 TileColour(n));
    }
    CursorSheet = std::make_shared<platform::Surface>(16, 216, "cursors");
    for (int i = 0; i < 9; ++i) Cursors(i) = SpriteRect{0, 24 * i, 16, 24 * i + 24, 0, 0};
    MouseRangeSet(48, 48, 592, 432);
    MouseX = static_cast<int16_t>(cx);
    MouseY = static_cast<int16_t>(cy);
    InitErrorLog();
  }
  void TearDown() override {
    DirectXDone();
    TileSheet[0].reset();
    CursorSheet.reset();
    platform::SetBackend(nullptr);
  }
  void WriteJournal(const RangedArray<JournalRecord, 0, kJournalEntries - 1>& entries) {
    dir.Write("data/temp/journal.dat", JournalFileBytes(entries));
  }
  // Moves to (x, y) at `ms` (a point inside the full-screen range) and
  // presses the left button 20 ms later for `hold` ms.
  int64_t Click(int64_t ms, int x, int y, int64_t hold = 40) {
    backend.MouseMoveAt(ms, x - cx, y - cy);
    cx = x;
    cy = y;
    backend.ClickAt(ms + 20, 0, hold);
    return ms + 20 + hold;
  }
  void Leave(int64_t ms) { Click(ms, 590, 445); }
  bool RangeIsTheWorldView() const {
    return MouseMinX == 48 && MouseMinY == 48 && MouseMaxX == 592 && MouseMaxY == 432;
  }
  std::string Log() const { return dir.Read("errors.log"); }

  static inline std::string bitmap;
  test::TempProgramDir dir;
  platform::HeadlessBackend backend;
  int cx = 320, cy = 240;
};

TEST_F(JournalScreen, ThePartysPlaceOnTheMapRoundsHalvesToEven) {
  struct Case {
    int16_t map, x, y;
    int16_t mapX, mapY, indoors;
  };
  const Case cases[] = {
      {0, 32, 96, 0, 2, 0},            // 0.5 -> 0, 1.5 -> 2
      {0, 160, 224, 2, 4, 0},          // 2.5 -> 2, 3.5 -> 4
      {21, 1920, 1920, 78, 78, 0},     // column 1, row 1
      {22, 3040, 0, 96 + 48, 48, 0},   // 47.5 -> 48
      {399, 2976, 3040, 958, 960, 0},  // 958.5 -> 958, 959.5 -> 960
      {400, 1000, 64, 208, 208, kTrue},
      {499, 0, 0, 208, 208, kTrue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    MapNo = c.map;
    PlayerX = c.x;
    PlayerY = c.y;
    KelJournal j;
    j.LoadMap();
    EXPECT_EQ(j.PartyMapX, c.mapX);
    EXPECT_EQ(j.PartyMapY, c.mapY);
    EXPECT_EQ(j.Indoors, c.indoors);
  }
}

TEST_F(JournalScreen, TheMapViewFollowsThePartyAndStopsAtThePicturesEdges) {
  KelJournal j;
  j.CreateTextSurface();
  MapNo = 21;
  PlayerX = PlayerY = 1920;
  j.LoadMap();  // (78, 78)
  struct Case {
    int32_t scrollX, scrollY;
    platform::Rect rect;
    int32_t atX, atY;  // where the picture's first shown pixel lands; -1: nothing shown
  };
  const Case cases[] = {
      {0, 0, {0, 0, 78 + 272, 78 + 272}, 208 - 78, 208 - 78},
      {422, 130, {292, 0, 772, 480}, 0, 0},
      {822, 822, {692, 692, 1024, 1024}, 0, 0},
      {1300, 0, {1170, 0, 1024, 350}, -1, -1},  // past the picture: a refused copy, nothing drawn
      {-400, 0, {0, 0, -50, 350}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scrollX);
    j.ScrollX = c.scrollX;
    j.ScrollY = c.scrollY;
    ClearScreen();
    ASSERT_NO_THROW(j.DrawMap());
    EXPECT_EQ(std::tie(j.MapRect.Left, j.MapRect.Top, j.MapRect.Right, j.MapRect.Bottom),
              std::tie(c.rect.Left, c.rect.Top, c.rect.Right, c.rect.Bottom));
    const platform::Surface& back = *BackBuffer;
    if (c.atX >= 0) {
      EXPECT_EQ(back.At(c.atX + 3, c.atY + 3), MapPixel(c.rect.Left + 3, c.rect.Top + 3));
      // The map point (PartyMapX + ScrollX, PartyMapY + ScrollY) sits at screen (208, 208).
      EXPECT_EQ(back.At(208, 208), MapPixel(78 + c.scrollX, 78 + c.scrollY));
    } else {
      EXPECT_EQ(back.At(100, 100), 0);
    }
  }
}

TEST_F(JournalScreen, PartyAndMarkerSpritesAndAMarkerNearTheLimits) {
  KelJournal j;
  j.CreateTextSurface();
  MapNo = 21;
  PlayerX = PlayerY = 1920;
  j.LoadMap();
  j.Entries(0) = Entry(1, kTrue);
  j.Entries(0).Marker = {100, 120};
  j.CurrentEntry = 0;
  j.DrawMap();
  const platform::Surface& back = *BackBuffer;
  EXPECT_EQ(back.At(225 + 5, 225 + 5), TileColour(20));  // the party
  EXPECT_EQ(j.MarkerX, 100 - 78 + 223);
  EXPECT_EQ(j.MarkerY, 120 - 78 + 225);
  EXPECT_EQ(back.At(j.MarkerX + 5, j.MarkerY + 5), TileColour(26));
  EXPECT_EQ(back.At(576 + 5, 432 + 5), TileColour(44));  // the leave button's left half
  // Indoors: no party sprite, the marker placed as if the party stood at (208, 208).
  MapNo = 402;
  j.LoadMap();
  ClearScreen();
  j.DrawMap();
  EXPECT_NE(back.At(225 + 5, 225 + 5), TileColour(20));
  EXPECT_EQ(j.MarkerX, 100 - 208 + 223);
  // A marker at the 16-bit limits: its screen place is exact and off the
  // screen, the sprite is not drawn and nothing fails.
  j.Entries(0).Marker = {32767, 32767};
  ASSERT_NO_THROW(j.DrawMap());
  EXPECT_EQ(j.MarkerX, 32767 - 208 + 223);
  // Centring on a marker far below the 16-bit range stays exact too.
  j.Entries(0).Marker = {32767, -32768};
  MouseButton = 1;
  MouseX = 580;
  MouseY = 340;
  j.JournalLogic();
  EXPECT_EQ(j.ScrollX, 32767 - 208);
  EXPECT_EQ(j.ScrollY, -32768 - 208);
  ASSERT_NO_THROW(j.DrawMap());
  EXPECT_EQ(j.MarkerY, 225);
}

TEST_F(JournalScreen, HeldMapAndTextButtonsRepeatToTheirBounds) {
  KelJournal j;
  j.CreateTextSurface();
  MapNo = 21;
  PlayerX = PlayerY = 1920;
  j.LoadMap();  // (78, 78)
  j.Entries(0) = Entry(1, kTrue, std::vector<std::string>(30, "Line"));
  j.SetText(0);  // TextScrollMax 428
  struct Case {
    const char* what;
    int16_t x, y;
    int32_t KelJournal::*value;
    int32_t end;
  };
  const Case cases[] = {
      {"map up stops at -225 or less", 510, 400, &KelJournal::ScrollY, -225 - 78},
      {"map down stops at 1190 or more", 510, 440, &KelJournal::ScrollY, 1191 - 78},
      {"map left", 490, 420, &KelJournal::ScrollX, -225 - 78},
      {"map right", 530, 420, &KelJournal::ScrollX, 1191 - 78},
      {"text down stops at the maximum", 540, 340, &KelJournal::TextScroll, -428},
      {"text up stops at 0", 520, 340, &KelJournal::TextScroll, 0},
  };
  MouseButton = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MouseX = c.x;
    MouseY = c.y;
    for (int pass = 0; pass < 600; ++pass) j.JournalLogic();  // no pass waits for the release
    EXPECT_EQ(j.*c.value, c.end);
  }
  // Centre on the party puts the view back; indoors it does nothing.
  MouseX = 560;
  MouseY = 340;
  j.JournalLogic();
  EXPECT_EQ(std::tie(j.ScrollX, j.ScrollY), std::make_tuple(0, 0));
  j.Indoors = kTrue;
  j.ScrollX = 9;
  j.JournalLogic();
  EXPECT_EQ(j.ScrollX, 9);
  // A short text does not scroll down.
  j.Entries(0).Lines = {"Short"};
  j.TextScroll = 0;
  j.SetText(0);
  MouseX = 540;
  j.JournalLogic();
  EXPECT_EQ(j.TextScroll, 0);
}

TEST_F(JournalScreen, FirstOpenShowsRecordZeroOnTheLeftTabLaterOpensRemember) {
  RangedArray<JournalRecord, 0, kJournalEntries - 1> entries;
  entries(3) = Entry(4, kTrue);
  entries(6) = Entry(7, kTrue);
  entries(8) = Entry(9, 0);
  WriteJournal(entries);
  JournalLastEntry = 0;
  JournalLastTab = kTrue;
  JournalShowPortals = 0;
  {
    KelJournal j;
    Leave(100);
    j.JournalMain();
    EXPECT_EQ(j.CurrentEntry, 0);  // record 0, free, shown all the same
    EXPECT_EQ(j.ViewTab, kTrue);
  }
  EXPECT_TRUE(RangeIsTheWorldView());
  {
    // Next entry, the right tab, the portal switch held for many passes, leave.
    KelJournal j;
    const int64_t t = backend.Now();
    Click(t + 100, 560, 360);       // next: record 3
    Click(t + 300, 560, 360);       // next: record 6
    Click(t + 500, 570, 380);       // the right tab: record 8
    Click(t + 700, 510, 420, 400);  // the portals, held 400 ms
    Leave(t + 1300);
    j.JournalMain();
    EXPECT_EQ(j.CurrentEntry, 8);
    EXPECT_EQ(j.ViewTab, 0);
    EXPECT_EQ(j.ShowPortals, kTrue);   // switched once, not once per pass
    EXPECT_EQ(j.MapSurface, nullptr);  // released
    EXPECT_EQ(j.TextSurface, nullptr);
  }
  EXPECT_EQ(JournalLastEntry, 8);
  EXPECT_EQ(JournalLastTab, 0);
  EXPECT_EQ(JournalShowPortals, kTrue);
  {
    KelJournal j;
    Leave(backend.Now() + 100);
    j.JournalMain();
    EXPECT_EQ(j.CurrentEntry, 8);
    EXPECT_EQ(j.ViewTab, 0);
    EXPECT_EQ(j.ShowPortals, kTrue);
  }
  // The screen never writes the journal file.
  EXPECT_EQ(dir.Read("data/temp/journal.dat"), JournalFileBytes(entries));
  EXPECT_EQ(Log(), "Initialized error log.\r\n");
}

TEST_F(JournalScreen, PortalsDrawnByTheirFlags) {
  KelJournal j;
  j.CreateTextSurface();
  MapNo = 0;
  PlayerX = PlayerY = 0;
  j.LoadMap();  // the party at (0, 0): portal (246, 664) shows at (485, 904), off the view
  j.ScrollX = 100;
  j.ScrollY = 500;  // now (246 - 100 + 239, 664 - 500 + 240) = (385, 404)
  BackBuffer->SetForeColor(platform::RGBOf(Pal[77]));
  const uint8_t ink = 77;
  auto drawn = [&] {
    ClearScreen();
    j.BlitPortals();
    return BackBuffer->At(385 + 2, 404) == ink;
  };
  EXPECT_FALSE(drawn());
  Flags(250) = 1;
  EXPECT_TRUE(drawn());
  Flags(250) = 2;  // only the value 1 shows it
  EXPECT_FALSE(drawn());
  // Flag 57 at 2: both of its points and the line between them.
  Flags(57) = 2;
  j.ScrollX = 500;
  j.ScrollY = 600;
  ClearScreen();
  j.BlitPortals();
  EXPECT_EQ(BackBuffer->At(848 - 500 + 239 + 2, 502 - 600 + 240), ink);
  EXPECT_EQ(BackBuffer->At(330 - 500 + 239 + 2, 789 - 600 + 240), ink);
  int inked = 0;  // two circles of 12 pixels and the line of about 520
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) inked += BackBuffer->At(x, y) == ink;
  EXPECT_GT(inked, 500);
}

TEST_F(JournalScreen, AMissingMapPictureEndsTheScreenWithTheRangeBack) {
  std::filesystem::remove(dir.path() / "gfx/map.bmp");
  KelJournal j;
  Leave(100);
  EXPECT_ANY_THROW(j.JournalMain());  // the exploration loop logs it and goes on
  EXPECT_TRUE(RangeIsTheWorldView());
  EXPECT_EQ(j.TextSurface, nullptr);
  EXPECT_EQ(j.MapSurface, nullptr);
  // A picture that is not a bitmap fails the same way.
  dir.Write("gfx/map.bmp", "not a picture");
  KelJournal k;
  EXPECT_ANY_THROW(k.JournalMain());
  EXPECT_TRUE(RangeIsTheWorldView());
}

TEST_F(JournalScreen, ABadJournalFileIsLoggedAndTheScreenShowsAnEmptyJournal) {
  dir.Write("data/temp/journal.dat", "short");
  JournalLastEntry = 0;
  JournalLastTab = kTrue;
  KelJournal j;
  Leave(100);
  ASSERT_NO_THROW(j.JournalMain());
  EXPECT_TRUE(RangeIsTheWorldView());
  EXPECT_NE(Log().find("JournalMain"), std::string::npos) << Log();
  EXPECT_EQ(dir.Read("data/temp/journal.dat"), "short");  // left as it was
}

}  // namespace
}  // namespace kel
