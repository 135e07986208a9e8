// A fight from one record of the battle script file: its cost, its
// monsters (listed or drawn), its backdrop, song and flight rule.
#include <cmath>

#include "base/errors.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/dialogs.h"
#include "display/number_text.h"
#include "platform/files/guard.h"
#include "platform/random.h"
#include "state/globals.h"

namespace kel {

int MonsterFieldForRoll(int d) {
  if (d <= 0) return 1;
  if (d <= 16) return 2;
  if (d <= 33) return 3;
  if (d <= 50) return 4;
  if (d <= 66) return 5;
  if (d <= 83) return 6;
  return 7;
}

bool MonsterCountValid(const BattleRecord& rec) {
  if (rec.RandomFlag == 0) return rec.Count >= 1 && rec.Count <= 6;
  // base + 1 + floor(r * count) runs from base + 1 to base + count.
  int32_t spread = rec.Count < 1 ? 1 : rec.Count;
  return rec.Count >= 0 && rec.Base >= 0 && rec.Base + spread <= 6;
}

bool RecordFieldsAMonster(const BattleRecord& rec, Guard& g) {
  TextReader file;
  if (!g.Step([&] { file = TextReader::Open(kMonsterFile); })) return false;
  const size_t fields = rec.RandomFlag == 0 ? static_cast<size_t>(rec.Count) : rec.Monsters.size();
  for (size_t i = 0; i < fields && i < rec.Monsters.size(); ++i) {
    TextReader in = file;
    if (SeekMonsterLine(in, rec.Monsters[i])) return true;
  }
  g.Step([] { Raise(ErrorCode::BadRecord, "no monster of the record in the monster file"); });
  return false;
}

void BattleScript(int16_t record) {
  Guard g("BattleScript");
  PartyDied = 0;
  BattleRecord rec;
  g.Step([&] {
    TextReader in = TextReader::Open("\\data\\monscrip.dat");
    ReadBattleRecord(in, record, rec, g);
  });
  BattleSong = rec.Song;
  // A battle needs one monster, and the battler table has room for six:
  // a record that cannot keep to that is refused before anything is charged.
  if (!MonsterCountValid(rec)) {
    g.Step([] { Raise(ErrorCode::BadRecord, "monster count outside 1..6"); });
    return;
  }
  // Nor can a battle be fought when none of its monsters can be loaded: it
  // would be won before it began.
  if (!RecordFieldsAMonster(rec, g)) return;
  if (Gold < rec.Cost) {
    DisplayText("You need " + BlankLed(rec.Cost) + " gold to fight!");
    return;
  }
  Gold -= rec.Cost;
  int16_t n = 0;
  if (rec.RandomFlag == 0) {
    n = rec.Count;
    for (int16_t i = 0; i < n; ++i) BattleMonIDs(i) = rec.Monsters[static_cast<size_t>(i)];
  } else {
    n = static_cast<int16_t>(rec.Base + 1 +
                             static_cast<int>(std::floor(static_cast<float>(rec.Count) * Rnd())));
    for (int16_t i = 0; i < n; ++i) {
      int field = MonsterFieldForRoll(RollInt(100));
      BattleMonIDs(i) = rec.Monsters[static_cast<size_t>(field - 1)];
    }
  }
  BattleBackFile = rec.Backdrop;
  BattleMain(n, rec.FleeFlag);
}

}  // namespace kel
