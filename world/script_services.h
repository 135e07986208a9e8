// The services that an NPC or object script entry starts. The shop, inn and
// spell shop read their own operands from the script stream that the
// interpreter hands them, at its current position, and leave it after their
// last field, so the entry's remaining fields are read from there on.
#pragma once

#include <cstdint>

#include "base/run_state.h"
#include "base/service.h"
#include "party/script_services.h"
#include "platform/files/script_reader.h"

namespace kel {

// The shop, the inn, the spell teacher and the trainer: party/script_services.h.

// The fights that script entries start: the battle of battle script record
// `record` (from 1), after which PartyDied is 1 when it was lost. The game
// hands down BattleScript (battle/battle.h).
class ScriptFights {
 public:
  virtual ~ScriptFights() = default;
  virtual void Fight(int16_t record) = 0;
};
inline Service<ScriptFights> ScriptFightsService{"ScriptFights"};

// Runs cut scene `sceneNo` of the cut-scene file.
void CutScene(int16_t sceneNo);

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kScriptFightsStart{ScriptFightsService};

}  // namespace kel
