// The battle's own state: the combatants, the outcome, the potions set
// aside, the coming battle's monster list, backdrop and song, and the
// amounts the next damage display shows. Only the battle reads and writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/ranged_array.h"
#include "base/run_state.h"
#include "platform/surface.h"
#include "state/backdrop_state.h"  // Background: the battle backdrop
#include "state/party_types.h"

namespace kel {

// One combatant. A member's Stats are a full copy of its party record; a
// monster's hold the values of its line of the monster file.
struct Battler {
  PartyMember Stats;
  int16_t Side = 0;       // 0 monster, 1 party member
  int16_t Downed = 0;     // 1 = down (drawn with the down picture)
  int16_t Column = 0;     // 0..2, left to right
  int16_t Row = 0;        // monsters: 1 front, 0 back; members: 2
  double Gauge = 0;       // time gauge 0..300; the turn comes above 299
  int16_t Alive = 0;      // 1 alive, 0 dead
  int16_t BackRow = 0;    // members: 1 = back row
  double Aware = 0;       // the skill gauge 0..100 (members)
  int16_t MonsterID = 0;  // a monster's line of the monster file
  int16_t GoldReward = 0;
  int16_t TurnsThisCycle = 0;  // 0..3
  // 0 agility, 1 speed, 2 strength/power, 3 armour, 4 hold (members' turns left)
  std::array<int16_t, 5> Mods{};
};

inline RangedArray<Battler, 0, 8> Battlers;  // monsters from slot 0, then mage, thief, warrior
inline int16_t BattlerCount = 0;             // monsters + 3
inline int16_t BattleOutcome = 0;            // 0 running, 1 won, 2 lost, 3 fled
inline int16_t CanFlee = 0;                  // 1 = the party may flee
inline int16_t HealPotions = 0;              // items 62 set aside for the battle
inline int16_t ManaPotions = 0;              // items 60 set aside for the battle

// The coming battle, set from its battle script record.
inline RangedArray<int16_t, 0, 5> BattleMonIDs;
inline std::string BattleBackFile;
inline int16_t BattleSong = 0;  // \music\Battle<n>.it when above 0

// The next damage display: above 0 an amount, below 0 a miss, 0 nothing.
inline RangedArray<int16_t, 0, 8> DamageResults;
inline int16_t SpellFxMode = 0;  // the mode a spell or skill leaves: 3 heals

// Set once a battle has logged a battler that cannot gain gauge, so the
// log gets one line per battle, not one per pass.
inline bool BattleStallLogged = false;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kBattleStateStart{
    Battlers,     BattlerCount,   BattleOutcome, CanFlee,       HealPotions, ManaPotions,
    BattleMonIDs, BattleBackFile, BattleSong,    DamageResults, SpellFxMode, BattleStallLogged};

}  // namespace kel
