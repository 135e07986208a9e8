// The script interpreters that a right click on an NPC or an object starts.
#pragma once

#include <cstdint>

namespace kel {

// Runs the first entry of \data\tlk.dat's section for `map` whose
// conditions hold for NPC `npc` (its index in NPCs).
void NPCScript(int16_t map, int16_t npc);

// The same for object `object` (its index in Objects) with \data\osc.dat.
void ObjectScript(int16_t map, int16_t object);

}  // namespace kel
