// The journal screen's left side: the world map picture, the party's place
// on it, the entry's marker, the portals the party has found; and the
// button panel on the right.
#include <algorithm>

#include "base/errors.h"
#include "base/rounding.h"
#include "display/drawing.h"
#include "platform/files/paths.h"
#include "state/globals.h"
#include "world/journal.h"

namespace kel {

namespace {

using platform::kBltNoColorKey;
using platform::kBltSrcColorKey;
using platform::kBltWait;
using platform::Rect;

// Portals: a point on the map picture drawn while its flag has the value.
struct Portal {
  int16_t flag;
  int16_t value;
  int32_t x, y;
};

// In drawing order; row 57 holds the first point of its pair, whose second
// point is drawn with the lines.
constexpr Portal kPortals[] = {
    {250, 1, 246, 664}, {251, 1, 794, 791}, {252, 1, 60, 835},  {253, 1, 161, 750},
    {254, 1, 343, 392}, {255, 1, 56, 134},  {256, 1, 214, 168}, {257, 1, 632, 520},
    {258, 1, 280, 464}, {259, 1, 557, 444}, {57, 2, 848, 502},  {262, 1, 758, 350},
    {263, 1, 698, 828}, {264, 1, 614, 566}, {265, 1, 458, 904}, {266, 1, 610, 566},
    {267, 1, 871, 402}, {268, 1, 606, 562}, {269, 1, 214, 590}, {270, 1, 612, 558},
    {271, 1, 740, 875}, {272, 1, 617, 562}, {273, 1, 613, 224},
};
constexpr int16_t kSecondFlag57Value = 2;
constexpr int32_t kFlag57FarX = 330, kFlag57FarY = 789;

const Portal& PortalOf(int16_t flag) {
  for (const Portal& p : kPortals) {
    if (p.flag == flag) return p;
  }
  Raise(ErrorCode::OutOfRange, "portal flag");
}

// The pairs joined by a line when both flags are 1, before and after the
// pair of flag 57.
constexpr int16_t kPairsBefore57[][2] = {
    {250, 251}, {252, 253}, {254, 255}, {256, 257}, {258, 259}};
constexpr int16_t kPairsAfter57[][2] = {{262, 263}, {264, 265}, {266, 267},
                                        {268, 269}, {270, 271}, {272, 273}};

// A tile of the first tile sheet at (x, y) on the back buffer, colour 0
// transparent; a place off the screen is refused and draws nothing.
void PutTile(int16_t n, int32_t x, int32_t y) {
  const SpriteRect& r = Tiles(n);
  Need(BackBuffer)
      .BltFast(x, y, Need(TileSheet[0]), Rect{r.Left, r.Top, r.Right, r.Bottom},
               kBltSrcColorKey | kBltWait);
}

// One axis of the view: the picture span shown and where it is drawn, so
// that the picture point c lands on screen 208 and the view stops at the
// picture's edges. A span that misses the picture comes out empty or
// inverted, and its copy is refused.
void ViewAxis(int32_t c, int32_t& lo, int32_t& hi, int32_t& at) {
  if (c >= 208) {
    lo = c - 208;
    hi = std::min(lo + 480, 1024);
    at = 0;
  } else {
    lo = 0;
    hi = c + 272;
    at = 208 - c;
  }
}

}  // namespace

void KelJournal::LoadMap() {
  if (!DD) Raise(ErrorCode::ObjectNotSet, "no display");
  MapSurface =
      DD->CreateSurfaceFromFile(platform::PathForRead("\\gfx\\map.bmp"), 1024, 1024, "MapSurface");
  if (MapNo >= 400) {
    Indoors = -1;
    PartyMapX = 208;
    PartyMapY = 208;
  } else {
    Indoors = 0;
    PartyMapX = RoundTo16(PlayerX / 64.0 + (MapNo % 20) * 48);
    PartyMapY = RoundTo16(PlayerY / 64.0 + (MapNo / 20) * 48);
  }
}

void KelJournal::DrawMap() {
  const int32_t cx = int32_t{PartyMapX} + ScrollX;
  const int32_t cy = int32_t{PartyMapY} + ScrollY;
  int32_t atX = 0, atY = 0;
  ViewAxis(cx, MapRect.Left, MapRect.Right, atX);
  ViewAxis(cy, MapRect.Top, MapRect.Bottom, atY);
  const JournalRecord& e = Entries(CurrentEntry);
  MarkerX = e.Marker.X - cx + 223;
  MarkerY = e.Marker.Y - cy + 225;
  platform::Surface& back = Need(BackBuffer);
  back.BltFast(atX, atY, Need(MapSurface), MapRect, kBltNoColorKey | kBltWait);
  if (ShowPortals != 0) BlitPortals();
  if (Indoors == 0) PutTile(20, 225 - ScrollX, 225 - ScrollY);
  if (e.Marker.X > 0 && e.Marker.Y > 0) PutTile(26, MarkerX, MarkerY);

  back.BltColorFill(Rect{480, 0, 640, 480}, 0);
  PutTile(24, 480, 412);  // the map pad
  PutTile(22, 500, 392);
  PutTile(23, 500, 432);
  PutTile(25, 520, 412);
  PutTile(46, 500, 412);
  PutTile(44, 576, 432);  // leave
  PutTile(45, 596, 432);
  back.BltFast(480, 10, Need(TextSurface), TextRect, kBltNoColorKey | kBltWait);
  PutTile(22, 510, 330);  // text up, down, centre on the party, on the marker
  PutTile(23, 530, 330);
  PutTile(40, 550, 330);
  PutTile(41, 570, 330);
  PutTile(42, 510, 350);  // first, previous, next, last entry
  PutTile(24, 530, 350);
  PutTile(25, 550, 350);
  PutTile(43, 570, 350);
  PutTile(27, 510, 370);  // the left tab
  PutTile(28, 530, 370);
  PutTile(29, 550, 370);  // the right tab
  PutTile(30, 570, 370);
}

void KelJournal::BlitPortals() {
  platform::Surface& back = Need(BackBuffer);
  const int32_t dx = 239 - PartyMapX - ScrollX;
  const int32_t dy = 240 - PartyMapY - ScrollY;
  for (const Portal& p : kPortals) {
    if (Flags(p.flag) == p.value) back.DrawCircle(p.x + dx, p.y + dy, 2);
  }
  auto lines = [&](const auto& pairs) {
    for (const auto& pair : pairs) {
      if (Flags(pair[0]) != 1 || Flags(pair[1]) != 1) continue;
      const Portal& a = PortalOf(pair[0]);
      const Portal& b = PortalOf(pair[1]);
      back.DrawLine(a.x + dx, a.y + dy, b.x + dx, b.y + dy);
    }
  };
  lines(kPairsBefore57);
  if (Flags(57) == kSecondFlag57Value) {
    const Portal& a = PortalOf(57);
    back.DrawCircle(kFlag57FarX + dx, kFlag57FarY + dy, 2);
    back.DrawLine(a.x + dx, a.y + dy, kFlag57FarX + dx, kFlag57FarY + dy);
  }
  lines(kPairsAfter57);
}

}  // namespace kel
