// One frame of the exploration loop and its debug overlay.
#include "game/render_in.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "base/checked.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "game/loop_state.h"
#include "game/main_logic.h"
#include "platform/backend.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/world_view.h"

namespace kel {

std::string OverlayKB(int64_t bytes) {
  double kb = static_cast<double>(bytes) / 1024.0;
  // The value is only negated, not wrapped round: 3221225472 bytes is 3145728 KB and prints as
  // "-3145728", while 1536 bytes prints as "1.5".
  if (bytes > std::numeric_limits<int32_t>::max()) kb = -kb;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", kb);
  return buf;
}

std::vector<OverlayLine> DebugOverlayLines() {
  Guard g("RenderIn");
  std::vector<OverlayLine> lines;
  g.Step([&] { lines.push_back({100, 100, "FPS: " + std::to_string(FPS)}); });
  g.Step([&] {
    // With PlayerX 1920 this gives 1920 / 32 + 2 = 62. The floor rounds down below zero too, where
    // a plain integer division would round towards zero.
    int tileX = static_cast<int>(std::floor(PlayerX / 32.0)) + 2;
    int tileY = static_cast<int>(std::floor(PlayerY / 32.0)) + 2;
    lines.push_back({100, 88,
                     "Map: " + std::to_string(MapNo + 1) + " X: " + std::to_string(tileX) +
                         " Y: " + std::to_string(tileY)});
  });
  g.Step([&] {
    QueryMemory();
    lines.push_back(
        {100, 112, "Mem: " + OverlayKB(AvailMemory()) + "/" + OverlayKB(TotalMemory()) + " KB"});
  });
  return lines;
}

void RenderIn() {
  Guard g("RenderIn");
  // The drawing branch resets FrameTick to 0 and the last step raises it to 1, so at GameSpeed 2
  // one pass is skipped between two frames, and at 1 each pass draws.
  if (FrameTick >= GameSpeed) {
    g.Step([] { ClearScreen(); });
    g.Step([] { WorldRender(CamX, CamY, -1); });
    g.Step([] { MouseLogic(); });
    g.Step([] {
      int64_t now = platform::TickCount();
      if (now >= LastFPSTick + 1000) {
        LastFPSTick = now;
        FPS = FrameCount;
        // The frame being drawn now belongs to the new second, so the count restarts at 1 and FPS
        // leaves this frame out.
        FrameCount = 1;
      } else {
        FrameCount = Add16(FrameCount, 1);
      }
    });
    if (ShowDebug != 0) {
      for (const OverlayLine& l : DebugOverlayLines()) {
        g.Step([&] { Need(BackBuffer).DrawText(l.x, l.y, l.text); });
      }
    }
    g.Step([] {
      // KeyCursorOn was set by the MainLogic of an earlier pass; while the arrow keys steer, no
      // cursor picture is drawn.
      if (KeyCursorOn == 0) MouseRender();
    });
    g.Step([] { RotatePalette(); });
    // The frame around the view covers whatever was drawn outside it.
    g.Step([] {
      platform::Surface& border = Need(BorderSheet);
      int32_t st = Need(BackBuffer)
                       .BltFast(0, 0, border, border.Bounds(),
                                platform::kBltSrcColorKey | platform::kBltWait);
      if (st != platform::kOk) Raise(static_cast<ErrorCode>(st));
    });
    g.Step([] { Flip(); });
    FrameTick = 0;
  }
  g.Step([] { FrameTick = Add16(FrameTick, 1); });
}

}  // namespace kel
