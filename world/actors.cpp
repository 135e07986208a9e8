#include "world/actors.h"

#include <cmath>

#include "base/errors.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/actors_state.h"
#include "world/map_state.h"
#include "world/view_state.h"

namespace kel {

namespace {

// The keyed 32 x 32 copy of one picture to a screen position.
void Put(const platform::Surface& sheet, const SpriteRect& pic, int32_t sx, int32_t sy) {
  int32_t st = Need(BackBuffer)
                   .BltFast(sx, sy, sheet, Rect{pic.Left, pic.Top, pic.Right, pic.Bottom},
                            platform::kBltSrcColorKey | platform::kBltWait);
  if (st != platform::kOk) Raise(static_cast<ErrorCode>(st));
}

// The visibility test of objects and NPCs: the picture's corner between 32
// pixels outside the view's left / top edge and the view's last column / row.
bool CornerVisible(int32_t x, int32_t y) {
  // With CamX 320 and ViewCols 17, x passes from 288 to 863; at 288 the sprite ends just left of
  // the view.
  return CamX - 33 < x && x < CamX + ViewCols * 32 && CamY - 33 < y && y < CamY + ViewRows * 32;
}

}  // namespace

// The tests before a guard cannot fail: an actor out of sight costs no guard.
void OBJPut(const MapObject& Obj) {
  if (!CornerVisible(Obj.X, Obj.Y)) return;
  Guard g("OBJPut");
  const int32_t sx = Obj.X - CamX + ViewLeft;
  const int32_t sy = Obj.Y - CamY + ViewTop;
  g.Step([&] {
    const SpriteRect& pic = ObjFrames(Obj.Graphic);
    if (pic.Sheet < 1 || pic.Sheet > 2) return;
    Put(Need(ObjSheet[static_cast<size_t>(pic.Sheet - 1)]), pic, sx, sy);
  });
  // The outline goes round the cell whether a picture was drawn or not.
  if (ShowObjects != 0 && Obj.NoOutline == 0) {
    g.Step([&] {
      platform::Surface& bb = Need(BackBuffer);
      bb.SetForeColor(platform::RGBOf(Pal[88]));
      bb.DrawBox(sx - 1, sy - 1, sx + 33, sy + 33);
      bb.SetForeColor(platform::RGBOf(Pal[15]));
    });
  }
}

void PlayerPut(int16_t Frame, int16_t X, int16_t Y) {
  if (!(CamX <= X && X + 32 < CamX + ViewCols * 32 && CamY <= Y && Y + 32 < CamY + ViewRows * 32))
    return;
  Guard g("PlayerPut");
  g.Step(
      [&] { Put(Need(CharSheet[0]), CharFrames(Frame), X - CamX + ViewLeft, Y - CamY + ViewTop); });
}

void NPCPut(const NPC& Npc) {
  const int32_t gx = static_cast<int32_t>(std::floor((Npc.X + 16) / 32.0));
  const int32_t gy = static_cast<int32_t>(std::floor((Npc.Y + 16) / 32.0));
  if (gx < 1 || gx > 94 || gy < 1 || gy > 94) return;
  const int32_t frame = Npc.Base + Npc.Facing + Npc.Anim - 1;
  if (!CornerVisible(Npc.X, Npc.Y)) return;
  Guard g("NPCPut");
  g.Step([&] {
    const SpriteRect& pic = CharFrames(frame);
    if (pic.Sheet < 1 || pic.Sheet > 4) return;
    Put(Need(CharSheet[static_cast<size_t>(pic.Sheet - 1)]), pic, Npc.X - CamX + ViewLeft,
        Npc.Y - CamY + ViewTop);
  });
}

void ObjectRender() {
  Guard g("ObjectRender");
  for (int32_t k = 0; k <= OBJMax; ++k) {
    g.Step([&] {
      const MapObject& o = Objects(k);
      if (o.Active == 1) OBJPut(o);
    });
  }
  g.Step([] {
    if (MouseButton != 1) return;
    // WalkAnim + WalkSpeed / 3, back to 0 once above 15 (45 thirds).
    WalkAnim.Thirds += WalkSpeed;
    if (WalkAnim.Thirds > 45) WalkAnim.Thirds = 0;
  });
  g.Step([] {
    // Each character has sixteen frames, CurrentChar counting from 1: character 3 with step 2 and
    // facing 4 gives 38.
    const int32_t frame = (CurrentChar - 1) * 16 + WalkAnim.Step() + PlayerFacing;
    PlayerPut(static_cast<int16_t>(frame), PlayerX, PlayerY);
  });
  for (int32_t i = 0; i <= NPCMax; ++i) {
    g.Step([&] {
      NPC& n = NPCs(i);
      if (n.Active != 1) return;
      // Must precede NPCPut, which reads Anim; a standing NPC keeps its last one.
      if (n.StepLeft > 0) n.Anim = AnimFrame;
      NPCPut(n);
    });
  }
}

}  // namespace kel
