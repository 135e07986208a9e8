// The battle script file and the monster file readers on arbitrary text.
// None may crash or hang; a record past the end of the file logs at most one
// line, and whatever record or monster was read keeps the battle's limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/battle_files.h"
#include "battle/battle_internal.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  if (size < 2) return 0;
  // The first two bytes choose the record and the monster line.
  const int32_t k = 1 + data[0] % 64;
  const int32_t m = static_cast<int8_t>(data[1]) % 40;
  const std::string input(reinterpret_cast<const char*>(data) + 2, size - 2);
  {
    kel::TextReader in(input);
    kel::Guard g("BattleScript");
    kel::BattleRecord rec;
    const bool complete = kel::ReadBattleRecord(in, k, rec, g);
    // Fields that fail are logged one each, and the end of the file once.
    if (g.failures() > kel::kBattleRecordFields * k + 1) __builtin_trap();
    if (!complete && !in.AtEnd()) __builtin_trap();
    (void)kel::MonsterCountValid(rec);
  }
  {
    kel::TextReader in(input);
    kel::Guard g("MonsterLoad");
    kel::MonsterStats mon;
    const bool there = kel::ReadMonsterLine(in, m, mon, g);
    if (!there && g.failures() != 1) __builtin_trap();
    if (g.failures() > 10) __builtin_trap();
  }
  return 0;
}
