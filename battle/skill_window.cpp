// The acting member's skill list: the skills its rank knows, usable as far
// as its skill gauge reaches, and the use button.
#include <cmath>

#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

constexpr const char* kSkillNames[3][6] = {
    {"MP to HP", "Relax Mind", "HP to MP", "Revitilize", "Half Life", "Two Spells"},
    {"Escape", "Quick Jabs", "Stab Leg", "Stab Torso", "Critical Blow", "Flurry"},
    {"Berserk", "Pummel", "Catch Breath", "Great Swing", "Maraud", "Annihilate"},
};

// The strip under the list (piece 2) is the item window's too, whose button
// at (171, 153) closes; this window's button uses the skill, so its own
// picture, kept on the window sheet right of the spell list's, is drawn over it.
constexpr platform::Rect kUseButton{645, 410, 706, 434};

}  // namespace

const char* SkillName(int16_t role, int16_t skill) {
  if (role < 0 || role > 2 || skill < 1 || skill > 6) return "";
  return kSkillNames[role][skill - 1];
}

bool SkillUsable(int16_t i, int16_t known, double aware) {
  // A rank that leaves no skill known would divide by nought: none offered.
  if (known < 1 || i > known) return false;
  return (100 * i) / known <= aware;
}

int16_t SkillWindow(int16_t X, int16_t Y, int16_t member) {
  Guard g("SkillWindow");
  const int16_t role = static_cast<int16_t>(member - (BattlerCount - 3));
  int16_t highlighted = 0;
  for (;;) {
    const Battler& b = Battlers(member);
    const int16_t known = static_cast<int16_t>(b.Stats.SkillRank + 1);
    RefreshScreen();
    g.Step([&] { DrawWindowPiece(1, X, Y); });
    g.Step([&] {
      DrawWindowPiece(2, X, Y + 140);
      Need(BackBuffer)
          .BltFast(X + 171, Y + 153, Need(WindowSheet), kUseButton,
                   platform::kBltNoColorKey | platform::kBltWait);
    });
    for (int16_t i = 1; i <= 6; ++i) {
      if (i > known) break;
      g.Step([&] {
        SetTextColour(SkillUsable(i, known, b.Aware) ? 15 : 7);
        Need(BackBuffer).DrawText(X + 15, Y + 15 + 20 * (i - 1), SkillName(role, i));
        SetTextColour(15);
      });
    }
    g.Step([&] {
      Need(BackBuffer)
          .DrawBox(X + 10, Y + 13 + 20 * highlighted, X + 220, Y + 30 + 20 * highlighted);
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    // The right button cancels at once; the panel then sees it still down.
    if (MouseButton == 2) return 0;
    if (MouseButton != 1) continue;
    const int32_t x = MouseX;
    const int32_t y = MouseY;
    if (x >= X + 20 && x <= X + 200 && y > Y + 12 && y < Y + 133) {
      const int16_t r = static_cast<int16_t>((y - Y - 13) / 20);
      if (r + 1 <= known) highlighted = r;
    } else if (x >= X + 171 && x <= X + 231 && y >= Y + 153 && y <= Y + 176) {
      if (!SkillUsable(static_cast<int16_t>(highlighted + 1), known, b.Aware)) continue;
      g.Step([] { WaitMouseRelease(); });
      return static_cast<int16_t>(highlighted + 1);
    }
  }
}

}  // namespace kel
