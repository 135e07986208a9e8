// The hit and damage rules of a member's blow and a monster's blow, and a
// member's attack on a cell.
#include <cmath>

#include "base/checked.h"
#include "base/rounding.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "platform/files/guard.h"
#include "platform/random.h"
#include "state/globals.h"

namespace kel {

namespace {

// The member's weapon from the catalogue; item 0 stands for none.
const Item& WeaponOf(int16_t memberIndex) {
  // Static, so that the returned reference stays valid after the call.
  static const Item kNone{};
  int16_t w = Equipment(memberIndex).Weapon;
  if (w < 0 || w > 400) return kNone;
  return Items(w);
}

bool IsRanged(const Item& weapon) { return weapon.Ranged != 0; }

// The members hold the last three slots: with BattlerCount 7, slots 4, 5 and 6 give 0, 1 and 2.
int16_t MemberIndex(int16_t slot) { return static_cast<int16_t>(slot - (BattlerCount - 3)); }

}  // namespace

// Returns 0 for a miss and at least 1 for a hit, so callers can tell the two apart by sign alone.
int16_t PlayerAttack(int16_t a, int16_t t) {
  Guard g("PlayerAttack");
  const Battler& att = Battlers(a);
  const Battler& tgt = Battlers(t);
  const int16_t k = MemberIndex(a);
  const Item& weapon = WeaponOf(k);
  // The smaller divisor favours the third member: a product of 600 gives a base of 31 instead of
  // 21.
  const int32_t divisor = k == 2 ? 20 : 30;
  // Level 5 against level 2 with Balance 0 gives 3 * (5 - 6) + 80 = 77; a roll of exactly 77
  // misses.
  int32_t hit = 3 * (att.Stats.Level - 3 * tgt.Stats.Level) + 80 + weapon.Balance;
  if (hit < 5) hit = 5;
  if (RollInt(101) >= hit) return 0;
  int32_t base = 0;
  // The product is 16-bit in the game's rules: a strong weapon in strong
  // hands overflows, and the blow then does 1 point.
  g.Step([&] {
    int16_t product = Mul16(weapon.Damage, att.Stats.StrEff + att.Mods[2]);
    base = static_cast<int32_t>(std::floor(static_cast<double>(product) / divisor)) + 1;
  });
  // The draw spreads damage from about 85% of base up to base: for base 21, low is 17.85 and the
  // result runs from 18 to 21.
  const float low = static_cast<float>(base * 0.85);
  const double r = Rnd();
  double damage = std::floor(r * (base - static_cast<double>(low)) + 1 + low);
  if (att.BackRow == 1 && !IsRanged(weapon)) damage = RoundHalfEven(damage / 2);
  if (damage < 1) damage = 1;
  int16_t out = 1;
  g.Step([&] { out = To16(static_cast<int64_t>(damage)); });
  return out;
}

int16_t MonsterAttack(int16_t m, int16_t t) {
  Guard g("MonsterAttack");
  const Battler& mon = Battlers(m);
  const Battler& tgt = Battlers(t);
  double h = 0;
  const int32_t strength = tgt.Stats.StrEff + tgt.Mods[2];
  // Without strength the weight term cannot be computed: the hit value
  // then counts as 0, which gives the lowest chance.
  if (strength != 0) {
    // Level 2, agility 10 against agility 12, weight 40 and strength 20 give 60 - 8 + 10 - 6 - 8 =
    // 48.
    h = 60.0 - 4.0 * mon.Stats.Level + mon.Stats.Agl + mon.Mods[0] -
        (tgt.Stats.AglEff + tgt.Mods[0]) / 2.0 - tgt.Stats.EncWeight / (strength / 4.0);
  }
  double hit = std::floor(h);
  if (hit > 95) hit = 95;
  if (hit < 25) hit = 25;
  // Unlike in PlayerAttack, a roll equal to the hit value still strikes.
  if (RollInt(101) > hit) return 0;
  const double power = mon.Stats.Power + mon.Mods[2];
  // Lies between half the power and all of it: power 20 gives 10 to 20.
  const double raw = Rnd() * power / 2 + (power - power / 2);
  // Keeps the divisor below from reaching zero.
  const double level = mon.Stats.Level < 1 ? 1 : mon.Stats.Level;
  // Armour removes AL / (40 * level) of the blow: AL 20 takes half at level 1, a quarter at level
  // 2. Larger values can go negative, which the floor of 1 below catches.
  double damage = std::floor(raw - raw * (tgt.Stats.AL + tgt.Mods[3]) / (40 * level));
  if (tgt.BackRow == 1) damage = RoundHalfEven(damage / 2);
  if (damage < 1) damage = 1;
  int16_t out = 1;
  g.Step([&] { out = To16(static_cast<int64_t>(damage)); });
  return out;
}

// A sum of 120 gives 2.4: two sure blows, then the remaining 0.4 is the chance of a third.
int16_t ThiefBlows(int32_t agilitySum) {
  double x = agilitySum * 0.02;
  int16_t blows = 0;
  while (x > 1) {
    ++blows;
    x -= 1;
  }
  if (static_cast<float>(x) > Rnd()) ++blows;
  return blows < 1 ? int16_t{1} : blows;
}

bool HasRangedWeapon(int16_t member) { return IsRanged(WeaponOf(MemberIndex(member))); }

// Returns false only before the first blow; once blows are struck the result is true, even if they
// all miss.
bool AttackCell(int16_t member, int16_t cell) {
  Guard g("PlayerAttack");
  const Item& weapon = WeaponOf(MemberIndex(member));
  const bool backCell = cell <= 3;
  if (backCell && !IsRanged(weapon)) return false;
  // Cell 5 becomes column 1, row 1.
  const int16_t column = static_cast<int16_t>((cell - 1) % 3);
  const int16_t row = backCell ? 0 : 1;
  int16_t target = -1;
  for (int16_t j = 0; j <= BattlerCount - 4 && target < 0; ++j) {
    const Battler& b = Battlers(j);
    if (b.Column == column && b.Row == row && b.Alive == 1) target = j;
  }
  if (target < 0) return false;
  int16_t blows = 1;
  if (member == BattlerCount - 2) {
    const Battler& thief = Battlers(member);
    blows = ThiefBlows(thief.Stats.AglEff + thief.Mods[0]);
  }
  // Alive is read again before each blow, so the remaining blows are dropped once the target is
  // dead.
  for (int16_t n = 0; n < blows && Battlers(target).Alive == 1; ++n) {
    int16_t d = PlayerAttack(member, target);
    RefreshScreen();
    if (d > 0) {
      // A ranged weapon does half damage to the front row, but at least 1: 5 becomes 2, and 1
      // stays 1.
      if (!backCell && IsRanged(weapon)) d = static_cast<int16_t>(d / 2 < 1 ? 1 : d / 2);
      DamageResults(target) = d;
    } else {
      DamageResults(target) = -1;
    }
    int16_t mode = 1;
    DamageDisplay(DamageResults, mode);
  }
  return true;
}

}  // namespace kel
