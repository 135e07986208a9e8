// Small helpers shared by the screens that draw through the display layer.
#pragma once

#include <cstdint>

#include "base/errors.h"
#include "display/devices.h"
#include "platform/surface.h"
#include "state/engine_state.h"
#include "state/gfx_state.h"

namespace kel {

// The surface behind a shared variable; an unset one is a failure of the
// step that uses it (as a copy from a picture that never loaded).
inline platform::Surface& Need(const platform::SurfacePtr& s) {
  if (!s) Raise(ErrorCode::ObjectNotSet);
  return *s;
}

// Sets the back buffer's text colour to the colour of palette entry n.
inline void SetTextColour(uint8_t n) { Need(BackBuffer).SetForeColor(platform::RGBOf(Pal[n])); }

// Copies window piece `piece` of the window sheet, opaque, to (x, y) on the
// back buffer. A piece reaching outside the screen is refused and not drawn.
inline void DrawWindowPiece(int16_t piece, int32_t x, int32_t y) {
  const SpriteRect& r = WinRects(piece);
  Need(BackBuffer)
      .BltFast(x, y, Need(WindowSheet), platform::Rect{r.Left, r.Top, r.Right, r.Bottom},
               platform::kBltNoColorKey | platform::kBltWait);
}

// The frozen screen behind a dialog: the visible screen kept in ScreenSave
// when the dialog opens, drawn back under it on every pass.
inline void KeepScreen() {
  Need(ScreenSave)
      .BltFast(0, 0, Need(Primary), platform::Rect{0, 0, 640, 480},
               platform::kBltNoColorKey | platform::kBltWait);
}
inline void DrawKeptScreen() {
  Need(BackBuffer)
      .BltFast(0, 0, Need(ScreenSave), platform::Rect{0, 0, 640, 480},
               platform::kBltNoColorKey | platform::kBltWait);
}

// Reads the mouse until no button is down.
inline void WaitMouseRelease() {
  do {
    MouseGet();
  } while (MouseButton != 0);
}

}  // namespace kel
