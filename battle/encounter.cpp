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

using platform::kBltNoColorKey;
using platform::kBltWait;

namespace {

void CopyPiece(int16_t piece, int32_t x, int32_t y) {
  const SpriteRect& r = WinRects(piece);
  Need(BackBuffer).BltFast(x, y, Need(WindowSheet), Rect{r.Left, r.Top, r.Right, r.Bottom}, kBltNoColorKey | kBltWait);
}

void RestoreSaved() {
  Need(BackBuffer).BltFast(0, 0, Need(ScreenSave), Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait);
}

}  // namespace

void CheckBattle(int16_t map, int32_t divisor) {
  Guard g("CheckBattle");
  ++EncounterChecks.calls;
  EncounterChecks.lastDivisor = divisor;
  int16_t record = 0;
  if (!g.Step([&] { record = RandBat(map); })) return;
  if (record < 1) return;
  if (std::floor(static_cast<double>(Rnd()) * divisor) >= 50) return;
  MouseButton = 0;
  if (BattleQuery(50) == 1) BattleScript(record);
}

int16_t BattleQuery(int16_t chance) {
  Guard g("BattleQuery");
  KeyCursorOn = 0;
  StepCount = 0;
  g.Step([] { Need(ScreenSave).BltFast(0, 0, Need(Primary), Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait); });
  CursorNo = 7;
  if (RollInt(100) > chance) {
    g.Step([] { RestoreSaved(); });
    g.Step([] { CopyPiece(8, 145, 203); });
    g.Step([] { Need(BackBuffer).DrawText(165, 215, "Enemies surprise you!"); });
    g.Step([] { Flip(); });
    do {
      g.Step([] { MouseGet(); });
    } while (MouseButton == 1);
    g.Step([] { SDelay(600); });
    return 1;
  }
  for (;;) {
    g.Step([] { RestoreSaved(); });
    g.Step([] { CopyPiece(1, 150, 150); });
    g.Step([] { CopyPiece(3, 150, 290); });
    g.Step([] {
      platform::Surface& bb = Need(BackBuffer);
      bb.DrawText(165, 165, "You chance upon some");
      bb.DrawText(165, 180, "enemies. By Krom's marbles,");
      bb.DrawText(165, 195, "they do not see you!");
      bb.DrawText(165, 210, "Shall you attack?");
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (const int16_t answer = YesNoAnswer(g); answer >= 0) return answer;
  }
}

}  // namespace kel
