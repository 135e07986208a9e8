// Palette cycling: water, fire and the other animated colours move by
// rotating four ranges of the palette every 100 ms.
#include "display/palette_cycle.h"

#include "display/display_state.h"
#include "platform/backend.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

void RotatePalette() {
  Guard g("RotatePalette");
  bool due = false;
  g.Step([&] {
    int64_t now = platform::TickCount();
    due = now >= LastPalTick + 100;
    if (due) LastPalTick = now;
  });
  if (!due) return;
  g.Step([] { RotateRanges(Pal); });
  // The new palette goes to the display, which shows it on the screen and
  // on every surface drawn through it (the collision surfaces included).
  g.Step([] {
    if (!DD) Raise(ErrorCode::ObjectNotSet, "display");
    DD->SetPalette(Pal);
  });
}

}  // namespace kel
