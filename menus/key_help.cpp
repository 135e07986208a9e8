// The keyboard-help page of the game menu.
#include <array>

#include "display/devices.h"
#include "display/drawing.h"
#include "menus/game_menu.h"
#include "menus/wait_release.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

using platform::kBltNoColorKey;
using platform::kBltWait;

namespace {

struct KeyLine {
  const char* key;
  const char* what;
};
// The hot keys of the exploration loop as the player is told them (F and B
// are not listed).
constexpr std::array<KeyLine, 16> kKeys = {{
    {"ESC", "Opens game menu"},
    {"TAB", "Highlight objects"},
    {"Cursors", "Keyboard movement"},
    {"C", "Cast healing spells"},
    {"D", "Toggles debugging tool"},
    {"G", "Takes G-shot"},
    {"J", "Opens journal and map"},
    {"L", "Opens spell list tool"},
    {"M", "Toggles music"},
    {"P", "Changes character"},
    {"Q", "Quits the game"},
    {"S", "Changes keyboard walking speed"},
    {"Z", "Opens stat screen"},
    {"+/-", "Changes scrolling speed"},
    {"F1", "Quick-save"},
    {"F5", "Quick-load"},
}};

}  // namespace

void KeyHelp() {
  Guard g("GameMenu");
  for (;;) {
    g.Step([] {
      Need(BackBuffer)
          .BltFast(0, 0, Need(ScreenSave), Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait);
    });
    // Our fills finish at once, so there is nothing to wait for before it;
    // a display taken away is waited out by the Flip below.
    g.Step([] { Need(BackBuffer).BltColorFill(Rect{140, 80, 500, 390}, 0); });
    g.Step([] {
      for (size_t k = 0; k < kKeys.size(); ++k) {
        const int32_t y = static_cast<int32_t>(100 + 15 * k);
        Need(BackBuffer).DrawText(160, y, kKeys[k].key);
        Need(BackBuffer).DrawText(240, y, kKeys[k].what);
      }
      Need(BackBuffer).DrawText(160, 355, "Click the mouse to close");
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton == 1 || MouseButton == 2) {
      WaitButtonsUp(g);
      return;
    }
  }
}

}  // namespace kel
