// Carrying out a member's skill: the self-buffs, the blows at a chosen or a
// random monster, the lowering stabs and the mage's two spells.
#include <cmath>
#include <cstdlib>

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

constexpr int16_t kNone = -1;

int16_t Half(int16_t v) { return static_cast<int16_t>(std::floor(v / 2.0)); }

// `value` += `by`, at most `cap`.
void AddCapped(int16_t& value, int16_t by, int16_t cap, Guard& g) {
  g.Step([&] {
    value = Add16(value, by);
    if (value > cap) value = cap;
  });
}

// The living monster at position 1..6 (1..3 back row, 4..6 front row).
int16_t MonsterAt(int16_t position) {
  if (position < 1 || position > 6) return kNone;
  const int16_t row = position <= 3 ? 0 : 1;
  const int16_t column = static_cast<int16_t>((position - 1) % 3);
  for (int16_t j = 0; j <= BattlerCount - 4; ++j) {
    const Battler& b = Battlers(j);
    if (b.Alive == 1 && b.Row == row && b.Column == column) return j;
  }
  return kNone;
}

// The command panel's target choice until it gives a monster's position;
// -1 (cancelled) gives kNone. With `backNeedsRanged`, back-row positions
// are refused to a melee weapon.
int16_t AskPosition(int16_t member, bool backNeedsRanged, Guard& g) {
  if (CheckMon(0) <= 0) return kNone;
  for (;;) {
    int16_t p = 0;
    g.Step([&] { p = BattleCommandsService->Command(member); });
    if (p == -1) return kNone;
    if (MonsterAt(p) == kNone) continue;
    if (backNeedsRanged && p <= 3 && !HasRangedWeapon(member)) continue;
    return p;
  }
}

enum class Adjust { kPlain, kThreeQuarters, kDouble };

// One weapon blow at `target`, adjusted, then shown and applied.
void Blow(int16_t member, int16_t target, Adjust adjust, Guard& g) {
  int16_t d = PlayerAttack(member, target);
  RefreshScreen();
  if (d > 0 && Battlers(target).Row == 1 && HasRangedWeapon(member)) d = Half(d);
  if (d > 0 && adjust == Adjust::kThreeQuarters) {
    g.Step([&] { d = static_cast<int16_t>(std::floor(Mul16(d, 3) / 4.0)); });
  } else if (d > 0 && adjust == Adjust::kDouble) {
    g.Step([&] { d = Mul16(d, 2); });
  }
  DamageResults(target) = d > 0 ? d : int16_t{-1};
  int16_t mode = 1;
  DamageDisplay(DamageResults, mode);
}

// The thief's volley: its number of blows, until the monster falls.
void Volley(int16_t member, int16_t target, Adjust adjust, Guard& g) {
  const Battler& thief = Battlers(member);
  const int16_t blows = ThiefBlows(thief.Stats.AglEff + thief.Mods[0]);
  for (int16_t n = 0; n < blows && Battlers(target).Alive == 1; ++n)
    Blow(member, target, adjust, g);
}

// A random target among the candidates (every living monster for a ranged
// weapon, the living front row otherwise), drawn until one is hit on;
// kNone when there is no candidate.
int16_t RandomTarget(int16_t member) {
  const bool ranged = HasRangedWeapon(member);
  if ((ranged ? CheckMon(0) : CheckMon(1)) <= 0) return kNone;
  const int16_t monsters = static_cast<int16_t>(BattlerCount - 3);
  for (;;) {
    const int16_t t = static_cast<int16_t>(RollInt(monsters));
    const Battler& b = Battlers(t);
    if (b.Alive == 1 && (ranged || b.Row == 1)) return t;
  }
}

// "Maraud" and "Annihilate": `strikes` blows at random targets.
int16_t Strikes(int16_t member, int strikes, Guard& g) {
  for (int n = 0; n < strikes; ++n) {
    const int16_t t = RandomTarget(member);
    if (t == kNone) return n == 0 ? 0 : 1;
    Blow(member, t, Adjust::kPlain, g);
  }
  return 1;
}

// A lowering stab: `mod` -= floor(value / 2), no lower than
// -floor(value x 3 / 4).
void Lower(int16_t& mod, int16_t value, Guard& g) {
  g.Step([&] {
    const int16_t lowered = Sub16(mod, Half(value));
    const int16_t bound = static_cast<int16_t>(std::floor(Mul16(value, 3) / 4.0));
    mod = bound < std::abs(static_cast<int32_t>(lowered)) ? Neg16(bound) : lowered;
  });
}

// "Stab Leg" and "Critical Blow": only a front-row position has an effect.
int16_t Stab(int16_t member, bool speed, Guard& g) {
  const int16_t p = AskPosition(member, false, g);
  if (p == kNone || p <= 3) return 0;
  Battler& m = Battlers(MonsterAt(p));
  if (speed) {
    Lower(m.Mods[1], m.Stats.SpdEff, g);
  } else {
    Lower(m.Mods[2], m.Stats.Power, g);
  }
  return 1;
}

int16_t TwoSpells() {
  for (int cast = 0; cast < 2; ++cast) {
    bool cast_made = false;
    for (;;) {
      const int16_t spell = SpellWindow(0, 0);
      if (spell == -1) break;
      if (BattleSpells(spell) > 0) {
        cast_made = true;
        break;
      }
    }
    if (!cast_made) continue;
    DamageDisplay(DamageResults, SpellFxMode);
    int16_t down = 0;
    for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
      Battler& b = Battlers(i);
      if (b.Alive == 0) {
        b.Mods.fill(0);
        ++down;
      }
    }
    if (down == BattlerCount - 3) {
      BattleOutcome = 1;
      return 1;
    }
  }
  return 1;
}

int16_t MageSkill(int16_t member, int16_t skill, Guard& g) {
  PartyMember& s = Battlers(member).Stats;
  switch (skill) {
    case 1: {
      const int16_t x = Half(s.MP);
      s.MP = static_cast<int16_t>(s.MP - x);
      AddCapped(s.HP, Half(x), s.MaxHP, g);
      return 1;
    }
    case 2: AddCapped(s.MP, static_cast<int16_t>(s.MaxMP / 10), s.MaxMP, g); return 1;
    case 3: {
      const int16_t x = Half(s.HP);
      s.HP = static_cast<int16_t>(s.HP - x);
      AddCapped(s.MP, Half(x), s.MaxMP, g);
      return 1;
    }
    case 4:
      AddCapped(s.MP, static_cast<int16_t>(std::floor(s.MaxMP / 10.0)), s.MaxMP, g);
      AddCapped(s.HP, static_cast<int16_t>(std::floor(s.MaxHP / 4.0)), s.MaxHP, g);
      return 1;
    case 5: {
      const int16_t p = AskPosition(member, false, g);
      if (p == kNone) return 0;
      const int16_t t = MonsterAt(p);
      RefreshScreen();
      DamageResults(t) = RoundTo16(Battlers(t).Stats.HP / 2.0);
      int16_t mode = 1;
      DamageDisplay(DamageResults, mode);
      return 1;
    }
    case 6: return TwoSpells();
    default: return 0;
  }
}

int16_t ThiefSkill(int16_t member, int16_t skill, Guard& g) {
  switch (skill) {
    case 1:
      if (CanFlee != 1) return 0;
      BattleOutcome = 3;
      return 1;
    case 2:
    case 4: {
      const int16_t p = AskPosition(member, true, g);
      if (p == kNone) return 0;
      const int16_t t = MonsterAt(p);
      const int volleys = skill == 2 ? 2 : 1;
      for (int v = 0; v < volleys && Battlers(t).Alive == 1; ++v) {
        Volley(member, t, skill == 2 ? Adjust::kThreeQuarters : Adjust::kDouble, g);
      }
      return 1;
    }
    case 3: return Stab(member, true, g);
    case 5: return Stab(member, false, g);
    case 6:
      // Three volleys at random targets; one without a candidate ends the
      // skill, which still counts as used.
      for (int v = 0; v < 3; ++v) {
        const int16_t t = RandomTarget(member);
        if (t == kNone) break;
        Volley(member, t, Adjust::kPlain, g);
      }
      return 1;
    default: return 0;
  }
}

int16_t WarriorSkill(int16_t member, int16_t skill, Guard& g) {
  Battler& w = Battlers(member);
  switch (skill) {
    case 1: g.Step([&] { w.Mods[1] = Add16(w.Mods[1], Half(w.Stats.Spd)); }); return 1;
    case 2: {
      const int16_t p = AskPosition(member, true, g);
      if (p == kNone) return 0;
      const int16_t t = MonsterAt(p);
      Blow(member, t, Adjust::kPlain, g);
      if (Battlers(t).Alive == 1) Blow(member, t, Adjust::kPlain, g);
      return 1;
    }
    case 3:
      AddCapped(w.Stats.HP, static_cast<int16_t>(std::floor(w.Stats.MaxHP / 4.0)), w.Stats.MaxHP,
                g);
      return 1;
    case 4:
      if (CheckMon(1) == 0) return 0;
      for (int16_t j = 0; j <= BattlerCount - 4; ++j) {
        if (Battlers(j).Alive == 1 && Battlers(j).Row == 1) Blow(member, j, Adjust::kPlain, g);
      }
      return 1;
    case 5: return Strikes(member, 4, g);
    case 6: return Strikes(member, 5, g);
    default: return 0;
  }
}

}  // namespace

int16_t SkillList(int16_t member, int16_t skill) {
  Guard g("SkillList");
  switch (member - (BattlerCount - 3)) {
    case 0: return MageSkill(member, skill, g);
    case 1: return ThiefSkill(member, skill, g);
    case 2: return WarriorSkill(member, skill, g);
    default: return 0;
  }
}

}  // namespace kel
