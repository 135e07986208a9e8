// Random encounters: the roll while walking and the encounter prompt.
#include <cmath>

#include "battle/battle.h"
#include "display/devices.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "platform/random.h"
#include "state/globals.h"

namespace kel {

// Rolls for one encounter. A record below 1 means no battle here, and the larger the divisor, the
// rarer the fight.
void CheckBattle(int16_t map, int32_t divisor) {
  Guard g("CheckBattle");
  int16_t record = 0;
  if (!g.Step([&] { record = RandBat(map); })) return;
  if (record < 1) return;
  // With a divisor of 200 about one roll in four passes; at 50 or less none is turned away.
  if (std::floor(static_cast<double>(Rnd()) * divisor) >= 50) return;
  // A press left over from walking must not carry into the prompt.
  MouseButton = 0;
  if (BattleQuery(50) == 1) BattleScript(record);
}

// Returns 1 for a fight. A roll above chance is a surprise and leaves no choice; otherwise the
// player's answer is returned.
int16_t BattleQuery(int16_t chance) {
  Guard g("BattleQuery");
  KeyCursorOn = 0;
  StepCount = 0;
  // Kept before anything is drawn, because both branches paint this picture behind their window.
  g.Step([] { KeepScreen(); });
  CursorNo = 7;
  if (RollInt(100) > chance) {
    g.Step([] { DrawKeptScreen(); });
    g.Step([] { DrawWindowPiece(8, 145, 203); });
    g.Step([] { Need(BackBuffer).DrawText(165, 215, "Enemies surprise you!"); });
    g.Step([] { Flip(); });
    // Reads the mouse at least once, then holds the message while the left button stays down.
    do {
      g.Step([] { MouseGet(); });
    } while (MouseButton == 1);
    g.Step([] { SDelay(600); });
    return 1;
  }
  return YesNoBox(g, DrawKeptScreen, [] {
    platform::Surface& bb = Need(BackBuffer);
    bb.DrawText(165, 165, "You chance upon some");
    bb.DrawText(165, 180, "enemies. By Krom's marbles,");
    bb.DrawText(165, 195, "they do not see you!");
    bb.DrawText(165, 210, "Shall you attack?");
  });
}

}  // namespace kel
