#include "world/collide.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "base/checked.h"
#include "base/errors.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "platform/files/textfields.h"
#include "platform/random.h"
#include "state/globals.h"
#include "world/map_state.h"
#include "world/view_state.h"

namespace kel {

namespace {

int32_t FloorDiv32(int32_t v) { return v >= 0 ? v / 32 : -((-v + 31) / 32); }

bool Overlaps(const Rect& a, const Rect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// One keyed copy onto the work surface. A copy that would leave the work
// surface is refused by the display library; near the map's west and north
// edges the camera stops at 0 and the cells of column and row 0 lie partly
// left of or above the surface. Such a copy cannot reach the sample, so it
// is left out instead of failing the whole test; a refused copy that would
// have reached the sample still fails it.
void CopyToWork(platform::Surface& work, int32_t x, int32_t y, const platform::Surface& sheet,
                const SpriteRect& r, const Rect& sample) {
  const Rect dst{x, y, x + (r.Right - r.Left), y + (r.Bottom - r.Top)};
  const bool inside =
      dst.Left >= 0 && dst.Top >= 0 && dst.Right <= work.Width() && dst.Bottom <= work.Height();
  if (!inside && !Overlaps(dst, sample)) return;
  int32_t st = work.BltFast(x, y, sheet, Rect{r.Left, r.Top, r.Right, r.Bottom},
                            platform::kBltSrcColorKey | platform::kBltWait);
  if (st != platform::kOk) Raise(static_cast<ErrorCode>(st), "collision copy");
}

bool CollideOrThrow(int16_t X, int16_t Y, int16_t FirstLayer, int16_t LastLayer, bool& locked) {
  platform::Surface& work = Need(CollideScreen);
  platform::Surface& sampleSurface = Need(CollideSample);
  const int32_t cx = FloorDiv32(X), cy = FloorDiv32(Y);
  // Where the sample is taken from on the work surface: the hitbox
  // X + 9 .. X + 22 by Y .. Y + 31, moved 32 up and to the left.
  const int32_t sampleX = X - CamX + ViewLeft - 23;
  const int32_t sampleY = Y - CamY + ViewTop - 32;
  const Rect sample{sampleX, sampleY, sampleX + 14, sampleY + 32};

  // Only the sample is read from the work surface: clearing just its
  // rectangle (the fill is clipped to the surface) gives the same answer as
  // clearing all 640 x 480 for a fraction of the cost.
  int32_t st = work.BltColorFill(sample, 0);
  if (st != platform::kOk) Raise(static_cast<ErrorCode>(st), "collision clear");

  for (int32_t r = cy - 1; r <= cy + 1; ++r) {
    for (int32_t c = cx - 1; c <= cx + 1; ++c) {
      for (int32_t L = FirstLayer; L <= LastLayer; ++L) {
        if (c + 1 < 0 || c + 1 >= kMapSize || r + 1 < 0 || r + 1 >= kMapSize) continue;
        int32_t t = MapTileList(MapTiles(c + 1, r + 1, L));
        // The blocking flag belongs to the tile's own number; the animation
        // frame only chooses the picture.
        const bool blocks = Tiles(t).Flag != 0;
        if (!(blocks || L == 3) || t == 0) continue;
        if (t > 2000) t += AnimFrame;
        const SpriteRect& pic = Tiles(t);
        if (pic.Sheet < 1 || pic.Sheet > 8) continue;
        const platform::Surface& sheet = Need(TileSheet[static_cast<size_t>(pic.Sheet - 1)]);
        CopyToWork(work, c * 32 - CamX + ViewLeft - 32, r * 32 - CamY + ViewTop - 32, sheet, pic,
                   sample);
      }
    }
  }

  for (int32_t k = 0; k <= OBJMax; ++k) {
    const MapObject& o = Objects(k);
    if (o.Active != 1 || o.Solid != 1) continue;
    if (std::abs(X - o.X) >= 64 || std::abs(Y - o.Y) >= 64) continue;
    const SpriteRect& pic = ObjFrames(o.Graphic);
    if (pic.Sheet < 1 || pic.Sheet > 2) continue;
    const platform::Surface& sheet = Need(ObjSheet[static_cast<size_t>(pic.Sheet - 1)]);
    CopyToWork(work, o.X - CamX + ViewLeft - 32, o.Y - CamY + ViewTop - 32, sheet, pic, sample);
  }

  // The whole 14 x 32 sample: its border reaches column 13 and row 31.
  st = sampleSurface.BltColorFill(CollideRect, 0);
  if (st != platform::kOk) Raise(static_cast<ErrorCode>(st), "sample clear");
  st = sampleSurface.BltFast(0, 0, work, sample, platform::kBltNoColorKey | platform::kBltWait);
  if (st != platform::kOk) Raise(static_cast<ErrorCode>(st), "sample copy");
  const uint8_t* px = sampleSurface.Lock();
  locked = true;
  const int32_t w = sampleSurface.Width();
  auto at = [&](int32_t x, int32_t y) { return px[static_cast<size_t>(y) * w + x]; };
  bool hit = false;
  for (int32_t x = 0; x <= 13 && !hit; ++x) hit = at(x, 0) != 0 || at(x, 31) != 0;
  for (int32_t y = 0; y <= 31 && !hit; ++y) hit = at(0, y) != 0 || at(13, y) != 0;
  sampleSurface.Unlock();
  locked = false;
  return hit;
}

// The collision note: the failure's code and message, rewritten each time.
void NoteCollideFailure(ErrorCode code) {
  try {
    WriteFileAtomically(
        "\\collide.txt",
        std::to_string(static_cast<int32_t>(code)) + "\r\n" + ErrorMessage(code) + "\r\n",
        platform::Durability::Plain);
  } catch (...) {
    // The note is only a note: failing to write it changes nothing.
  }
}

// Whether an NPC may step into map cell (x, y): inside the grid and no
// blocking tile on layers 1 and 2.
bool CellFree(int32_t x, int32_t y) {
  if (x < 0 || x >= kMapSize || y < 0 || y >= kMapSize) return false;
  for (int L = 1; L <= 2; ++L) {
    if (Tiles(MapTileList(MapTiles(x, y, L))).Flag != 0) return false;
  }
  return true;
}

void WanderTick(NPC& n) {
  if (n.StepLeft != 0) {
    n.StepLeft = Sub16(n.StepLeft, 1);
    n.X = Add16(n.X, n.StepX);
    n.Y = Add16(n.Y, n.StepY);
    return;
  }
  if (RollInt(100) >= 2) return;
  const int d = RollInt(4);
  const int32_t gx = n.X / 32, gy = n.Y / 32;  // truncating toward zero
  struct Way {
    bool edge;
    int32_t cellX, cellY;
    int16_t stepX, stepY, facing;
  };
  const Way ways[4] = {
      {n.Y == 0 || n.Y == n.MinY, gx + 1, gy, 0, -1, 8},
      {n.X == 3040 || n.X == n.MaxX, gx + 2, gy + 1, 1, 0, 4},
      {n.Y == 3040 || n.Y == n.MaxY, gx + 1, gy + 2, 0, 1, 0},
      {n.X == 0 || n.X == n.MinX, gx, gy + 1, -1, 0, 12},
  };
  const Way& w = ways[d];
  // A refused direction ends the tick: no other is tried.
  if (w.edge || !CellFree(w.cellX, w.cellY)) return;
  n.StepLeft = 32;
  n.StepX = w.stepX;
  n.StepY = w.stepY;
  n.Facing = w.facing;
}

bool BoxHolds(int32_t left, int32_t top, int16_t SX, int16_t SY) {
  return left <= SX && SX < left + 32 && top <= SY && SY < top + 32;
}

}  // namespace

int16_t Collide(int16_t X, int16_t Y, int16_t FirstLayer, int16_t LastLayer) {
  bool locked = false;
  ErrorCode code = ErrorCode::InvalidCall;
  try {
    return CollideOrThrow(X, Y, FirstLayer, LastLayer, locked) ? -1 : 0;
  } catch (const std::exception&) {
    // The code the guard would log; what is no std::exception (the end of
    // the program, the headless runaway) goes on up.
    code = static_cast<ErrorCode>(CurrentError().code);
  }
  if (locked && CollideSample) CollideSample->Unlock();
  NoteCollideFailure(code);
  return -1;
}

void NPCLogic() {
  Guard g("NPCLogic");
  for (int32_t i = 0; i <= NPCMax; ++i) {
    g.Step([&] {
      NPC& n = NPCs(i);
      if (n.Moves != 0 && n.Active == 1) WanderTick(n);
    });
  }
}

int16_t ReturnNPC(int16_t SX, int16_t SY) {
  Guard g("ReturnNPC");
  for (int32_t i = 0; i <= NPCMax; ++i) {
    bool hit = false;
    g.Step([&] {
      const NPC& n = NPCs(i);
      hit = n.Active == 1 && BoxHolds(n.X - CamX + ViewLeft, n.Y - CamY + ViewTop, SX, SY);
    });
    if (hit) return static_cast<int16_t>(i);
  }
  return -1;
}

int16_t ReturnObject(int16_t SX, int16_t SY) {
  Guard g("ReturnObject");
  for (int32_t k = 0; k <= OBJMax; ++k) {
    bool hit = false;
    g.Step([&] {
      const MapObject& o = Objects(k);
      hit = o.Active == 1 && BoxHolds(o.X - CamX + ViewLeft, o.Y - CamY + ViewTop, SX, SY) &&
            std::abs(o.X - PlayerX) < 64 && std::abs(o.Y - PlayerY) < 64;
    });
    if (hit) return static_cast<int16_t>(k);
  }
  return -1;
}

void ArrivalSlide() {
  if (Collide(PlayerX, PlayerY, 1, 2) == 0) return;
  int16_t* coord = nullptr;
  int16_t base = 0;
  if (ExitSide == 1 || ExitSide == 2) {
    coord = &PlayerY;
    base = LastGoodY;
  } else if (ExitSide == 3 || ExitSide == 4) {
    coord = &PlayerX;
    base = LastGoodX;
  } else {
    return;
  }
  Guard g("Main");
  for (int sign : {1, -1}) {
    *coord = base;
    for (int16_t k = 1; k <= 16; k = static_cast<int16_t>(k + 3)) {
      bool free = false;
      g.Step([&] {
        *coord = sign > 0 ? Add16(*coord, k) : Sub16(*coord, k);
        free = Collide(PlayerX, PlayerY, 1, 2) == 0;
      });
      if (free) return;
    }
  }
  *coord = base;
}

}  // namespace kel
