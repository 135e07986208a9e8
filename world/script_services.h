// The services that an NPC or object script entry starts. The shop, inn and
// spell shop read their own operands from the script stream that the
// interpreter hands them, at its current position, and leave it after their
// last field, so the entry's remaining fields are read from there on.
#pragma once

#include "battle/battle.h"

#include <cstdint>

#include "platform/files/script_reader.h"

namespace kel {

// NPC action 15: reads the kind, the pair count and two items per pair
// (kind, count and each pair's first item through ScriptArg1, each pair's
// second item through ScriptArg2), then runs the shop screen.
void Shopping(ScriptReader& script);

// NPC action 16: reads the price into ScriptToken, then offers a rest.
void Inn(ScriptReader& script);

// Object action 17: reads the spell number into ScriptArg1 and the price
// into ScriptArg2, then offers the spell.
void BuySpell(ScriptReader& script);

// NPC action 17: the trainer of one statistic; the interpreter has read the
// kind and price into ScriptArg1 and ScriptArg2 (the greeting quotes the
// price text still in ScriptArg2).
void TrainSkill(int16_t kind, int16_t price);

// A scripted or random fight: BattleScript (battle/battle.h).

// Runs cut scene `sceneNo` of the cut-scene file.
void CutScene(int16_t sceneNo);

}  // namespace kel
