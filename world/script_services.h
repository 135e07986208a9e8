// The services that an NPC or object script entry starts. The shop, inn and
// spell shop read their own operands from the script stream that the
// interpreter hands them, at its current position, and leave it after their
// last field, so the entry's remaining fields are read from there on.
#pragma once

#include <cstdint>

#include "party/script_services.h"
#include "platform/files/script_reader.h"

namespace kel {

// The shop, the inn, the spell teacher and the trainer: party/script_services.h.

// A scripted or random fight from record `record` (from 1) of the battle
// script file. Clears PartyDied first; PartyDied is 1 afterwards when the
// fight was lost.
void BattleScript(int16_t record);

// Runs cut scene `sceneNo` of the cut-scene file.
void CutScene(int16_t sceneNo);

}  // namespace kel
