// The mage's spell list in battle: six scrolling rows of the known battle
// spells, the unaffordable ones grey, and the cast button.
#include <array>
#include <string>

#include "battle/battle.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

const Battler& Mage() { return Battlers(static_cast<int16_t>(BattlerCount - 3)); }

// The list window (piece 6) is the item picker's too, whose button at
// (171, 153) cancels; this list's button casts, so its own picture, kept on
// the window sheet right of the trainer's pair, is drawn over it.
constexpr platform::Rect kCastButton{580, 410, 641, 434};

// Whether list position `p` holds a known spell offered in battle.
bool BattleSpellAt(int16_t p) {
  const int16_t n = SpellList(p);
  if (n < 0 || n > 29) return false;
  return Spells(n).Known == 1 && Spells(n).Target > 0;
}

// The spell named `name`, looked up in the spell order from position 0.
// Empty positions are passed over.
int16_t SpellNamed(const std::string& name) {
  for (int16_t p = 0; p <= 29; ++p) {
    const int16_t n = SpellList(p);
    if (n < 0 || n > 29) continue;
    if (Spells(n).Name.Str() == name) return n;
  }
  return -1;
}

}  // namespace

int16_t SpellWindow(int16_t X, int16_t Y) {
  Guard g("SpellWindow");
  int16_t first = 1;  // the first list position scanned, from 1
  int16_t last = 6;
  int16_t highlighted = 0;
  std::array<std::string, 6> rows;
  for (;;) {
    RefreshScreen();
    g.Step([&] {
      DrawWindowPiece(6, X, Y);
      Need(BackBuffer)
          .BltFast(X + 171, Y + 153, Need(WindowSheet), kCastButton,
                   platform::kBltNoColorKey | platform::kBltWait);
    });
    rows.fill("");
    int16_t row = 0;
    for (int16_t p = static_cast<int16_t>(first - 1); p <= 29 && row < 6; ++p) {
      g.Step([&] {
        if (!BattleSpellAt(p)) return;
        const Spell& s = Spells(SpellList(p));
        rows[static_cast<size_t>(row)] = s.Name.Str();
        SetTextColour(Mage().Stats.MP < s.MPCost ? 7 : 15);
        Need(BackBuffer).DrawText(X + 15, Y + 15 + 15 * row, s.Name.Str());
        SetTextColour(15);
        ++row;
      });
    }
    g.Step([&] {
      Need(BackBuffer)
          .DrawBox(X + 10, Y + 15 + 15 * highlighted, X + 220, Y + 29 + 15 * highlighted);
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton == 2) {
      g.Step([] { WaitMouseRelease(); });
      return -1;
    }
    if (MouseButton != 1) continue;
    const int32_t x = MouseX;
    const int32_t y = MouseY;
    const bool arrows = x >= X + 220 && x <= X + 235;
    if (arrows && y >= Y + 9 && y <= Y + 24) {
      // Held down, the arrows keep scrolling, one position a pass.
      if (first > 1) {
        --first;
        --last;
        g.Step([] { SDelay(60); });
      }
    } else if (arrows && y >= Y + 115 && y <= Y + 130) {
      if (last < 29) {
        ++first;
        ++last;
        g.Step([] { SDelay(60); });
      }
    } else if (x >= X + 20 && x <= X + 200 && y > Y + 12 && y < Y + 103) {
      highlighted = static_cast<int16_t>((y - Y - 13) / 15);
      g.Step([] { WaitMouseRelease(); });
    } else if (x >= X + 171 && x <= X + 231 && y >= Y + 153 && y <= Y + 176) {
      const std::string& name = rows[static_cast<size_t>(highlighted)];
      if (name.empty()) continue;
      const int16_t spell = SpellNamed(name);
      if (spell < 0 || Mage().Stats.MP < Spells(spell).MPCost) continue;
      g.Step([] { WaitMouseRelease(); });
      return spell;
    }
  }
}

}  // namespace kel
