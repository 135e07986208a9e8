// The amounts of a turn: rising numbers or "Miss!" over each combatant for
// eight frames, a pause, then the hit points changed and the dead marked.
#include <string>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "display/palette_cycle.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

using platform::kBltSrcColorKey;
using platform::kBltWait;

namespace {

constexpr int16_t kHealMode = 3;

// Changes the shared Font as well as the back buffer, so bold stays on for later text until it is
// switched off again.
void SetBold(bool bold) {
  Font.Bold = bold;
  Need(BackBuffer).SetFont(Font.Name, Font.Size, Font.Bold);
}

// Draws one step of the rising amounts; f is how far below its resting place the text stands. The
// mode also picks the tile drawn behind a number, while a miss has no tile.
void DrawAmounts(const RangedArray<int16_t, 0, 8>& amounts, int16_t mode, int32_t f, Guard& g) {
  for (int16_t i = 0; i < BattlerCount; ++i) {
    const int32_t c = Battlers(i).Column;
    const int32_t r = Battlers(i).Row;
    const int16_t a = amounts(i);
    const int32_t x = 96 * c;
    // Monster rows 0 and 1 give 200 and 296; the members' row 2 gives 392.
    const int32_t y = 96 * r + 200;
    if (a > 0) {
      g.Step([&] {
        const SpriteRect& t = Tiles(mode);
        Need(BackBuffer)
            .BltFast(x + 112, y, Need(TileSheet[0]), Rect{t.Left, t.Top, t.Right, t.Bottom},
                     kBltSrcColorKey | kBltWait);
      });
      // The start moves left by 4 pixels per character of the BlankLed text, to centre the number:
      // a length of 3 starts it at x + 116.
      const int32_t len = static_cast<int32_t>(BlankLed(a).size());
      const std::string plain = std::to_string(a);
      g.Step([&] {
        // Colour 0 first, then colour 15 one pixel right and down, gives the text a dark edge that
        // keeps it readable over any picture.
        SetTextColour(0);
        Need(BackBuffer).DrawText(x + 128 - 4 * len, y + f, plain);
        SetTextColour(15);
        Need(BackBuffer).DrawText(x + 129 - 4 * len, y + 1 + f, plain);
      });
    } else if (a < 0) {
      g.Step([&] {
        SetTextColour(0);
        Need(BackBuffer).DrawText(x + 108, y + f, "Miss!");
        SetTextColour(15);
        Need(BackBuffer).DrawText(x + 109, y + 1 + f, "Miss!");
      });
    }
  }
}

}  // namespace

// The full redraw comes first because it clears the amounts from their previous height. Bold goes
// off in a step of its own, outside the drawing it was set for.
void DamageFrame(const RangedArray<int16_t, 0, 8>& amounts, int16_t mode, int32_t f) {
  Guard g("DamageDisplay");
  RefreshScreen();
  g.Step([] { SetBold(true); });
  DrawAmounts(amounts, mode, f, g);
  g.Step([] { SetBold(false); });
  g.Step([] { RotatePalette(); });
  g.Step([] { Flip(); });
}

// Hit points change only after the animation, so the bars show the old values while the numbers
// rise. Both arguments are cleared at the end, and the caller's variables with them.
void DamageDisplay(RangedArray<int16_t, 0, 8>& amounts, int16_t& mode) {
  Guard g("DamageDisplay");
  // Offsets 42, 36 and so on down to 0: eight frames, the last at the resting height.
  for (int32_t f = 42; f >= 0; f -= 6) DamageFrame(amounts, mode, f);
  g.Step([] { Flip(); });
  g.Step([] { SDelay(400); });
  for (int16_t i = 0; i < BattlerCount; ++i) {
    const int16_t a = amounts(i);
    // Misses and untouched battlers stop here, so their state is not judged again.
    if (a <= 0) continue;
    Battler& b = Battlers(i);
    PartyMember& s = b.Stats;
    g.Step([&] {
      if (mode == kHealMode) {
        s.HP = Add16(s.HP, a);
        if (s.HP > s.MaxHP) s.HP = s.MaxHP;
      } else {
        s.HP = Sub16(s.HP, a);
      }
    });
    // Healing never brings the dead back: only a fall below 1 changes the
    // state, and a monster may keep its hit points below 0.
    if (s.HP < 1) {
      b.Alive = 0;
      if (i >= BattlerCount - 3) {
        s.HP = 0;
        b.Downed = 1;
      }
    }
  }
  // Left in place, these amounts would be shown and applied again by the next display.
  amounts.Fill(0);
  mode = 0;
}

}  // namespace kel
