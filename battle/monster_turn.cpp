// A monster's turn: a front-row monster picks a member and strikes, a
// back-row monster steps forward into a free front place.
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/palette_cycle.h"
#include "platform/files/guard.h"
#include "platform/random.h"
#include "state/globals.h"

namespace kel {

// Rolls below 15 pick the mage, below 45 the thief, the rest the warrior. With seven battlers a
// roll of 30 gives slot 5.
int16_t PickMemberTarget() {
  // The limit of 30 rolls on fallen members ends the search when nobody is left standing.
  for (int dead = 0; dead < 30;) {
    int d = RollInt(100);
    int16_t k = d < 15 ? 0 : d < 45 ? 1 : 2;
    int16_t slot = static_cast<int16_t>(BattlerCount - 3 + k);
    if (Battlers(slot).Alive == 1) return slot;
    ++dead;
  }
  return -1;
}

void MonsterAction(int16_t m) {
  Guard g("MonsterAction");
  Battler& mon = Battlers(m);
  if (mon.Row == 0) {
    // A back-row monster spends its turn moving to the leftmost front column with no living
    // monster, which may change its column. With all three taken it stays.
    for (int16_t c = 0; c < 3; ++c) {
      bool taken = false;
      for (int16_t j = 0; j <= BattlerCount - 4; ++j) {
        const Battler& o = Battlers(j);
        if (o.Alive == 1 && o.Row == 1 && o.Column == c) taken = true;
      }
      if (!taken) {
        mon.Column = c;
        mon.Row = 1;
        return;
      }
    }
    return;
  }
  if (mon.Row != 1) return;
  const int16_t target = PickMemberTarget();
  if (target < 0) return;
  const int16_t damage = MonsterAttack(m, target);
  // The attacker's cell is framed for 45 frames before the amount appears. The box is drawn anew
  // each time because RefreshScreen paints over it.
  for (int frame = 0; frame < 45; ++frame) {
    RefreshScreen();
    g.Step([&] {
      SetTextColour(80);
      const int32_t x = 80 + 96 * mon.Column;
      Need(BackBuffer).DrawBox(x, 266, x + 96, 362);
    });
    g.Step([] { SetTextColour(15); });
    g.Step([] { RotatePalette(); });
    g.Step([] { Flip(); });
  }
  // A blow of 0 would display nothing, so it is stored as -1 and shown as a miss.
  DamageResults(target) = damage > 0 ? damage : int16_t{-1};
  // Any mode but 3 subtracts. DamageDisplay takes a reference and sets it to 0, hence the local
  // variable.
  int16_t mode = 1;
  DamageDisplay(DamageResults, mode);
}

}  // namespace kel
