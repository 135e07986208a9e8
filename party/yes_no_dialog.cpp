/*
 * Draws the dialog over the kept screen, frame after frame, until a left press lands on one of its
 * two buttons.
 */
#include "party/yes_no_dialog.h"

#include "display/devices.h"
#include "display/drawing.h"
#include "state/globals.h"

namespace kel {

int16_t YesNoDialog(Guard& g, const std::function<void()>& drawTexts) {
  for (;;) {
    g.Step([] { DrawKeptScreen(); });
    g.Step([] { DrawWindowPiece(1, 150, 150); });
    g.Step([] { DrawWindowPiece(3, 150, 290); });
    g.Step([&] { drawTexts(); });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    // A press elsewhere, even in the gap at x 318 to 320, just leads to another frame.
    if (MouseButton != 1 || MouseY < 303 || MouseY > 327) continue;
    if (MouseX >= 257 && MouseX <= 317) return 1;
    if (MouseX >= 321 && MouseX <= 382) return 0;
  }
}

}  // namespace kel
