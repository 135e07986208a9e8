// The picture surfaces and the eight sprite-rectangle tables.
#pragma once

namespace kel {

// Creates every picture surface from its file under \Gfx\, sets the colour
// keys and builds all eight tables (reading \kaboom.oof, \Gfx\cursor.dat,
// \Gfx\win.dat and \Gfx\extras.dat). Each step is guarded: a missing
// picture leaves its surface unset, a missing table file its entries.
void GFXLoad();
// Loads the same pictures again after the display came back; the tables
// are left alone.
void LoadSurfaces();

// The table builders GFXLoad runs, in its order.
void BuildCellTables();    // Tiles, CharFrames, ObjFrames: the 32-pixel grid
void BuildBattleFrames();  // the 96-pixel grid, three 96 x 64 cells
void BuildStatusIcons();   // the 16-pixel icons on the first tile sheet
void ReadSolidity();       // Tiles(t).Flag from \kaboom.oof
void ReadCursors();        // Cursors 0..8 and their hot spots
void ReadWindowRects();    // WinRects from \Gfx\win.dat
void ReadExtraRects();     // ExtraRects from \Gfx\extras.dat

}  // namespace kel
