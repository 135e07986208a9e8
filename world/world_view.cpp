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

// The tile copies of one layer, appended to `out`.
void LayerDraws(Guard& g, int16_t layer, std::vector<TileDraw>& out) {
  const int32_t y0 = ViewTop - ViewShiftY - 32;
  const int32_t x0 = ViewLeft - ViewShiftX - 32;
  for (int r = 0; r <= ViewRows + 1; ++r) {
    for (int c = 0; c <= ViewCols + 1; ++c) {
      // Per tile: a cell outside the map (a camera beyond its limits) or a
      // tile number beyond the table skips that one tile.
      g.Step([&] {
        int32_t t = MapTileList(MapTiles(ViewTileX + c, ViewTileY + r, layer));
        if (t == 0) return;
        if (t > 2000) t += AnimFrame;
        if (!Tiles.InRange(t)) Raise(ErrorCode::OutOfRange, "tile number");
        out.push_back(TileDraw{layer, x0 + 32 * c, y0 + 32 * r, static_cast<int16_t>(t)});
      });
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
    for (const TileDraw& d : draws) g.Step([&] { DrawTile(d); });
    // The actors stand on layers 0 and 1, under layers 2 and 3.
    if (DrawObjects != 0 && layer == 1) g.Step([] { ObjectRender(); });
  }
}

}  // namespace kel
