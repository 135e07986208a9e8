// The end of a won battle: the monsters' experience shared among the living
// members by the level difference, their gold, the level-ups and the
// victory screen.
#include <array>
#include <cmath>
#include <string>

#include "base/checked.h"
#include "base/rounding.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

// BonusScreen totals what the monster slots pay, gives each living member an equal share scaled by
// LevelFactor, adds the gold, then runs CheckLevelUp and draws VictoryScreen until a left click.
// The levels are copied before CheckLevelUp, because the screen finds a level-up by comparing old
// and new. LevelFactor has no jumps: 0.1 up to d = -9, 1 at d = 0, 2 at d = 5, and it nears 7 for
// large d.
double LevelFactor(double d) {
  if (d < -9) return 0.1;
  if (d <= 0) return 1 + 0.1 * d;
  return 7 - 150 / (d + 25);
}

// Grants at most one level a call to each member and keeps the rest of the experience: 1200
// becomes 700, and the next level waits for another call.
void CheckLevelUp() {
  Guard g("CheckLevelUp");
  for (int16_t k = 0; k < 3; ++k) {
    PartyMember& m = Party(k);
    if (m.EXP <= 499) continue;
    g.Step([&] {
      // The sums that can overflow come before the first assignment, so a failing step leaves the
      // member wholly unchanged.
      const int16_t tp = Add16(m.TP, 3);
      const int16_t level = Add16(m.Level, 1);
      // Reaching level 10, 20 and so on also raises the skill rank: 9 to 10 does, 10 to 11 does
      // not.
      const int16_t rank = level % 10 == 0 ? Add16(m.SkillRank, 1) : m.SkillRank;
      m.TP = tp;
      m.EXP = static_cast<int16_t>(m.EXP - 500);
      m.Level = level;
      m.SkillRank = rank;
    });
  }
}

namespace {

void VictoryScreen(const std::array<int32_t, 3>& gain, const std::array<int16_t, 3>& levelBefore,
                   const std::array<bool, 3>& alive, int16_t gold, Guard& g) {
  for (;;) {
    g.Step([] { ClearScreen(); });
    g.Step([&] {
      platform::Surface& bb = Need(BackBuffer);
      int32_t y = 50;
      for (int16_t k = 0; k < 3; ++k) {
        if (!alive[static_cast<size_t>(k)]) continue;
        bb.DrawText(
            50, y,
            Party(k).Name.Str() + " +" + BlankLed(gain[static_cast<size_t>(k)]) + " Experience");
        if (Party(k).Level > levelBefore[static_cast<size_t>(k)]) {
          SetTextColour(120);
          bb.DrawText(400, y, "Level Up!");
          SetTextColour(15);
        }
        y += 20;
      }
      bb.DrawText(50, 130, "Gold gained: " + BlankLed(gold));
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton == 1) break;
  }
  g.Step([] { WaitMouseRelease(); });
}

}  // namespace

void BonusScreen() {
  Guard g("BonusScreen");
  // Monsters fill the first slots, the three members the last three.
  const int16_t m = static_cast<int16_t>(BattlerCount - 3);
  int16_t exp = 0;
  int16_t gold = 0;
  double levels = 0;
  for (int16_t i = 0; i < m; ++i) {
    const Battler& b = Battlers(i);
    // A sum past 32767 fails its step, so that monster's amount is left out and the total so far
    // stands.
    g.Step([&] { exp = Add16(exp, b.Stats.EXP); });
    levels += b.Stats.Level;
    g.Step([&] { gold = Add16(gold, b.GoldReward); });
  }
  const double meanLevel = m > 0 ? levels / m : 0;

  std::array<bool, 3> alive{};
  std::array<int16_t, 3> levelBefore{};
  int16_t living = 0;
  for (int16_t k = 0; k < 3; ++k) {
    alive[static_cast<size_t>(k)] = Battlers(static_cast<int16_t>(BattlerCount - 3 + k)).Alive == 1;
    levelBefore[static_cast<size_t>(k)] = Party(k).Level;
    if (alive[static_cast<size_t>(k)]) ++living;
  }

  // With nobody alive there is no share: the gold is still paid.
  std::array<int32_t, 3> gain{};
  if (living > 0) {
    const double share = static_cast<double>(exp) / living;
    for (int16_t k = 0; k < 3; ++k) {
      if (!alive[static_cast<size_t>(k)]) continue;
      // A mean monster level of 4 against a member at level 7 gives d = 5, a factor of 2; a share
      // of 150 then pays 300.
      const double d = 3 * meanLevel - Party(k).Level;
      g.Step([&] {
        const int32_t got = RoundTo32(LevelFactor(d) * share);
        gain[static_cast<size_t>(k)] = got;
        // Past 32767 the step fails and the experience stays as it was.
        Party(k).EXP = Add16(Party(k).EXP, got);
      });
    }
  }
  g.Step([&] { Gold = Add32(Gold, gold); });
  CheckLevelUp();
  VictoryScreen(gain, levelBefore, alive, gold, g);
}

}  // namespace kel
