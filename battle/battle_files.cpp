#include "battle/battle_files.h"

#include "base/errors.h"
#include "base/rounding.h"

namespace kel {

bool ReadBattleRecord(TextReader& in, int32_t k, BattleRecord& rec, Guard& g) {
  for (int32_t group = 1; group <= k; ++group) {
    for (int field = 1; field <= kBattleRecordFields; ++field) {
      // The end of the file ends the reading with one line in the log, not
      // one per missing field of a record number far past it.
      if (in.AtEnd()) {
        g.Step([] { Raise(ErrorCode::InputPastEnd); });
        return false;
      }
      bool read = g.Step([&] {
        TextField f = in.ReadField();  // a blank tail raises InputPastEnd
        auto num = [&] { return RoundTo16(LeadingNumber(f.text)); };
        switch (field) {
          case 1: rec.Cost = num(); break;
          case 2: rec.RandomFlag = num(); break;
          case 3: rec.Count = num(); break;
          case 4: rec.Base = num(); break;
          case 12: rec.Backdrop = f.text; break;
          case 13: rec.FleeFlag = num(); break;
          case 14: rec.Song = num(); break;
          default: rec.Monsters[static_cast<size_t>(field - 5)] = num(); break;
        }
      });
      if (!read && in.AtEnd()) return false;  // that read met the end and logged it
    }
  }
  return true;
}

bool SeekMonsterLine(TextReader& in, int32_t m) {
  if (m < 0) return false;
  for (int32_t line = 0; line < m; ++line) {
    if (in.AtEnd()) return false;
    in.ReadLine();
  }
  // A line of nothing but blanks holds no monster either.
  TextReader probe = in;
  try {
    probe.ReadField();
  } catch (const KelError&) {
    return false;
  }
  return true;
}

bool ReadMonsterLine(TextReader& in, int32_t m, MonsterStats& out, Guard& g) {
  if (!SeekMonsterLine(in, m)) {
    g.Step([] { Raise(ErrorCode::InputPastEnd, "no such monster"); });
    return false;
  }
  out = MonsterStats{};
  int16_t* numbers[] = {&out.Str, &out.Agl, &out.SpdEff, &out.Power,
                        &out.HP,  &out.AL,  &out.EXP,    &out.GoldReward};
  for (int16_t* v : numbers) {
    if (!g.Step([&] { *v = in.ReadI16(); }) && in.AtEnd()) return true;
  }
  if (!g.Step([&] { out.Name = in.ReadString(); }) && in.AtEnd()) return true;
  g.Step([&] { out.Level = in.ReadI16(); });
  return true;
}

}  // namespace kel
