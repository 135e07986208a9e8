#include "display/pictures.h"

#include <string>

#include "display/devices.h"
#include "display/display_state.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"
#include "state/globals.h"

namespace kel {

namespace {

// One picture to load. The surface member points at the shared variable itself, so creating a
// sheet replaces what the drawing code uses.
struct SheetFile {
  SurfacePtr* surface;
  const char* path;
  int32_t width;
  int32_t height;
  bool key;  // palette index 0 transparent
};

// Every picture surface, in the order they are created.
std::vector<SheetFile> Sheets() {
  std::vector<SheetFile> v;
  for (int i = 0; i < 8; ++i) {
    static const char* kFiles[] = {"\\Gfx\\1.bmp", "\\Gfx\\2.bmp", "\\Gfx\\3.bmp", "\\Gfx\\4.bmp",
                                   "\\Gfx\\5.bmp", "\\Gfx\\6.bmp", "\\Gfx\\7.bmp", "\\Gfx\\8.bmp"};
    v.push_back({&TileSheet[i], kFiles[i], 640, 480, true});
  }
  static const char* kChars[] = {"\\Gfx\\char1.bmp", "\\Gfx\\char2.bmp", "\\Gfx\\char3.bmp",
                                 "\\Gfx\\char4.bmp"};
  for (int i = 0; i < 4; ++i) v.push_back({&CharSheet[i], kChars[i], 640, 480, true});
  static const char* kMons[] = {"\\Gfx\\mon1.bmp", "\\Gfx\\mon2.bmp", "\\Gfx\\mon3.bmp",
                                "\\Gfx\\mon4.bmp"};
  for (int i = 0; i < 4; ++i) v.push_back({&BattleSheet[i], kMons[i], 640, 480, true});
  v.push_back({&ObjSheet[0], "\\Gfx\\obj1.bmp", 640, 480, true});
  v.push_back({&ObjSheet[1], "\\Gfx\\obj2.bmp", 640, 480, true});
  static const char* kStats[] = {"\\Gfx\\stat1.bmp", "\\Gfx\\stat2.bmp", "\\Gfx\\stat3.bmp"};
  for (int i = 0; i < 3; ++i) v.push_back({&StatSheet[i], kStats[i], 640, 480, false});
  v.push_back({&ExtrasSheet, "\\Gfx\\extras.bmp", 640, 480, false});
  v.push_back({&BorderSheet, "\\Gfx\\border.bmp", 640, 480, true});
  v.push_back({&CursorSheet, "\\Gfx\\cursors.bmp", 16, 216, true});
  v.push_back({&WindowSheet, "\\Gfx\\windows.bmp", 800, 480, false});
  return v;
}

// The surfaces that get the colour key, in the order it is set.
std::vector<SurfacePtr*> KeyedSheets() {
  // The stat, extras and window sheets are left out, so they get no colour key here.
  std::vector<SurfacePtr*> v;
  for (auto& s : TileSheet) v.push_back(&s);
  for (auto& s : CharSheet) v.push_back(&s);
  for (auto& s : BattleSheet) v.push_back(&s);
  v.push_back(&ObjSheet[0]);
  v.push_back(&ObjSheet[1]);
  v.push_back(&CursorSheet);
  v.push_back(&BorderSheet);
  return v;
}

// One step per picture: a file that fails leaves its own variable unassigned, and the remaining
// pictures are still tried.
void CreateSheets(Guard& g, const std::vector<SheetFile>& order) {
  for (const SheetFile& f : order) {
    g.Step([&] {
      if (!DD) Raise(ErrorCode::ObjectNotSet, "no display");
      // The name passed on drops the five characters of the folder prefix, so "\Gfx\mon1.bmp"
      // becomes "mon1.bmp". Every path in Sheets must begin with that prefix.
      std::string name = f.path;
      *f.surface = DD->CreateSurfaceFromFile(platform::PathForRead(f.path), f.width, f.height,
                                             name.substr(5));
    });
  }
}

// Must follow CreateSheets, since the key is set on the new surface. A sheet that did not load
// fails only its own step.
void SetKeys(Guard& g) {
  for (SurfacePtr* s : KeyedSheets()) {
    g.Step([&] { Need(*s).SetColorKey(true); });
  }
}

SpriteRect Cell(int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t sheet) {
  return SpriteRect{left, top, right, bottom, sheet, 0};
}

template <class Table>
void ReadRects(const char* name, std::string_view path, Table& table) {
  Guard g(name);
  TextReader in;
  if (!g.Step([&] { in = TextReader::Open(path); })) return;
  // One step for the whole file: a short file leaves the rest as it was.
  g.Step([&] {
    // Only the four edges come from the file; the sheet and flag keep their values. An entry is
    // stored once all four are read, so a file that ends inside one leaves that entry untouched.
    for (long i = 0; i <= 10; ++i) {
      SpriteRect r = table(i);
      r.Left = in.ReadI32();
      r.Top = in.ReadI32();
      r.Right = in.ReadI32();
      r.Bottom = in.ReadI32();
      table(i) = r;
    }
  });
}

}  // namespace

// Cells are numbered along the row, then down, then sheet by sheet, 300 to a sheet. Tile 345 is
// sheet 2, row 2, column 5, with its left edge at 160 and its top at 64. Sheet numbers start at 1.
void BuildCellTables() {
  long n = 0;
  for (int16_t sheet = 1; sheet <= 8; ++sheet) {
    for (int32_t row = 0; row <= 14; ++row) {
      for (int32_t col = 0; col <= 19; ++col) {
        SpriteRect r = Cell(32 * col, 32 * row, 32 * col + 32, 32 * row + 32, sheet);
        // Cell sets the flag to 0, so the tile's solidity flag is carried over by hand.
        r.Flag = Tiles(n).Flag;
        Tiles(n) = r;
        // The character frames end inside the fourth sheet, at row 14, column 3; the object frames
        // fill exactly two sheets.
        if (n < 1184) CharFrames(n) = Cell(r.Left, r.Top, r.Right, r.Bottom, sheet);
        if (n < 600) ObjFrames(n) = Cell(r.Left, r.Top, r.Right, r.Bottom, sheet);
        ++n;
      }
    }
  }
}

// Thirty cells of 96 x 96 to a sheet, 120 in all: frame 37 is sheet 2, row 1, column 1. Because n
// runs on across the sheets, the shorter cells occur only in the top row of the first one.
void BuildBattleFrames() {
  long n = 0;
  for (int16_t sheet = 1; sheet <= 4; ++sheet) {
    for (int32_t row = 0; row <= 4; ++row) {
      for (int32_t col = 0; col <= 5; ++col) {
        int32_t bottom = 96 * row + 96;
        if (n == 0 || n == 2 || n == 4) bottom -= 32;  // the three 96 x 64 cells
        BattleFrames(n) = Cell(96 * col, 96 * row, 96 * col + 96, bottom, sheet);
        ++n;
      }
    }
  }
}

void BuildStatusIcons() {
  long n = 0;
  for (int32_t row = 0; row <= 1; ++row) {
    for (int32_t col = 0; col <= 4; ++col) {
      // The grid has ten places but only nine icons are stored. Icon 6 is row 1, column 1, from
      // (240, 16) to (256, 32).
      if (n < 9) StatusIcons(n) = Cell(224 + 16 * col, 16 * row, 240 + 16 * col, 16 * row + 16, 1);
      ++n;
    }
  }
}

void ReadSolidity() {
  Guard g("GFXLoad");
  TextReader in;
  if (!g.Step([&] { in = TextReader::Open("\\kaboom.oof"); })) return;
  // A short file ends the reading with one logged failure; the tiles not
  // read stay passable.
  g.Step([&] {
    // Solidity is only ever switched on here; a value other than 1 leaves the flag alone. The
    // count runs past the 2400 tiles that BuildCellTables fills.
    for (long t = 0; t <= 2999; ++t) {
      if (in.ReadNumber() == 1.0) Tiles(t).Flag = -1;
    }
  });
}

void ReadCursors() {
  Guard g("GFXLoad");
  TextReader in;
  bool open = g.Step([&] { in = TextReader::Open("\\Gfx\\cursor.dat"); });
  bool reading = open;
  for (long i = 0; i <= 8; ++i) {
    // In this table Sheet and Flag hold the hot spot, which MouseRender subtracts from the mouse
    // position. The nine shapes stand in one column, 24 rows each.
    SpriteRect r = Cursors(i);
    r.Left = 0;
    r.Top = 24 * static_cast<int32_t>(i);
    r.Right = 16;
    r.Bottom = 24 * static_cast<int32_t>(i) + 24;
    Cursors(i) = r;
    if (reading) {
      // Both numbers are read before either is stored, so a failed pair changes nothing. After the
      // first failure the later shapes still get their rectangles but keep their old hot spots.
      reading = g.Step([&] {
        int16_t hx = in.ReadI16();
        int16_t hy = in.ReadI16();
        Cursors(i).Sheet = hx;
        Cursors(i).Flag = hy;
      });
    }
  }
}

void ReadWindowRects() { ReadRects("GFXLoad", "\\Gfx\\win.dat", WinRects); }
void ReadExtraRects() { ReadRects("GFXLoad", "\\Gfx\\extras.dat", ExtraRects); }

void GFXLoad() {
  Guard g("GFXLoad");
  CreateSheets(g, Sheets());
  SetKeys(g);
  g.Step([] { BuildCellTables(); });
  g.Step([] { BuildBattleFrames(); });
  g.Step([] { BuildStatusIcons(); });
  ReadSolidity();
  ReadCursors();
  ReadWindowRects();
  ReadExtraRects();
}

void LoadSurfaces() {
  Guard g("LoadSurfaces");
  // Release in the order the display library wants them back.
  std::vector<SurfacePtr*> release;
  for (auto& s : TileSheet) release.push_back(&s);
  for (auto& s : CharSheet) release.push_back(&s);
  for (auto& s : BattleSheet) release.push_back(&s);
  release.insert(release.end(),
                 {&ObjSheet[0], &ObjSheet[1], &CursorSheet, &WindowSheet, &ExtrasSheet,
                  &BorderSheet, &StatSheet[0], &StatSheet[1], &StatSheet[2]});
  // Every old surface is released before the first new one is created. A picture that then fails
  // to load leaves its variable empty, and Need raises an error when something draws from it.
  for (SurfacePtr* s : release) s->reset();
  CreateSheets(g, Sheets());
  SetKeys(g);
}

}  // namespace kel
