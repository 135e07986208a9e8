// What a battle spell does: damage and healing handed to the damage
// display, the modifiers it changes, the revivals, then the dead marked and
// the mage's magic points taken.
#include <cmath>
#include <cstdlib>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

// SpellEffects looks the spell up in a table whose row says whom it reaches and what it does, and
// calls Apply on each battler reached. Damage and heals are only written to DamageResults, with
// SpellFxMode, for the damage display to use afterwards; modifiers and revivals change the battler
// at once. Monsters without health are then marked dead, and the mage pays only if the result is
// 1. BattleSpells reads that result too and goes on asking for a target while it is 0.
constexpr int16_t kHealMode = 3;

// The reach decides how SpellEffects reads its target: a battler slot for kMonster and kMember,
// row 0 or 1 for kRow, and unused for the others.
enum class Reach { kMonster, kRow, kAll, kMember, kLivingMembers, kNone };
// Opposite effects share a modifier and so offset each other: accuracy down and agility up use
// Mods[0], the speed pair Mods[1], attack down and strength up Mods[2].
enum class Effect {
  kDamage,
  kHeal,
  kHealFull,
  kAccuracyDown,
  kAttackDown,
  kSpeedDown,
  kHold,
  kStrengthUp,
  kSpeedUp,
  kAgilityUp,
  kArmourUp,
  kRevive,
  kReviveFull,
  kNothing
};

// A row's position in the table is its spell number, so rows cannot be reordered on their own.
struct SpellRow {
  Reach reach;
  Effect effect;
  int16_t multiplier, divisor;  // the amount floor(I x multiplier / divisor)
  int16_t cap;                  // heals: the most one cast gives; 0 = none
  int16_t mode;                 // the display mode of damage and healing
};

// The 30 battle spells by number.
constexpr SpellRow kSpellRows[30] = {
    {Reach::kMonster, Effect::kDamage, 10, 16, 0, 2},
    {Reach::kRow, Effect::kDamage, 10, 20, 0, 2},
    {Reach::kRow, Effect::kDamage, 25, 20, 0, 2},
    {Reach::kAll, Effect::kDamage, 25, 20, 0, 2},
    {Reach::kMonster, Effect::kDamage, 25, 16, 0, 5},
    {Reach::kRow, Effect::kDamage, 40, 20, 0, 5},
    {Reach::kAll, Effect::kDamage, 10, 20, 0, 5},
    {Reach::kAll, Effect::kDamage, 40, 20, 0, 5},
    {Reach::kMonster, Effect::kAccuracyDown, 1, 8, 0, 0},
    {Reach::kMonster, Effect::kAttackDown, 1, 10, 0, 0},
    {Reach::kMonster, Effect::kHold, 0, 1, 0, 0},
    {Reach::kRow, Effect::kDamage, 60, 20, 0, 2},
    {Reach::kAll, Effect::kHold, 0, 1, 0, 0},
    {Reach::kMonster, Effect::kSpeedDown, 1, 16, 0, 0},
    {Reach::kAll, Effect::kDamage, 60, 20, 0, 5},
    {Reach::kMember, Effect::kStrengthUp, 1, 8, 0, 0},
    {Reach::kMember, Effect::kSpeedUp, 1, 16, 0, 0},
    {Reach::kMember, Effect::kAgilityUp, 1, 8, 0, 0},
    {Reach::kMember, Effect::kArmourUp, 1, 8, 0, 0},
    {Reach::kMonster, Effect::kDamage, 40, 20, 0, 5},
    {Reach::kLivingMembers, Effect::kHeal, 25, 25, 300, kHealMode},
    {Reach::kMember, Effect::kHeal, 10, 25, 50, kHealMode},
    {Reach::kMember, Effect::kHeal, 25, 25, 150, kHealMode},
    {Reach::kMember, Effect::kHeal, 50, 25, 350, kHealMode},
    {Reach::kMember, Effect::kHealFull, 0, 1, 0, kHealMode},
    {Reach::kMember, Effect::kRevive, 0, 1, 0, 0},
    {Reach::kMember, Effect::kReviveFull, 0, 1, 0, 0},
    {Reach::kMonster, Effect::kDamage, 60, 20, 0, 5},
    {Reach::kMonster, Effect::kDamage, 80, 20, 0, 5},
    {Reach::kNone, Effect::kNothing, 0, 1, 0, 0},
};

// Rounds down for negatives as well, where integer division would go towards zero: -7 by 4 gives
// -2, not -1. The divisor must not be 0.
int16_t FloorDiv(int32_t a, int32_t b) {
  return static_cast<int16_t>(std::floor(static_cast<double>(a) / b));
}

// floor(I x multiplier / divisor) with the product in 16 bits: an overflow
// fails the step and the amount stays 0.
int16_t Amount(const SpellRow& row, int16_t intelligence, Guard& g) {
  int16_t amount = 0;
  // Intelligence 40 at 10/16 gives 400 / 16 = 25; 600 at 60/20 has the product 36000, past 32767,
  // and gives 0.
  g.Step([&] { amount = FloorDiv(Mul16(intelligence, row.multiplier), row.divisor); });
  return amount;
}

// A lowering modifier: `mod` -= `by`, then no lower than -floor(value x 3 / 4).
void Lower(int16_t& mod, int16_t by, int16_t value, Guard& g) {
  g.Step([&] {
    const int16_t lowered = Sub16(mod, by);
    // With value 40 the bound is 30: a modifier of -25 lowered by 8 would be -33 and is held at
    // -30.
    const int16_t bound = FloorDiv(Mul16(value, 3), 4);
    mod = bound < std::abs(static_cast<int32_t>(lowered)) ? Neg16(bound) : lowered;
  });
}

// Has no cap but the 16-bit range, so repeated casts add up; a sum past it leaves the modifier as
// it was.
void Raise16(int16_t& mod, int16_t by, Guard& g) {
  g.Step([&] { mod = Add16(mod, by); });
}

void Apply(const SpellRow& row, int16_t i, int16_t intelligence, Guard& g) {
  Battler& b = Battlers(i);
  PartyMember& s = b.Stats;
  switch (row.effect) {
    case Effect::kDamage:
    case Effect::kHeal: {
      int16_t amount = Amount(row, intelligence, g);
      // The 25/25 heal capped at 300 gives 300 for an intelligence of 400.
      if (row.cap > 0 && amount > row.cap) amount = row.cap;
      DamageResults(i) = amount;
      SpellFxMode = row.mode;
      break;
    }
    case Effect::kHealFull:
      g.Step([&] { DamageResults(i) = Sub16(s.MaxHP, s.HP); });
      SpellFxMode = row.mode;
      break;
    case Effect::kAccuracyDown: Lower(b.Mods[0], Amount(row, intelligence, g), s.Agl, g); break;
    case Effect::kAttackDown: Lower(b.Mods[2], Amount(row, intelligence, g), s.Power, g); break;
    case Effect::kSpeedDown: Lower(b.Mods[1], Amount(row, intelligence, g), s.SpdEff, g); break;
    // Set, not added, so a second cast renews the 6 instead of stacking.
    case Effect::kHold: b.Mods[4] = 6; break;
    case Effect::kStrengthUp: Raise16(b.Mods[2], Amount(row, intelligence, g), g); break;
    case Effect::kSpeedUp: Raise16(b.Mods[1], Amount(row, intelligence, g), g); break;
    case Effect::kAgilityUp: Raise16(b.Mods[0], Amount(row, intelligence, g), g); break;
    case Effect::kArmourUp: Raise16(b.Mods[3], Amount(row, intelligence, g), g); break;
    case Effect::kRevive:
    case Effect::kReviveFull:
      b.Alive = 1;
      b.Downed = 0;
      // Written straight to HP, unlike the heals; the quarter is rounded down, so 90 gives 22.
      s.HP = row.effect == Effect::kRevive ? static_cast<int16_t>(std::floor(s.MaxHP * 0.25))
                                           : s.MaxHP;
      break;
    case Effect::kNothing: break;
  }
}

}  // namespace

int16_t SpellEffects(int16_t spell, int16_t target) {
  Guard g("SpellEffects");
  const int16_t intelligence = Party(0).IntEff;
  int16_t result = 0;
  g.Step([&] {
    // Leaves only the step: result stays 0, so the cost lookup below, which needs a valid spell
    // number, is skipped.
    if (spell < 0 || spell > 29) return;
    const SpellRow& row = kSpellRows[spell];
    switch (row.reach) {
      case Reach::kMonster:
      case Reach::kMember:
        Apply(row, target, intelligence, g);
        result = 1;
        break;
      case Reach::kRow:
        for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
          if (Battlers(i).Alive != 1 || Battlers(i).Row != target) continue;
          Apply(row, i, intelligence, g);
          // A row with nobody alive leaves result at 0 and costs nothing, whereas kAll and
          // kLivingMembers count as cast whoever is alive.
          result = 1;
        }
        break;
      case Reach::kAll:
        for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
          if (Battlers(i).Alive == 1) Apply(row, i, intelligence, g);
        }
        result = 1;
        break;
      case Reach::kLivingMembers:
        for (int16_t i = static_cast<int16_t>(BattlerCount - 3); i < BattlerCount; ++i) {
          if (Battlers(i).Alive == 1) Apply(row, i, intelligence, g);
        }
        result = 1;
        break;
      case Reach::kNone: break;
    }
  });
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    if (Battlers(i).Stats.HP < 1) Battlers(i).Alive = 0;
  }
  if (result == 1) {
    g.Step([&] {
      PartyMember& mage = Battlers(static_cast<int16_t>(BattlerCount - 3)).Stats;
      // There is no floor at zero here: SpellWindow returns a spell only when the mage's points
      // cover its cost.
      mage.MP = Sub16(mage.MP, Spells(spell).MPCost);
    });
  }
  g.Step([] { SDelay(250); });
  return result;
}

}  // namespace kel
