// The screen after a lost battle: load a saved game (the slot menu) or end
// the program through the closing screen.
#include "battle/battle.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

void DeathScreen() {
  Guard g("DeathScreen");
  for (;;) {
    g.Step([] { ClearScreen(); });
    g.Step([] { DrawWindowPiece(1, 150, 150); });
    g.Step([] { DrawWindowPiece(3, 150, 290); });
    g.Step([] {
      platform::Surface& bb = Need(BackBuffer);
      bb.DrawText(165, 165, "You died. That stinks. The");
      bb.DrawText(165, 180, "whole world gets destroyed");
      bb.DrawText(165, 195, "and its all your fault.");
      bb.DrawText(165, 210, "Unless you want to reload?");
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton != 1 || MouseY < 303 || MouseY > 327) continue;
    if (MouseX >= 257 && MouseX <= 317) {
      g.Step([] { WaitMouseRelease(); });
      // The game's files are read whole and closed at once, so nothing is
      // held open here that the loaded game would find in use.
      int16_t loaded = 0;
      g.Step([&] { loaded = DeathLoadGame ? DeathLoadGame(0) : 0; });
      if (loaded != 0) return;
    } else if (MouseX >= 321 && MouseX <= 382) {
      g.Step([] { WaitMouseRelease(); });
      QuitFlag = -1;
      g.Step([] {
        if (DeathGameDone) DeathGameDone();
      });
      throw ProgramEnd{0};
    }
  }
}

}  // namespace kel
