// Carrying out a member's command: an attack on a cell, the spell and skill
// commands, the potions, the row steps, passing and flight.
#include "base/checked.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "platform/files/guard.h"
#include "platform/random.h"
#include "state/globals.h"

namespace kel {

namespace {

CommandResult CastSpell(int16_t slot) {
  if (slot != BattlerCount - 3) return CommandResult::kNotNow;
  for (;;) {
    int16_t spell = SpellWindow(0, 0);
    if (spell == -1) return CommandResult::kNotNow;
    if (BattleSpells(spell) > 0) break;
  }
  DamageDisplay(DamageResults, SpellFxMode);
  VictoryTest();
  return CommandResult::kDone;
}

CommandResult UseSkill(int16_t slot) {
  for (;;) {
    int16_t skill = SkillWindow(0, 0, slot);
    if (skill == 0) return CommandResult::kNotNow;
    if (SkillList(slot, skill) > 0) break;
  }
  Battlers(slot).Aware = 0;
  if (BattleOutcome == 3) return CommandResult::kEndTurn;
  VictoryTest();
  return CommandResult::kDone;
}

void Flee() {
  if (RollInt(101) < 50) {
    BattleOutcome = 3;
    return;
  }
  // Every living front-row monster strikes once, in slot order; its gauge
  // and turn count stay as they are.
  for (int16_t j = 0; j <= BattlerCount - 4; ++j) {
    if (Battlers(j).Alive == 1 && Battlers(j).Row == 1) MonsterAction(j);
  }
  // These blows may kill the last member, with no monster turn to come
  // (every monster held): the defeat is told here.
  DefeatTest();
}

}  // namespace

CommandResult CarryOutCommand(int16_t slot, int16_t cmd) {
  Guard g("ProcCallback");
  Battler& b = Battlers(slot);
  PartyMember& s = b.Stats;
  switch (cmd) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      if (!AttackCell(slot, cmd)) return CommandResult::kNotNow;
      VictoryTest();
      return CommandResult::kDone;
    case 7: return CastSpell(slot);
    case 8: return UseSkill(slot);
    case 9:
      if (HealPotions <= 0) return CommandResult::kNotNow;
      --HealPotions;
      g.Step([&] { s.HP = Add16(s.HP, s.MaxHP / 2 - (s.MaxHP < 0 && s.MaxHP % 2 != 0 ? 1 : 0)); });
      if (s.HP > s.MaxHP) s.HP = s.MaxHP;
      return CommandResult::kDone;
    case 10: {
      if (ManaPotions <= 0) return CommandResult::kNotNow;
      --ManaPotions;
      const int16_t a = static_cast<int16_t>(s.MaxMP >= 0 ? s.MaxMP / 4 : -((-s.MaxMP + 3) / 4));
      g.Step([&] { s.MP = Add16(s.MP, a > 50 ? a : 50); });
      if (s.MP > s.MaxMP) s.MP = s.MaxMP;
      return CommandResult::kDone;
    }
    case 11:
      if (b.BackRow != 1) return CommandResult::kNotNow;
      b.BackRow = 0;
      return CommandResult::kDone;
    case 12:
      if (b.BackRow != 0) return CommandResult::kNotNow;
      b.BackRow = 1;
      return CommandResult::kDone;
    case 13: return CommandResult::kDone;
    case 14:
      if (CanFlee != 1) return CommandResult::kNotNow;
      Flee();
      return CommandResult::kDone;
    default: return CommandResult::kNotNow;
  }
}

}  // namespace kel
