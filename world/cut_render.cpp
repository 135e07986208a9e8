// One frame of a cut scene, and the message box drawn over a running scene.
#include "world/cut_render.h"

#include <string>

#include "display/devices.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "music/kel_music.h"
#include "platform/backend.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/actors.h"
#include "world/cutscene_state.h"
#include "world/map_state.h"
#include "world/scene_song.h"
#include "world/view_state.h"
#include "world/world_view.h"

namespace kel {

namespace {

// The visibility test of objects: the corner between 32 pixels outside the
// view's left / top edge and the view's last column / row.
bool InView(int32_t x, int32_t y) {
  return CamX - 33 < x && x < CamX + ViewCols * 32 && CamY - 33 < y && y < CamY + ViewRows * 32;
}

void DrawActor(const CutActor& a) {
  const int32_t frame = static_cast<int32_t>(a.Sprite) + a.Facing + a.Frame - 1;
  const SpriteRect& pic = CharFrames(frame);
  if (pic.Sheet < 1 || pic.Sheet > 4) return;  // not on a character sheet: nothing drawn
  const platform::Surface& sheet = Need(CharSheet[static_cast<size_t>(pic.Sheet - 1)]);
  int32_t st = Need(BackBuffer)
                   .BltFast(a.X - CamX + ViewLeft, a.Y - CamY + ViewTop, sheet,
                            Rect{pic.Left, pic.Top, pic.Right, pic.Bottom},
                            platform::kBltSrcColorKey | platform::kBltWait);
  if (st != platform::kOk) Raise(static_cast<ErrorCode>(st));
}

}  // namespace

void CutRender(const CutActors& Actors, bool DoFlip) {
  Guard g("CutRender");
  // The frame's start on the 64-bit clock, so the wait below ends however
  // long the game has run.
  int64_t start = 0;
  g.Step([&] { start = platform::CurrentBackend().NowMs(); });
  g.Step([] { KeepSceneSong(); });
  g.Step([] {
    const int64_t now = platform::TickCount();
    if (now >= LastAnimTick + 100) {
      AnimFrame = static_cast<int16_t>(AnimFrame + 1 >= 4 ? 0 : AnimFrame + 1);
      LastAnimTick = now;
    }
  });
  g.Step([] { CameraLogic(); });
  g.Step([] { ClearScreen(); });
  g.Step([] { WorldRender(CamX, CamY, 0); });
  // Objects lie over every tile layer in a scene, roofs included.
  for (int32_t k = 0; k <= OBJMax; ++k) {
    g.Step([&] {
      const MapObject& o = Objects(k);
      if (o.Active == 1) OBJPut(o);
    });
  }
  for (const CutActor& a : Actors) {
    if (a.Sprite <= 0 || !InView(a.X, a.Y)) continue;
    g.Step([&] { DrawActor(a); });
  }
  g.Step([] { RotatePalette(); });
  g.Step([] {
    platform::Surface& border = Need(BorderSheet);
    int32_t st =
        Need(BackBuffer)
            .BltFast(0, 0, border, border.Bounds(), platform::kBltSrcColorKey | platform::kBltWait);
    if (st != platform::kOk) Raise(static_cast<ErrorCode>(st));
  });
  if (!DoFlip) return;
  g.Step([] { Flip(); });
  // The frame stays on screen for at least 20 ms from its start; the window
  // system gets its time here.
  g.Step([&] {
    while (platform::CurrentBackend().NowMs() < start + 20) YieldToSystem();
  });
}

void DisplayTextCS(std::string_view Text, const CutActors& Actors) {
  Guard g("DisplayTextCS");
  g.Step([&] { DisplayText(Text, [&] { CutRender(Actors, false); }); });
}

}  // namespace kel
