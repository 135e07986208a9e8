// The battle subsystem's entry points: encounters, the battle set-up from a
// battle script record, the turn engine, the command panel, attacks and
// monster turns, and the battle screen.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"

namespace kel {

// --- encounters and the battle files ---
// Rolls an encounter on the map with a chance of 50 in `divisor`.
void CheckBattle(int16_t map, int32_t divisor);
// Ambush, or the "Shall you attack?" prompt: 1 when a battle follows.
int16_t BattleQuery(int16_t chance);
// Runs the whole battle of battle script record `record` (from 1).
void BattleScript(int16_t record);
// Fills battler slot `slot` (0..5) from line monster + 1 of the monster file.
void MonsterLoad(int16_t monster, int16_t slot);

// --- the turn engine ---
void BattleMain(int16_t monsters, int16_t fleeFlag);
// Plays the turns due in one pass.
void ProcCallback();
// Living monsters whose Row is `row` or greater.
int16_t CheckMon(int16_t row);

// --- the command panel ---
// -1 right click, 0 nothing, 1..3 back-row cell, 4..6 front-row cell,
// 7..14 the commands.
int16_t PlayerClick(int16_t slot);

// --- attacks and monster turns ---
int16_t PlayerAttack(int16_t attacker, int16_t target);
int16_t MonsterAttack(int16_t monster, int16_t target);
void MonsterAction(int16_t monster);

// --- the battle screen ---
struct Battler;
void RefreshScreen();
void bObjPut(const Battler& b, int16_t index);
void DamageDisplay(RangedArray<int16_t, 0, 8>& amounts, int16_t& mode);

}  // namespace kel
