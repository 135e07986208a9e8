// The world's picture sheets and tables for tests that run before the
// game's own picture loader: the tile, character and object sheets from
// the program folder's \Gfx\ (a blank sheet where a file is missing), the
// 32-pixel grid tables and the tile flags of \kaboom.oof.
#pragma once

#include <string>

#include "engine/textfields.h"
#include "picture_grid.h"
#include "platform/paths.h"
#include "state/globals.h"

namespace kel::test {

inline SurfacePtr DemoSheet(const std::string& file) {
  const std::string rel = "\\Gfx\\" + file;
  SurfacePtr s = platform::FileExists(rel) ? DD->CreateSurfaceFromFile(platform::PathForRead(rel), 640, 480, file)
                                           : DD->CreateSurface(640, 480, file);
  s->SetColorKey(true);
  return s;
}

inline void LoadDemoPictures() {
  for (int i = 0; i < 8; ++i) TileSheet[i] = DemoSheet(std::to_string(i + 1) + ".bmp");
  for (int i = 0; i < 4; ++i) CharSheet[i] = DemoSheet("char" + std::to_string(i + 1) + ".bmp");
  for (int i = 0; i < 2; ++i) ObjSheet[i] = DemoSheet("obj" + std::to_string(i + 1) + ".bmp");
  FillPictureGrid();
  if (!platform::FileExists("\\kaboom.oof")) return;
  std::string text = ReadWholeFile("\\kaboom.oof");
  int t = 0;
  size_t i = 0;
  while (t < 3000 && i <= text.size()) {
    size_t j = text.find_first_of(",\r\n", i);
    if (j == std::string::npos) j = text.size();
    if (j > i) {
      if (LeadingNumber(text.substr(i, j - i)) == 1) Tiles(t).Flag = -1;
      ++t;
    }
    i = j + 1;
  }
}

}  // namespace kel::test
