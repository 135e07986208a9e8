/*
 * Runs two nested window loops driven by the mouse: the outer one picks a spell row, the inner one
 * casts that spell on one party row after another while it stays affordable. Each pass draws the
 * window, lets EndFrame show it and fetch the mouse, and only then tests the button and position.
 * Party(0) pays for the spell and its IntEff sets the healing strength, whoever the target is.
 */
#include "party/outside_spells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/checked.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

// Floor division, also for a negative intelligence.
int32_t FloorDiv(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::floor(static_cast<double>(a) / b));
}

// The bounds are strict, so MouseY is 164..282 inside. (MouseY - 163) / 20 then gives 0..5 and /
// 40 gives 0..2, which fits the six spells and three members without a further check.
bool InRows() { return MouseX > 210 && MouseX < 420 && MouseY > 163 && MouseY < 283; }

void DrawSpellWindow(Guard& g) {
  g.Step([] { DrawKeptScreen(); });
  g.Step([] { DrawWindowPiece(1, 200, 150); });
  for (int16_t i = 0; i < 6; ++i) {
    g.Step([&] {
      const int16_t spell = static_cast<int16_t>(kFirstOutsideSpell + i);
      const bool castable = OutsideCastable(spell);
      if (!castable) SetTextColour(7);
      Need(BackBuffer).DrawText(215, 164 + 20 * i, Spells(spell).Name.Str());
      if (!castable) SetTextColour(15);
    });
  }
  g.Step([] {
    if (InRows()) {
      const int32_t r = (MouseY - 163) / 20;
      Need(BackBuffer).DrawBox(210, 163 + 20 * r, 420, 179 + 20 * r);
    }
  });
}

void DrawTargetWindow(Guard& g) {
  g.Step([] { DrawKeptScreen(); });
  g.Step([] { DrawWindowPiece(1, 200, 150); });
  for (int m = 0; m < 3; ++m) {
    g.Step([&] {
      const PartyMember& p = Party(m);
      std::string line = "HP: " + Plain(p.HP) + "/" + Plain(p.MaxHP);
      if (m == 0) line += "   MP: " + Plain(p.MP) + "/" + Plain(p.MaxMP);
      Need(BackBuffer).DrawText(215, 164 + 40 * m, p.Name.Str());
      BackBuffer->DrawText(215, 179 + 40 * m, line);
    });
  }
  g.Step([] {
    if (InRows()) {
      const int32_t r = (MouseY - 163) / 40;
      Need(BackBuffer).DrawBox(210, 163 + 40 * r, 420, 194 + 40 * r);
    }
  });
}

void EndFrame(Guard& g) {
  g.Step([] { MouseRender(); });
  g.Step([] { Flip(); });
  g.Step([] { MouseGet(); });
}

}  // namespace

bool OutsideCastable(int16_t spell) {
  const Spell& s = Spells(spell);
  return s.Known == 1 && Party(0).MP >= s.MPCost;
}

void CastOutside(int16_t spell, int16_t target) {
  Guard g("OutsideSpells");
  PartyMember& p = Party(target);
  const int32_t i = Party(0).IntEff;
  g.Step([&] {
    switch (spell) {
      case 21:
        // With IntEff 30 the three healing spells give 12, 30 and 60 points; from IntEff 125 up
        // spell 21 stays at its limit of 50. They skip a target with no HP, while 25 and 26 act
        // only on such a target.
        if (p.HP > 0) p.HP = Add16(p.HP, std::min(50, FloorDiv(i * 10, 25)));
        break;
      case 22:
        if (p.HP > 0) p.HP = Add16(p.HP, std::min(150, FloorDiv(i * 25, 25)));
        break;
      case 23:
        if (p.HP > 0) p.HP = Add16(p.HP, std::min(350, FloorDiv(i * 50, 25)));
        break;
      case 24:
        if (p.HP > 0) p.HP = p.MaxHP;
        break;
      case 25:
        if (p.HP < 1) p.HP = To16(FloorDiv(p.MaxHP, 4));
        break;
      case 26:
        if (p.HP < 1) p.HP = p.MaxHP;
        break;
      default: break;
    }
  });
  if (p.HP > p.MaxHP) p.HP = p.MaxHP;
  // A step of its own, so the cost is taken even when the healing step failed.
  g.Step([&] { Party(0).MP = Sub16(Party(0).MP, Spells(spell).MPCost); });
}

void OutsideSpells() {
  Guard g("OutsideSpells");
  if (Party(0).HP < 1) return;
  g.Step([] { KeepScreen(); });
  CursorNo = 7;
  for (;;) {
    // The spell window.
    DrawSpellWindow(g);
    EndFrame(g);
    if (MouseButton == 2) {
      // Wait for the release, so that the exploration loop does not take
      // the same press for a right click on the world.
      WaitMouseRelease();
      return;
    }
    if (MouseButton != 1 || !InRows()) continue;
    const int16_t spell = static_cast<int16_t>(kFirstOutsideSpell + (MouseY - 163) / 20);
    // Without this wait the press that chose the spell would also choose a target in the next
    // window.
    WaitMouseRelease();
    bool castable = false;
    g.Step([&] { castable = OutsideCastable(spell); });
    // The target window, while the spell can be paid for.
    while (castable) {
      DrawTargetWindow(g);
      EndFrame(g);
      if (MouseButton == 2) {
        WaitMouseRelease();
        return;
      }
      if (MouseButton != 1) continue;
      // A left press outside the rows leads back to the spell window, which ignores presses there.
      if (!InRows()) break;
      const int16_t target = static_cast<int16_t>((MouseY - 163) / 40);
      CastOutside(spell, target);
      WaitMouseRelease();
      // Tested again after paying: with 9 MP and a cost of 4, two casts leave 1 MP and the spell
      // window returns.
      g.Step([&] { castable = OutsideCastable(spell); });
    }
  }
}

}  // namespace kel
