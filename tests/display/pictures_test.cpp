/*
 * Checks the tables that cut the picture sheets into numbered cells, the data files that add
 * solidity, cursor hot spots and window rectangles, and the loading of the sheets themselves. The
 * first tests call the builders and readers one by one; later ones run GFXLoad, which fills the
 * tables and loads the pictures in one go, and LoadSurfaces, which brings back the pictures alone.
 * The tables are globals that outlive a test, so tests that expect empty entries clear them first.
 * A missing, short or malformed file is expected to leave a log line while the rest still loads.
 */
#include "display/pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "display/devices.h"
#include "display/display_state.h"
#include "state/globals.h"
#include "support/bmp_files.h"
#include "support/device_fixture.h"

namespace kel {
namespace {

using test::DeviceTest;

// Zeroes the global tables, so that an entry found empty afterwards was not written by the code
// under test, whatever ran before.
void ClearTables() {
  Tiles.Fill({});
  CharFrames.Fill({});
  ObjFrames.Fill({});
  BattleFrames.Fill({});
  StatusIcons.Fill({});
  Cursors.Fill({});
  WinRects.Fill({});
  ExtraRects.Fill({});
}

// Both rectangles are held by value: the table entry is copied when the case list is built, so the
// tables have to be filled before CheckAll is called. Braced values run Left, Top, Right, Bottom,
// Sheet, Flag.
struct Expect {
  const char* what;
  SpriteRect got;
  SpriteRect want;
};

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others; the trace puts the
// case's label on each failure.
void CheckAll(std::initializer_list<Expect> cases) {
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got.Left, c.want.Left);
    EXPECT_EQ(c.got.Top, c.want.Top);
    EXPECT_EQ(c.got.Right, c.want.Right);
    EXPECT_EQ(c.got.Bottom, c.want.Bottom);
    EXPECT_EQ(c.got.Sheet, c.want.Sheet);
    EXPECT_EQ(c.got.Flag, c.want.Flag);
  }
}

TEST(PictureTables, CellNumberingAcrossSheets) {
  ClearTables();
  // A sheet holds 300 cells of 32 x 32, 20 to a row, and sheets count from 1. Cell 1234: 1234 /
  // 300 = 4, so sheet 5; the remaining 34 is row 1, column 14, which puts its corner at (448, 32).
  BuildCellTables();
  // Battle frames are 96 pixels wide, 6 to a row and 30 to a sheet. Frame 119: sheet 4 with 29
  // left over, so row 4, column 5, at (480, 384).
  BuildBattleFrames();
  // Icons are 16 x 16, five to a row, starting at x 224. Icon 8 is row 1, column 3: 224 + 3 * 16 =
  // 272.
  BuildStatusIcons();
  CheckAll({
      {"Tiles(0)", Tiles(0), {0, 0, 32, 32, 1, 0}},
      {"Tiles(1234): sheet 5, row 1, column 14", Tiles(1234), {448, 32, 480, 64, 5, 0}},
      {"Tiles(2399): last cell of sheet 8", Tiles(2399), {608, 448, 640, 480, 8, 0}},
      {"Tiles(2400) stays empty", Tiles(2400), {0, 0, 0, 0, 0, 0}},
      {"Tiles(3000) stays empty", Tiles(3000), {0, 0, 0, 0, 0, 0}},
      {"CharFrames(1183): sheet 4, row 14, column 3", CharFrames(1183), {96, 448, 128, 480, 4, 0}},
      {"ObjFrames(300): top left of sheet 2", ObjFrames(300), {0, 0, 32, 32, 2, 0}},
      {"ObjFrames(599)", ObjFrames(599), {608, 448, 640, 480, 2, 0}},
      {"BattleFrames(0) is 96 x 64", BattleFrames(0), {0, 0, 96, 64, 1, 0}},
      {"BattleFrames(1) is 96 x 96", BattleFrames(1), {96, 0, 192, 96, 1, 0}},
      {"BattleFrames(2) is 96 x 64", BattleFrames(2), {192, 0, 288, 64, 1, 0}},
      {"BattleFrames(4) is 96 x 64", BattleFrames(4), {384, 0, 480, 64, 1, 0}},
      {"BattleFrames(6): row 1", BattleFrames(6), {0, 96, 96, 192, 1, 0}},
      {"BattleFrames(30): sheet 2, top left", BattleFrames(30), {0, 0, 96, 96, 2, 0}},
      {"BattleFrames(32): only the first sheet is cut", BattleFrames(32), {192, 0, 288, 96, 2, 0}},
      {"BattleFrames(119)", BattleFrames(119), {480, 384, 576, 480, 4, 0}},
      {"StatusIcons(0)", StatusIcons(0), {224, 0, 240, 16, 1, 0}},
      {"StatusIcons(4)", StatusIcons(4), {288, 0, 304, 16, 1, 0}},
      {"StatusIcons(5)", StatusIcons(5), {224, 16, 240, 32, 1, 0}},
      {"StatusIcons(8)", StatusIcons(8), {272, 16, 288, 32, 1, 0}},
  });
  // An index past the table's end throws. That differs from Tiles(2400), which exists but has no
  // sheet to point to.
  EXPECT_THROW(CharFrames(1184), KelError);
  EXPECT_THROW(ObjFrames(600), KelError);
}

TEST_F(DeviceTest, SolidityOnlyTheNumberOneBlocksAndNothingIsCleared) {
  ClearTables();
  Tiles(7).Flag = -1;  // set before: never set back
  // 2 and 0 stay passable; 1.0 is the number 1; "x" is no number.
  std::string text = "1,2,0,1.0,x,1";
  // The six fields above and this loop make tiles 0 to 2998; the 1 after the line break is then
  // tile 2999, so a line break separates fields just as a comma does.
  for (int t = 6; t < 2999; ++t) text += ",0";
  text += "\r\n1\r\n";
  dir.Write("kaboom.oof", text);
  ReadSolidity();
  EXPECT_EQ(Tiles(0).Flag, -1);
  EXPECT_EQ(Tiles(1).Flag, 0);
  EXPECT_EQ(Tiles(2).Flag, 0);
  EXPECT_EQ(Tiles(3).Flag, -1);
  EXPECT_EQ(Tiles(4).Flag, 0);
  EXPECT_EQ(Tiles(5).Flag, -1);
  EXPECT_EQ(Tiles(7).Flag, -1);
  EXPECT_EQ(Tiles(2999).Flag, -1);
  EXPECT_EQ(Tiles(3000).Flag, 0);
  // Neither the "x" nor tile 3000, which has no field, counts as an error.
  EXPECT_FALSE(dir.Exists("errors.log"));
}

TEST_F(DeviceTest, ShortOrMissingTableFilesAreLoggedAndLeaveTheRest) {
  ClearTables();
  dir.Write("kaboom.oof", "0,1,1");
  // Two full pairs, then the file ends in the middle of the third.
  dir.Write("Gfx/cursor.dat", "3,4\r\n5,6\r\n7");
  dir.Write("Gfx/win.dat", "1,2,3,4\r\n5,6,7,8\r\n9");
  ReadSolidity();
  ReadCursors();
  ReadWindowRects();
  ReadExtraRects();  // missing
  EXPECT_EQ(Tiles(1).Flag, -1);
  EXPECT_EQ(Tiles(2).Flag, -1);
  EXPECT_EQ(Tiles(3).Flag, 0);
  // For cursors, Sheet and Flag hold the hot spot's x and y. A cursor's rectangle comes from its
  // number (cursor 8 starts at 8 * 24 = 192) and is set even when the file runs out; a window's
  // comes from the file, and an incomplete one is dropped whole, so the lone 9 is not stored.
  CheckAll({
      {"cursor 0", Cursors(0), {0, 0, 16, 24, 3, 4}},
      {"cursor 1", Cursors(1), {0, 24, 16, 48, 5, 6}},
      {"cursor 2: half a pair", Cursors(2), {0, 48, 16, 72, 0, 0}},
      {"cursor 8: rectangle without its hot spot", Cursors(8), {0, 192, 16, 216, 0, 0}},
      {"cursor 9 stays empty", Cursors(9), {0, 0, 0, 0, 0, 0}},
      {"window 0", WinRects(0), {1, 2, 3, 4, 0, 0}},
      {"window 1", WinRects(1), {5, 6, 7, 8, 0, 0}},
      {"window 2: short", WinRects(2), {0, 0, 0, 0, 0, 0}},
      {"extras 0: no file", ExtraRects(0), {0, 0, 0, 0, 0, 0}},
  });
  std::string log = Log();
  // 62 comes from the files that end too early, 53 from the one that is not there. Both are logged
  // under GFXLoad although the readers were called directly.
  EXPECT_NE(log.find("GFXLoad,  62, "), std::string::npos);
  EXPECT_NE(log.find("GFXLoad,  53, "), std::string::npos);
}

TEST_F(DeviceTest, MissingPicturesAreLoggedAndTheRestLoads) {
  ClearTables();
  DirectXInit();
  dir.Write("Gfx/win.dat", "0,0,10,10");
  // No picture exists, so the failed loads must not stop the steps that fill the tables.
  GFXLoad();
  EXPECT_EQ(TileSheet[0], nullptr);
  EXPECT_EQ(WindowSheet, nullptr);
  // The tables do not depend on the pictures.
  EXPECT_EQ(Tiles(1234).Sheet, 5);
  EXPECT_EQ(WinRects(0).Right, 10);
  std::string log = Log();
  EXPECT_NE(log.find("GFXLoad,  53, File not found"), std::string::npos);
  EXPECT_NE(log.find("GFXLoad,  91, "), std::string::npos);  // the colour key of a missing sheet
}

// A picture refused as malformed is named in its log line; the other
// pictures load.
TEST_F(DeviceTest, ARefusedPictureIsLoggedWithItsFileName) {
  DirectXInit();
  // Three runs of 255 make 765 pixels on a line of 640; the closing pair 0, 1 is the end-of-bitmap
  // mark.
  const auto bad = test::MakeRle(640, 480, 8, {255, 1, 255, 1, 255, 1, 0, 1});  // past the line
  dir.Write("gfx/1.bmp", std::string(bad.begin(), bad.end()));
  const auto good = test::MakeBmp({16, 216, 8}, [](int, int) { return 3u; });
  dir.Write("gfx/cursors.bmp", std::string(good.begin(), good.end()));
  GFXLoad();
  EXPECT_EQ(TileSheet[0], nullptr);
  ASSERT_NE(CursorSheet, nullptr);
  // The pixel comes from the good file, so the refused one did not end the loading.
  EXPECT_EQ(CursorSheet->At(5, 100), 3);
  const std::string log = Log();
  const std::string named = (dir.path() / "gfx" / "1.bmp").string();
  // The name is expected as the full path, and the line break right after it makes sure that
  // nothing follows.
  EXPECT_NE(log.find("GFXLoad,  1001, Malformed data record: " + named + "\r\n"), std::string::npos)
      << log;
}

// The generated demo world, read by the game's own loaders.
class DemoWorldPictures : public DeviceTest {
 protected:
  // Works on a copy in the test's own directory, so logs are written there and not into the demo
  // world. The folder becomes "gfx" in lower case, a spelling the loaders accept as well as "Gfx".
  void SetUp() override {
    DeviceTest::SetUp();
    namespace fs = std::filesystem;
    fs::path world = KEL_PROGRAM_DIR;
    fs::copy(world / "Gfx", dir.path() / "gfx",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(world / "kaboom.oof", dir.path() / "kaboom.oof");
  }
};

TEST_F(DemoWorldPictures, EverySheetLoadsAtItsSizeWithItsKey) {
  ClearTables();
  DirectXInit();
  GFXLoad();
  // No log file means that no loading step failed, so this one check covers the data files too.
  EXPECT_FALSE(dir.Exists("errors.log")) << Log();
  for (const auto& s : TileSheet) {
    // ASSERT, because the next lines would dereference a null sheet.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Width(), 640);
    EXPECT_TRUE(s->HasColorKey());
  }
  ASSERT_TRUE(CursorSheet && WindowSheet && ExtrasSheet && BorderSheet && StatSheet[2]);
  EXPECT_EQ(CursorSheet->Width(), 16);
  EXPECT_EQ(CursorSheet->Height(), 216);
  EXPECT_EQ(WindowSheet->Width(), 800);
  EXPECT_TRUE(CursorSheet->HasColorKey());
  EXPECT_TRUE(BorderSheet->HasColorKey());
  EXPECT_FALSE(WindowSheet->HasColorKey());
  EXPECT_FALSE(ExtrasSheet->HasColorKey());
  EXPECT_FALSE(StatSheet[0]->HasColorKey());
  // The pieces that the quit box and the message box draw.
  EXPECT_EQ(WinRects(0).Right - WinRects(0).Left, 544);
  EXPECT_EQ(WinRects(3).Bottom - WinRects(3).Top, 50);
  // The hot spot again: cursor 7 has x 0, and cursor 4 has y 23, the bottom row of its 24.
  EXPECT_EQ(Cursors(7).Sheet, 0);
  EXPECT_EQ(Cursors(4).Flag, 23);
  EXPECT_EQ(Tiles(10).Flag, -1);  // a wall
  EXPECT_EQ(Tiles(1).Flag, 0);    // the blow effect: blocks nothing

  // After a display loss the pictures come back and the tables are as they were.
  auto tilesBefore = Tiles.raw();
  auto winBefore = WinRects.raw();
  auto oldSheet = TileSheet[0];
  LoadSurfaces();
  EXPECT_NE(TileSheet[0], oldSheet);
  // The key belongs to the surface, so it has to be set again on the new one.
  EXPECT_TRUE(TileSheet[0]->HasColorKey());
  // Comparing whole entries covers Flag too: a reload that rebuilt the cells without reading the
  // solidity again would show up here.
  EXPECT_EQ(0, std::memcmp(tilesBefore.data(), Tiles.raw().data(),
                           sizeof(SpriteRect) * tilesBefore.size()));
  EXPECT_EQ(0, std::memcmp(winBefore.data(), WinRects.raw().data(),
                           sizeof(SpriteRect) * winBefore.size()));
}

}  // namespace
}  // namespace kel
