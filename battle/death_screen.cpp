// The screen after a lost battle: load a saved game (the slot menu) or end
// the program through the closing screen.
#include "battle/battle.h"
#include "display/devices.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

void DeathScreen() {
  Guard g("DeathScreen");
  for (;;) {
    const int16_t yes = YesNoBox(g, ClearScreen, [] {
      platform::Surface& bb = Need(BackBuffer);
      bb.DrawText(165, 165, "You died. That stinks. The");
      bb.DrawText(165, 180, "whole world gets destroyed");
      bb.DrawText(165, 195, "and its all your fault.");
      bb.DrawText(165, 210, "Unless you want to reload?");
    });
    if (yes) {
      // The game's files are read whole and closed at once, so nothing is
      // held open here that the loaded game would find in use.
      int16_t loaded = 0;
      g.Step([&] { loaded = DeathScreenExitsService->LoadGame(0); });
      if (loaded != 0) return;
    } else {
      QuitFlag = -1;
      g.Step([] { DeathScreenExitsService->GameDone(); });
      throw ProgramEnd{0};
    }
  }
}

}  // namespace kel
