// Small helpers shared by the screens that draw through the display layer.
#pragma once

#include <cstdint>

#include "base/errors.h"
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

// Copies window piece n (WinRects, from WindowSheet, no colour key) to (x, y)
// on the back buffer.
inline void CopyWindowPiece(int16_t n, int32_t x, int32_t y) {
  const SpriteRect& r = WinRects(n);
  Need(BackBuffer).BltFast(x, y, Need(WindowSheet), platform::Rect{r.Left, r.Top, r.Right, r.Bottom},
                           platform::kBltNoColorKey | platform::kBltWait);
}

// Sets the back buffer's text colour to the colour of palette entry n.
inline void SetTextColour(uint8_t n) { Need(BackBuffer).SetForeColor(platform::RGBOf(Pal[n])); }

}  // namespace kel
