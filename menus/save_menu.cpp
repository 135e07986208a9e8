/*
 * Lets the player pick one of the ten save slots, drawing the picture, title and descriptions anew
 * on each pass. The descriptions are read once on entry, so the loop itself touches no files.
 * SlotUnderCursor turns the cursor position into a slot number, and SaveMenu returns it on a left
 * press.
 */
#include "menus/save_menu.h"

#include "display/devices.h"
#include "display/drawing.h"
#include "menus/slot_files.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "state/globals.h"

namespace kel {

using platform::kBltNoColorKey;
using platform::kBltWait;

int16_t SlotUnderCursor(int16_t x, int16_t y) {
  if (x < 150 || x > 170) return 0;
  for (int16_t i = 1; i <= kDescribedSlots; ++i) {
    // Slot 2 covers y 130 to 150, so y 135 gives 2, while y 125 lies between two buttons and gives
    // 0.
    int top = 100 + 30 * (i - 1);
    if (y >= top && y <= top + 20) return i;
  }
  return 0;
}

int16_t SaveMenu(int16_t mode) {
  Guard g("SaveMenu");
  g.Step([] {
    if (!DD) Raise(ErrorCode::ObjectNotSet, "no display");
    Background =
        DD->CreateSurfaceFromFile(platform::PathForRead("\\Gfx\\ls.bmp"), 640, 480, "Background");
  });
  SlotDescriptions descriptions;
  // Descriptions that cannot be read stay empty strings.
  g.Step([&] { ReadDescriptions(descriptions); });
  const int16_t title = mode == 1 ? 4 : 3;
  for (;;) {
    g.Step([] {
      Need(BackBuffer)
          .BltFast(0, 0, Need(Background), Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait);
    });
    g.Step([&] {
      const SpriteRect& r = ExtraRects(title);
      Need(BackBuffer)
          .BltFast(212, 0, Need(ExtrasSheet), Rect{r.Left, r.Top, r.Right, r.Bottom}, kBltWait);
    });
    g.Step([&] {
      // Entry i belongs to slot i + 1; its text starts 5 below the top of that button.
      for (int i = 0; i < kDescribedSlots; ++i)
        Need(BackBuffer).DrawText(180, 105 + 30 * i, descriptions[static_cast<size_t>(i)]);
      Need(BackBuffer).DrawText(180, 425, "Right-click to go back.");
    });
    // The slot under the cursor before this pass's mouse read: the one the
    // player saw lit when pressing.
    const int16_t slot = SlotUnderCursor(MouseX, MouseY);
    g.Step([] { MouseGet(); });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    if (MouseButton == 2) return 0;
    // A left press off the buttons is ignored, as callers take a returned 0 for going back.
    if (MouseButton == 1 && slot != 0) return slot;
  }
}

}  // namespace kel
