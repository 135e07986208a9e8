// The services that an NPC or object script entry starts. The shop, inn and
// spell shop read their own operands from the script stream that the
// interpreter hands them, at its current position, and leave it after their
// last field, so the entry's remaining fields are read from there on.
#pragma once

#include <cstdint>

#include "battle/battle.h"
#include "party/script_services.h"
#include "platform/files/script_reader.h"

namespace kel {

// The shop, the inn, the spell teacher and the trainer: party/script_services.h.

// A scripted or random fight: BattleScript (battle/battle.h).

// Runs cut scene `sceneNo` of the cut-scene file.
void CutScene(int16_t sceneNo);

}  // namespace kel
