// One monster's battler record from the monster file, scaled by the
// difficulty option.
#include "base/checked.h"
#include "base/errors.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

void ScaleByDifficulty(PartyMember& s, int16_t difficulty) {
  // Floor divisions of the values just read (non-negative in sound data;
  // the checked sums keep a wild value from wrapping).
  auto fdiv = [](int16_t v, int d) {
    return static_cast<int16_t>(v >= 0 ? v / d : -((-v + d - 1) / d));
  };
  switch (difficulty) {
    case 1:
      s.HP = Sub16(s.HP, fdiv(s.HP, 4));
      s.EXP = Add16(s.EXP, fdiv(s.EXP, 3));
      break;
    case 2: s.EXP = Add16(s.EXP, fdiv(s.EXP, 3)); break;
    case 4: s.HP = Add16(s.HP, fdiv(s.HP, 5)); break;
    case 5:
      s.HP = Add16(s.HP, fdiv(s.HP, 4));
      s.Power = Add16(s.Power, fdiv(s.Power, 4));
      s.SpdEff = Add16(s.SpdEff, fdiv(s.SpdEff, 4));
      break;
    default: break;
  }
}

bool LoadMonster(int16_t monster, int16_t slot) {
  Guard g("MonsterLoad");
  Battler& b = Battlers(slot);
  // A monster that cannot be read must not keep the last battle's values.
  b = Battler{};
  MonsterStats m;
  bool there = false;
  g.Step([&] {
    TextReader in = TextReader::Open(kMonsterFile);
    there = ReadMonsterLine(in, monster, m, g);
  });
  if (!there) return false;
  PartyMember& s = b.Stats;
  s.Str = m.Str;
  s.Agl = m.Agl;
  s.SpdEff = m.SpdEff;
  s.Power = m.Power;
  s.HP = m.HP;
  s.AL = m.AL;
  s.EXP = m.EXP;
  s.Name = m.Name;
  // The attack rules divide by the level: a level below 1 is told and
  // counts as 1.
  s.Level = m.Level;
  if (s.Level < 1) {
    g.Step([] { Raise(ErrorCode::BadRecord, "monster level below 1"); });
    s.Level = 1;
  }
  b.GoldReward = m.GoldReward;
  g.Step([&] { ScaleByDifficulty(s, Difficulty); });
  s.MaxHP = s.HP;
  return true;
}

void MonsterLoad(int16_t monster, int16_t slot) { LoadMonster(monster, slot); }

}  // namespace kel
