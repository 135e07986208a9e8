// The command panel over the battle screen: the acting member's banner,
// the command buttons, the hover boxes, the G key's screenshot, and the
// choice of a monster cell or a command.
#include <string>

#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/palette_cycle.h"
#include "display/screenshot.h"
#include "platform/files/guard.h"
#include "platform/scan_codes.h"
#include "state/globals.h"

namespace kel {

using platform::kBltNoColorKey;
using platform::kBltWait;

namespace {

void PutExtra(int16_t piece, int32_t x, int32_t y) {
  const SpriteRect& r = ExtraRects(piece);
  Need(BackBuffer)
      .BltFast(x, y, Need(ExtrasSheet), Rect{r.Left, r.Top, r.Right, r.Bottom},
               kBltNoColorKey | kBltWait);
}

void PutWindowPiece(int16_t piece, int32_t x, int32_t y) {
  const SpriteRect& r = WinRects(piece);
  Need(BackBuffer)
      .BltFast(x, y, Need(WindowSheet), Rect{r.Left, r.Top, r.Right, r.Bottom},
               kBltNoColorKey | kBltWait);
}

// Expects a cell of 1 to 6: 1 to 3 are the back row, 4 to 6 the front. Cell 5 is column 1, row 1.
bool LivingMonsterIn(int16_t cell) {
  const int16_t column = static_cast<int16_t>((cell - 1) % 3);
  const int16_t row = cell <= 3 ? 0 : 1;
  for (int16_t j = 0; j <= BattlerCount - 4; ++j) {
    const Battler& b = Battlers(j);
    if (b.Alive == 1 && b.Row == row && b.Column == column) return true;
  }
  return false;
}

// Shows the buttons that apply to this member, at the places CommandAt tests. Hiding one does not
// disable it: CommandAt still returns its number, and CarryOutCommand is what refuses, say, a
// spell from anyone but the mage.
void DrawButtons(int16_t slot) {
  const Battler& b = Battlers(slot);
  const bool mage = slot == BattlerCount - 3;
  if (mage) PutExtra(9, 463, 192);
  if (HealPotions > 0) PutExtra(7, 463, 232);
  if (mage && ManaPotions > 0) PutExtra(8, 547, 233);
  if (CanFlee == 1) PutExtra(10, 547, 312);
  if (b.BackRow == 1) {
    PutExtra(5, 463, 272);
  } else {
    PutExtra(6, 547, 272);
  }
}

// Lists the raised modifiers of the member at this place, 0 to 2, among the last three slots.
// Lines stack upwards from 432 and skip what is not raised: agility and strength alone stand at
// 432 and 420. The hold is not listed.
void DrawMods(int16_t column) {
  static const char* const kLabels[] = {"Agl: +", "Spd: +", "Str: +", "Arm: +"};
  const Battler& m = Battlers(static_cast<int16_t>(BattlerCount - 3 + column));
  int32_t y = 432;
  SetTextColour(80);
  for (int k = 0; k < 4; ++k) {
    const int16_t v = m.Mods[static_cast<size_t>(k)];
    if (v <= 0) continue;
    Need(BackBuffer).DrawText(80 + 96 * column, y, kLabels[k] + std::to_string(v));
    y -= 12;
  }
}

}  // namespace

// Gives 1 to 6 for the monster cell under a point, 0 outside. Columns are 96 wide from x 80 and
// share no pixel: (200, 300) lies in column 1 of the front row, cell 5.
int16_t CellAt(int32_t x, int32_t y) {
  for (int32_t c = 0; c < 3; ++c) {
    if (x < 80 + 96 * c || x > 175 + 96 * c) continue;
    if (y >= 170 && y <= 265) return static_cast<int16_t>(1 + c);
    if (y >= 266 && y <= 361) return static_cast<int16_t>(4 + c);
  }
  return 0;
}

// Gives command 7 to 14, or 0 outside the buttons and in the gap between the two columns. Bands
// are 40 high: (600, 250) is side 1, band 1, so command 10. The limit of 352 keeps the band at 3
// or below.
int16_t CommandAt(int32_t x, int32_t y) {
  int32_t side = -1;
  if (x >= 463 && x <= 542) side = 0;
  if (x >= 547 && x <= 630) side = 1;
  if (side < 0 || y < 193 || y > 352) return 0;
  const int32_t band = (y - 193) / 40;
  return static_cast<int16_t>(7 + 2 * band + side);
}

// Runs the panel until a button is pressed and let go. Returns -1 for the right button, 1 to 6 for
// a cell with a living monster, 7 to 14 for a command, and 0 for a click on nothing, which the
// caller must expect.
int16_t PlayerClick(int16_t slot) {
  Guard g("PlayerClick");
  // What the mouse was over in the previous pass; the name list is framed from it one frame later.
  int16_t h = 0;
  for (;;) {
    RefreshScreen();
    g.Step([] { PutWindowPiece(8, 135, 0); });
    g.Step([&] { Need(BackBuffer).DrawText(155, 13, Battlers(slot).Stats.Name.Str()); });
    g.Step([&] { DrawButtons(slot); });
    g.Step([] {
      Need(BackBuffer).DrawText(516, 245, std::to_string(HealPotions));
      Need(BackBuffer).DrawText(605, 245, std::to_string(ManaPotions));
    });
    g.Step([&] {
      SetTextColour(80);
      const int32_t x = 80 + 96 * Battlers(slot).Column;
      Need(BackBuffer).DrawBox(x, 384, x + 95, 479);
    });
    if (h >= 1 && h <= 6) {
      g.Step([&] {
        const int16_t column = static_cast<int16_t>((h - 1) % 3);
        const int16_t row = h <= 3 ? 0 : 1;
        SetTextColour(7);
        for (int16_t j = 0; j <= BattlerCount - 4; ++j) {
          const Battler& b = Battlers(j);
          if (b.Alive == 1 && b.Row == row && b.Column == column) {
            Need(BackBuffer).DrawBox(468, 370 + 15 * j, 627, 386 + 15 * j);
          }
        }
      });
    }
    g.Step([] { RotatePalette(); });
    g.Step([] { ReadKeyboard(); });
    // Waiting for the key to come up makes one press one screenshot, not one per frame.
    if (KeyState[key::kG] != 0) {
      do {
        g.Step([] { ReadKeyboard(); });
      } while (KeyState[key::kG] != 0);
      g.Step([] { TakeScreenshot(); });
    }
    const int16_t cell = CellAt(MouseX, MouseY);
    if (cell != 0) {
      const int32_t c = (cell - 1) % 3;
      const int32_t top = cell <= 3 ? 170 : 266;
      g.Step([&] {
        SetTextColour(136);
        Need(BackBuffer).DrawBox(80 + 96 * c, top, 176 + 96 * c, top + 96);
      });
      h = cell;
    } else if (MouseY >= 444 && MouseY <= 460 && MouseX >= 80 && MouseX <= 175 + 96 * 2) {
      // The bounds tested above, x 80 to 367, keep the result within 0 to 2 and so the slot within
      // the party.
      g.Step([] { DrawMods(static_cast<int16_t>((MouseX - 80) / 96)); });
      // The strip only informs; a click on it chooses nothing.
      h = 0;
    } else {
      h = CommandAt(MouseX, MouseY);
    }
    // Drawn last, so that the pointer lies over the whole panel.
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    // h is not worked out again after this read, so a click counts for what the frame just shown
    // had under the mouse.
    g.Step([] { MouseGet(); });
    // The boxes above leave their own colour set, and the next pass draws its names and numbers
    // before choosing one.
    g.Step([] { SetTextColour(15); });
    if (MouseButton == 2) {
      // Without this wait the same press could be read again by whatever asks for the mouse next.
      do {
        g.Step([] { MouseGet(); });
      } while (MouseButton != 0);
      return -1;
    }
    if (MouseButton == 1) {
      // An empty cell is still outlined under the mouse, but clicking it counts as nothing.
      if (h >= 1 && h <= 6 && !LivingMonsterIn(h)) h = 0;
      do {
        g.Step([] { MouseGet(); });
      } while (MouseButton != 0);
      return h;
    }
  }
}

// The caller gets a reference to an object that lives until the program ends, and must not delete
// it.
BattleCommands& CommandPanel() {
  // The panel keeps nothing between calls: one for the whole program.
  class Panel final : public BattleCommands {
   public:
    int16_t Command(int16_t slot) override { return PlayerClick(slot); }
  };
  static Panel panel;
  return panel;
}

}  // namespace kel
