// The tile-layer renderer of the world view.
#include "world/world_view.h"

#include "base/checked.h"
#include "base/rounding.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "platform/backend.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/actors.h"
#include "world/map_state.h"
#include "world/view_state.h"

namespace kel {

namespace {

// The guarded reading of one cell, for a cell the direct reading below
// cannot take: off the map (a camera beyond its limits), a map entry beyond
// the tile list or a tile number beyond the table skips that one tile with
// a log line.
[[gnu::noinline]] void GuardedCell(Guard& g, int16_t layer, int32_t mx, int32_t my, int32_t x,
                                   int32_t y, std::vector<TileDraw>& out) {
  g.Step([&] {
    int32_t t = MapTileList(MapTiles(mx, my, layer));
    if (t == 0) return;
    if (t > 2000) t += AnimFrame;
    if (!Tiles.InRange(t)) Raise(ErrorCode::OutOfRange, "tile number");
    out.push_back(TileDraw{layer, x, y, static_cast<int16_t>(t)});
  });
}

// The tile copies of one layer, appended to `out`.
void LayerDraws(Guard& g, int16_t layer, std::vector<TileDraw>& out) {
  const int32_t y0 = ViewTop - ViewShiftY - 32;
  const int32_t x0 = ViewLeft - ViewShiftX - 32;
  const int32_t cols = ViewCols + 2;
  const int32_t rows = ViewRows + 2;
  const int32_t tileX = ViewTileX;
  const int32_t tileY = ViewTileY;
  const int16_t anim = AnimFrame;
  const int16_t* cells = MapTiles.raw().data() + static_cast<size_t>(kMapSize) * kMapSize * layer;
  const int16_t* list = MapTileList.raw().data();
  const bool colsOnMap = tileX >= 0 && tileX + cols <= kMapSize;
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t my = tileY + r;
    const int32_t y = y0 + 32 * r;
    const bool rowOnMap = my >= 0 && my < kMapSize;
    if (rowOnMap && colsOnMap && list[0] == 0) {
      // A row of empty cells (most rows of the upper layers) costs one look.
      const int16_t* row = cells + my * kMapSize + tileX;
      int16_t any = 0;
      for (int32_t c = 0; c < cols; ++c) any = static_cast<int16_t>(any | row[c]);
      if (any == 0) continue;
    }
    for (int32_t c = 0; c < cols; ++c) {
      const int32_t mx = tileX + c;
      const int32_t x = x0 + 32 * c;
      if (rowOnMap && mx >= 0 && mx < kMapSize) {
        const int16_t v = cells[my * kMapSize + mx];
        if (MapTileList.InRange(v)) {
          int32_t t = list[v];
          if (t == 0) continue;
          if (t > 2000) t += anim;
          if (Tiles.InRange(t)) {
            out.push_back(TileDraw{layer, x, y, static_cast<int16_t>(t)});
            continue;
          }
        }
      }
      GuardedCell(g, layer, mx, my, x, y, out);
    }
  }
}

void DrawTile(const TileDraw& d) {
  const SpriteRect& s = Tiles(d.tile);
  if (s.Sheet < 1 || s.Sheet > 8) return;  // not on a tile sheet: nothing drawn
  platform::Surface& sheet = Need(TileSheet[static_cast<size_t>(s.Sheet - 1)]);
  int32_t st = Need(BackBuffer)
                   .BltFast(d.x, d.y, sheet, Rect{s.Left, s.Top, s.Right, s.Bottom},
                            platform::kBltSrcColorKey | platform::kBltWait);
  if (st != platform::kOk) Raise(static_cast<ErrorCode>(st));
}

// The copies of one layer. A copy that cannot be made (a sheet or the back
// buffer missing, a refused or lost copy, which draw nothing) is made again
// in a guarded step, which logs its failure.
void DrawLayer(Guard& g, const std::vector<TileDraw>& draws) {
  platform::Surface* back = BackBuffer.get();
  for (const TileDraw& d : draws) {
    const SpriteRect& s = Tiles(d.tile);
    if (s.Sheet < 1 || s.Sheet > 8) continue;  // not on a tile sheet: nothing drawn
    const platform::Surface* sheet = TileSheet[static_cast<size_t>(s.Sheet - 1)].get();
    if (back && sheet &&
        back->BltFast(d.x, d.y, *sheet, Rect{s.Left, s.Top, s.Right, s.Bottom},
                      platform::kBltSrcColorKey | platform::kBltWait) == platform::kOk) {
      continue;
    }
    g.Step([&] { DrawTile(d); });
  }
}

void SetViewCell(int16_t X, int16_t Y) {
  ViewTileX = RoundTo16(X / 32.0);
  ViewTileY = RoundTo16(Y / 32.0);
  ViewShiftX = Sub16(X, Mul16(32, ViewTileX));
  ViewShiftY = Sub16(Y, Mul16(32, ViewTileY));
}

}  // namespace

std::vector<TileDraw> WorldDrawList(int16_t X, int16_t Y) {
  Guard g("WorldRender");
  std::vector<TileDraw> out;
  if (!g.Step([&] { SetViewCell(X, Y); })) return out;
  out.reserve(static_cast<size_t>((ViewRows + 2) * (ViewCols + 2) * (TopLayer + 1)));
  for (int16_t layer = 0; layer <= TopLayer && layer < kMapLayers; ++layer)
    LayerDraws(g, layer, out);
  return out;
}

void WorldRender(int16_t X, int16_t Y, int16_t DrawObjects) {
  Guard g("WorldRender");
  if (!g.Step([&] { SetViewCell(X, Y); })) return;
  std::vector<TileDraw> draws;
  draws.reserve(static_cast<size_t>((ViewRows + 2) * (ViewCols + 2)));
  for (int16_t layer = 0; layer <= TopLayer && layer < kMapLayers; ++layer) {
    draws.clear();
    LayerDraws(g, layer, draws);
    DrawLayer(g, draws);
    // The actors stand on layers 0 and 1, under layers 2 and 3.
    if (DrawObjects != 0 && layer == 1) g.Step([] { ObjectRender(); });
  }
}

}  // namespace kel
