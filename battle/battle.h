// The battle subsystem's entry points: encounters, the battle set-up from a
// battle script record, the turn engine, the command panel, attacks and
// monster turns, and the battle screen.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"
#include "base/run_state.h"
#include "base/service.h"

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

// Where a member's turn takes its commands (and its targets) from, in the
// values of PlayerClick. The game hands down the command panel.
class BattleCommands {
 public:
  virtual ~BattleCommands() = default;
  virtual int16_t Command(int16_t slot) = 0;
};
inline Service<BattleCommands> BattleCommandsService{"BattleCommands"};
// The command panel as a source of commands: PlayerClick.
BattleCommands& CommandPanel();

// --- attacks and monster turns ---
int16_t PlayerAttack(int16_t attacker, int16_t target);
int16_t MonsterAttack(int16_t monster, int16_t target);
void MonsterAction(int16_t monster);

// --- the end of a battle ---
// After a win: the experience and gold, the level-ups, the victory screen.
void BonusScreen();
// At most one level for each member (the dead too) whose EXP is 500 or more.
void CheckLevelUp();
// After a loss: returns once a saved game is loaded; "no" ends the program.
void DeathScreen();

// The death screen's ways out, which belong to the saved games and the
// closing screen above the battle: the game hands them down. LoadGame is
// the slot menu (0 when nothing was loaded); GameDone the closing screen.
class DeathScreenExits {
 public:
  virtual ~DeathScreenExits() = default;
  virtual int16_t LoadGame(int16_t slot) = 0;
  virtual void GameDone() = 0;
};
inline Service<DeathScreenExits> DeathScreenExitsService{"DeathScreenExits"};

// --- the mage's spells ---
// The spell list: a spell number 0..29, or -1 when cancelled.
int16_t SpellWindow(int16_t X, int16_t Y);
// The target picker: 1 once the spell took effect, 0 when cancelled.
int16_t BattleSpells(int16_t spell);
// Applies `spell` to `target` (a battler, a row 0/1, or 1 for all): 1 when
// it took effect and was paid for, 0 when it reached nobody.
int16_t SpellEffects(int16_t spell, int16_t target);

// --- the members' skills ---
// The acting member's skill list: the skill 1..6, or 0 when cancelled.
int16_t SkillWindow(int16_t X, int16_t Y, int16_t member);
// Carries out the skill: 1 when used, 0 when not (no target, cancelled,
// not possible).
int16_t SkillList(int16_t member, int16_t skill);

// --- the battle screen ---
struct Battler;
void RefreshScreen();
void bObjPut(const Battler& b, int16_t index);
void DamageDisplay(RangedArray<int16_t, 0, 8>& amounts, int16_t& mode);

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kBattleServicesStart{BattleCommandsService, DeathScreenExitsService};

}  // namespace kel
