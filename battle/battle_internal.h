// The pieces the battle files share among themselves and with their tests:
// the table rules, the engine's pass, the member's turn and the attack on a
// cell.
#pragma once

#include <cstdint>
#include <string>

#include "base/ranged_array.h"
#include "battle/battle_files.h"
#include "state/party_types.h"

namespace kel {

// --- set-up from a record ---
// The monster field (1..7) that a roll d = 0..99 selects for a random record.
int MonsterFieldForRoll(int d);
// Whether the record can only give 1..6 monsters (the battler table's room).
bool MonsterCountValid(const BattleRecord& rec);
// Whether one monster the record can field (a fixed list's first `Count`,
// any of the seven for a drawn one) is in the monster file. When none is,
// one line is logged under `g` (the monster file's failure to open, or the
// record's fault) and the battle cannot take place.
bool RecordFieldsAMonster(const BattleRecord& rec, Guard& g);
// The difficulty option's adjustment of a monster just read.
void ScaleByDifficulty(PartyMember& s, int16_t difficulty);
// MonsterLoad, telling whether the monster's line was there. A missing one
// leaves the slot cleared.
bool LoadMonster(int16_t monster, int16_t slot);

// --- the turn engine ---
void SetUpBattle(int16_t monsters, int16_t fleeFlag);
// One pass: the cycle test, the gauges, the turns due.
void EnginePass();
// Counts the dead monsters, clears their modifiers; all dead = won.
void VictoryTest();
// The hand-back after a win or a flight.
void HandBack();
// All three members dead: the battle is lost. Returns whether it is.
bool DefeatTest();

// --- the member's turn ---
// What carrying out a command came to.
enum class CommandResult {
  kNotNow,   // cannot be carried out now: the panel comes again
  kDone,     // the turn goes on with its hold count-down and redraw
  kEndTurn,  // a skill made the party flee: the turn ends at once
};
// Carries out command `cmd` (a cell 1..6 or a command 7..14) of the member
// in `slot`.
CommandResult CarryOutCommand(int16_t slot, int16_t cmd);
// The attack on cell 1..6; false when it cannot be carried out.
bool AttackCell(int16_t member, int16_t cell);
// Whether the member in battle slot `member` holds a ranged weapon.
bool HasRangedWeapon(int16_t member);
// The thief's number of blows for an agility sum (one draw).
int16_t ThiefBlows(int32_t agilitySum);
// The member a front-row monster strikes (three draws at most ... thirty);
// -1 when thirty picks were all dead.
int16_t PickMemberTarget();

// --- the skills ---
// The gauge skill i (1..6) needs with k skills known; k below 1 offers none.
bool SkillUsable(int16_t i, int16_t known, double aware);
// A skill's name as the window shows it: role 0 mage, 1 thief, 2 warrior.
const char* SkillName(int16_t role, int16_t skill);

// --- the rewards ---
// A member's experience factor for d = 3 x the monsters' mean level - its own.
double LevelFactor(double d);

// --- the screen ---
// The frame of BattleFrames that shows monster `monsterID` of the monster
// file standing (downed 0) or down (downed 1): the monsters' pictures
// follow the members' six frames.
inline int32_t MonsterFrame(int16_t monsterID, int16_t downed) { return monsterID + 6 + downed; }
constexpr int32_t kLastBattleFrame = 119;  // BattleFrames runs 0..119
// One frame of DamageDisplay: the battle, the amounts `f` pixels below
// their last place, the palette rotation and the flip.
void DamageFrame(const RangedArray<int16_t, 0, 8>& amounts, int16_t mode, int32_t f);
// The panel's hit tables: the cell (1..6) or command (7..14) under a point,
// 0 for neither.
int16_t CellAt(int32_t x, int32_t y);
int16_t CommandAt(int32_t x, int32_t y);

}  // namespace kel
