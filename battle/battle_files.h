// The two shipped battle files: the battle script file (\data\monscrip.dat,
// a flat stream of 14-field records) and the monster file (\data\mstats.txt,
// monster m on line m + 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/files/guard.h"
#include "platform/files/textfields.h"

namespace kel {

inline constexpr int kBattleRecordFields = 14;
inline constexpr char kMonsterFile[] = "\\data\\mstats.txt";

// One record of the battle script file.
struct BattleRecord {
  int16_t Cost = 0;        // gold charged before the fight
  int16_t RandomFlag = 0;  // 0 fixed list, else drawn at random
  int16_t Count = 0;       // fixed: monsters; random: the spread
  int16_t Base = 0;        // random: base + 1 + floor(r * count) monsters
  std::array<int16_t, 7> Monsters{};
  std::string Backdrop;  // file name under \gfx\ .
  int16_t FleeFlag = 0;  // 1 = the party may flee
  int16_t Song = 0;      // \music\Battle<n>.it when above 0
  bool operator==(const BattleRecord&) const = default;
};

// Reads record k (from 1): the k-th group of 14 fields from the reader's
// position. A field that fails (a number outside 16 bits) is logged under
// `g` and keeps the value of the group before. Reading stops at the end of
// the file, logged once; the fields then keep the values of the last group
// read. Returns false when the file ended before record k was complete.
bool ReadBattleRecord(TextReader& in, int32_t k, BattleRecord& rec, Guard& g);

// The 10 fields of one line of the monster file.
struct MonsterStats {
  int16_t Str = 0, Agl = 0, SpdEff = 0, Power = 0, HP = 0, AL = 0, EXP = 0, GoldReward = 0;
  std::string Name;
  int16_t Level = 0;
  bool operator==(const MonsterStats&) const = default;
};

// Moves the reader past m lines to monster m's line. Returns false, logging
// nothing, when m is negative or the file has no such line (or only blanks
// on it).
bool SeekMonsterLine(TextReader& in, int32_t m);

// Reads monster m (line m + 1) from the reader's position: skips m lines and
// reads the 10 fields after them. Returns false, logged once under `g`, when
// m is negative or the file has no such line; a single field that fails is
// logged and left 0.
bool ReadMonsterLine(TextReader& in, int32_t m, MonsterStats& out, Guard& g);

}  // namespace kel
