// The target of a battle spell, picked on the battle screen by the spell's
// kind: a member, a monster, a row of monsters or all of them.
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/palette_cycle.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

// BattleSpells runs a frame loop: redraw the battle, let the pick function for the spell's kind
// test the mouse and box what lies under it, show the frame, then read the mouse. A left click
// therefore acts on the target boxed in the frame just shown, and is ignored if there was none.
// SpellEffects gets the target, and the loop ends once it reports a cast or the right button
// cancels.
constexpr int16_t kNoTarget = 10;

void Box(uint8_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  SetTextColour(colour);
  Need(BackBuffer).DrawBox(x1, y1, x2, y2);
  SetTextColour(15);
}

void ListBox(int16_t i) { Box(7, 468, 370 + 15 * i, 627, 386 + 15 * i); }

// Heals need a living member short of health, revives one who is down;
// every other member spell a living member.
bool MemberQualifies(int16_t spell, const Battler& b) {
  // These numbers follow kSpellRows, where 21 to 24 are the single-member heals. Spell 20 heals
  // all living members and falls to the last test, so a member at full health qualifies for it.
  if (spell >= 21 && spell <= 24) return b.Alive == 1 && b.Stats.HP < b.Stats.MaxHP;
  if (spell == 25 || spell == 26) return b.Alive == 0;
  return b.Alive == 1;
}

int16_t PickMember(int16_t spell) {
  if (MouseY < 384 || MouseY > 479) return kNoTarget;
  for (int16_t k = 0; k < 3; ++k) {
    const int32_t left = 80 + 96 * k;
    if (MouseX < left || MouseX > left + 95) continue;
    const int16_t slot = static_cast<int16_t>(BattlerCount - 3 + k);
    if (!MemberQualifies(spell, Battlers(slot))) return kNoTarget;
    Box(88, left, 384, left + 95, 479);
    return slot;
  }
  return kNoTarget;
}

int16_t PickMonster() {
  int16_t target = kNoTarget;
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    const Battler& b = Battlers(i);
    if (b.Alive != 1) continue;
    // Column 1, row 1 gives 176 to 271 across and 266 to 361 down; the upper bounds are exclusive,
    // so neighbouring cells never both match.
    const int32_t x = b.Column * 96 + 80;
    const int32_t y = b.Row * 96 + 170;
    if (MouseX < x || MouseX >= x + 96 || MouseY < y || MouseY >= y + 96) continue;
    Box(88, x, y, x + 95, y + 95);
    ListBox(i);
    target = i;
  }
  return target;
}

int16_t PickRow() {
  if (MouseX < 80 || MouseX >= 368) return kNoTarget;
  bool underCursor = false;
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    const Battler& b = Battlers(i);
    const int32_t y = b.Row * 96 + 170;
    if (b.Alive == 1 && MouseY >= y && MouseY < y + 96) underCursor = true;
  }
  // A row whose monsters are all dead is no target, though any column of a row with a living one
  // will do.
  if (!underCursor) return kNoTarget;
  int16_t row = kNoTarget;
  if (MouseY >= 170 && MouseY <= 265) row = 0;
  if (MouseY >= 266 && MouseY <= 361) row = 1;
  if (row == kNoTarget) return kNoTarget;
  Box(88, 80, 170 + 96 * row, 367, 265 + 96 * row);
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    if (Battlers(i).Alive == 1 && Battlers(i).Row == row) ListBox(i);
  }
  return row;
}

int16_t PickAll() {
  if (MouseX < 80 || MouseX > 367 || MouseY < 170 || MouseY > 361) return kNoTarget;
  Box(88, 80, 170, 367, 361);
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    if (Battlers(i).Alive == 1) ListBox(i);
  }
  // Any value but kNoTarget would serve, as SpellEffects ignores the target for kAll.
  return 1;
}

}  // namespace

int16_t BattleSpells(int16_t spell) {
  Guard g("BattleSpells");
  int16_t kind = 0;
  g.Step([&] { kind = Spells(spell).Target; });
  for (;;) {
    RefreshScreen();
    g.Step([] { RotatePalette(); });
    int16_t target = kNoTarget;
    g.Step([&] {
      switch (kind) {
        case 1:
        case 6: target = PickMember(spell); break;
        case 2: target = PickMonster(); break;
        case 3:
        case 4: target = PickRow(); break;
        case 5: target = PickAll(); break;
        default: break;
      }
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton == 2) {
      // TwoSpells reopens the spell list after a cancel, and the list would take a button still
      // held as its own cancel.
      g.Step([] { WaitMouseRelease(); });
      return 0;
    }
    if (MouseButton != 1 || target == kNoTarget) continue;
    if (SpellEffects(spell, target) == 0) continue;
    g.Step([] { WaitMouseRelease(); });
    return 1;
  }
}

}  // namespace kel
