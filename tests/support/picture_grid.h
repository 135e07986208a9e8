// The picture tables' 32-pixel grid as the game builds it at start-up:
// cell n = (sheet - 1) * 300 + row * 20 + column in Tiles, CharFrames and
// ObjFrames; tile flags from a list of blocking tiles.
#pragma once

#include <initializer_list>

#include "state/globals.h"

namespace kel::test {

inline void FillPictureGrid() {
  Tiles.Fill(SpriteRect{});
  CharFrames.Fill(SpriteRect{});
  ObjFrames.Fill(SpriteRect{});
  int n = 0;
  for (int sheet = 1; sheet <= 8; ++sheet)
    for (int row = 0; row <= 14; ++row)
      for (int col = 0; col <= 19; ++col, ++n) {
        SpriteRect r{32 * col, 32 * row, 32 * col + 32, 32 * row + 32, static_cast<int16_t>(sheet),
                     0};
        Tiles(n) = r;
        if (n < 1184) CharFrames(n) = r;
        if (n < 600) ObjFrames(n) = r;
      }
}

inline void SetBlocking(std::initializer_list<int> tiles) {
  for (int t : tiles) Tiles(t).Flag = -1;
}

}  // namespace kel::test
