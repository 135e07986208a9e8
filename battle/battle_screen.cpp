// The battle frame: the song, the backdrop, the combatants, the party panel
// and the list of living monsters with their health bars.
#include <cmath>
#include <string>

#include "base/rounding.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "music/kel_music.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

using platform::kBltNoColorKey;
using platform::kBltSrcColorKey;
using platform::kBltWait;

namespace {

// The source colour key leaves the keyed pixels of the sheet undrawn, so the backdrop shows around
// the figure.
void PutSprite(const SpriteRect& r, const SurfacePtr& sheet, int32_t x, int32_t y) {
  Need(BackBuffer)
      .BltFast(x, y, Need(sheet), Rect{r.Left, r.Top, r.Right, r.Bottom},
               kBltSrcColorKey | kBltWait);
}

// A name of nothing but blanks gives an empty string: i then equals the size, which substr
// accepts.
std::string WithoutLeadingBlanks(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// Lines stand 13 apart, and without MP the Aware line moves up into its place. The mage's block
// from y 15 thus ends with a line at 54, and the thief's from 74 with one at 100, clear of the
// next block at 120.
void DrawMember(int16_t slot, int32_t y, bool withMP) {
  const Battler& b = Battlers(slot);
  const PartyMember& s = b.Stats;
  platform::Surface& bb = Need(BackBuffer);
  bb.DrawText(470, y, s.Name.Trimmed());
  bb.DrawText(470, y + 13, "HP: " + BlankLed(s.HP) + "/" + std::to_string(s.MaxHP));
  int32_t next = y + 26;
  if (withMP) {
    bb.DrawText(470, next, "MP: " + BlankLed(s.MP) + "/" + std::to_string(s.MaxMP));
    next += 13;
  }
  // Rounded down, so 99.7 reads 99% and 100% appears only once the gauge has reached it.
  bb.DrawText(470, next, "Aware: " + BlankLed(static_cast<int64_t>(std::floor(b.Aware))) + "%");
}

}  // namespace

// Draws one combatant and its status icons. The index must be b's own slot, since it alone tells a
// member (the last three slots) from a monster.
void bObjPut(const Battler& b, int16_t index) {
  Guard g("bObjPut");
  int32_t x = b.Column * 96 + 80;
  int32_t iconY = 0;
  if (index >= BattlerCount - 3) {
    int32_t y = b.BackRow * 32 + 384;
    // Member pictures come in pairs, standing then down. With seven battlers the thief is slot 5,
    // so frame 2 standing and 3 down.
    const int32_t frame = 2 * (index - (BattlerCount - 3)) + b.Downed;
    // A fallen member lies at the front-row height, whichever row it stood in.
    if (b.Downed != 0) y = 384;
    g.Step([&] { PutSprite(BattleFrames(frame), BattleSheet[0], x, y); });
    // The same for both rows, and the top of the strip where PlayerClick shows the modifiers under
    // the mouse.
    iconY = 444;
  } else {
    // Row 0 starts at 170 and row 1 at 266, the tops of the cells that CellAt tests.
    const int32_t y = b.Row * 96 + 170;
    const int32_t frame = MonsterFrame(b.MonsterID, b.Downed);
    // A picture beyond the battle sheets was told at the set-up: drawn as
    // nothing here, without a line per frame.
    if (b.Alive == 1 && frame >= 0 && frame <= kLastBattleFrame) {
      const SpriteRect& r = BattleFrames(frame);
      // Sheet numbers count from 1, the BattleSheet array from 0.
      if (r.Sheet >= 1 && r.Sheet <= 4) {
        g.Step([&] { PutSprite(r, BattleSheet[static_cast<size_t>(r.Sheet - 1)], x, y); });
      }
    }
    iconY = y + 80;
  }
  // A raised modifier k takes icon k, a lowered one icon k + 5: Mods[2] at -1 gives icon 7. Entry
  // 4, the hold, has no lowered icon. Each k keeps its own 16-pixel place, so a zero leaves a gap.
  for (int k = 0; k < 5; ++k) {
    int16_t icon = -1;
    if (b.Mods[static_cast<size_t>(k)] > 0) icon = static_cast<int16_t>(k);
    if (b.Mods[static_cast<size_t>(k)] < 0 && k < 4) icon = static_cast<int16_t>(k + 5);
    if (icon >= 0) g.Step([&] { PutSprite(StatusIcons(icon), TileSheet[0], x + 16 * k, iconY); });
  }
}

// Composes the frame in the back buffer without flipping. Callers draw their own layer over it and
// then flip, so calling this later in a frame would wipe that layer.
void RefreshScreen() {
  Guard g("RefreshScreen");
  g.Step([] {
    if (BattleSong > 0 && MusicOn > 0 && Music && !Music->CheckSong(0)) {
      Music->LoadSong(0, "\\music\\Battle" + std::to_string(BattleSong) + ".it", 0, false);
    }
  });
  // A backdrop that did not load was logged at the set-up: the battle goes
  // on over black.
  g.Step([] {
    // Either branch covers the whole screen, which also removes what the last frame drew.
    if (Background) {
      Need(BackBuffer).BltFast(0, 0, *Background, Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait);
    } else {
      Need(BackBuffer).BltColorFill(Rect{0, 0, 640, 480}, 0);
    }
  });
  for (int16_t i = 0; i < BattlerCount; ++i) bObjPut(Battlers(i), i);
  g.Step([] { DrawMember(static_cast<int16_t>(BattlerCount - 3), 15, true); });
  g.Step([] { DrawMember(static_cast<int16_t>(BattlerCount - 2), 74, false); });
  g.Step([] { DrawMember(static_cast<int16_t>(BattlerCount - 1), 120, false); });
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    const Battler& b = Battlers(i);
    if (b.Alive != 1) continue;
    // The line follows the slot, not the count of the living, so a death leaves a gap and the
    // other names stay put. PlayerClick frames a name by the same 370 + 15 * slot.
    const int32_t y = 370 + 15 * i;
    g.Step([&] { Need(BackBuffer).DrawText(470, y, WithoutLeadingBlanks(b.Stats.Name.Str())); });
    g.Step([&] { Need(BackBuffer).DrawBox(580, y + 4, 625, y + 12); });
    g.Step([&] {
      // A monster without hit points to start with shows an empty bar.
      int32_t fill = 0;
      // The 43.0 makes the division a floating one; whole numbers would lose the fraction. Full
      // health fills 43 pixels, x 581 up to 624, inside the box drawn from 580 to 625.
      if (b.Stats.MaxHP > 0) fill = RoundTo32(43.0 * b.Stats.HP / b.Stats.MaxHP);
      if (fill < 0) fill = 0;
      if (fill > 0) Need(BackBuffer).BltColorFill(Rect{581, y + 5, 581 + fill, y + 11}, 70);
    });
  }
}

}  // namespace kel
