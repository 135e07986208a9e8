// The stat screen: one member's statistics, equipment and the party's
// inventory, where items are inspected, equipped and drunk.
#pragma once

#include <cstdint>

#include "state/stat_state.h"

namespace kel {

// Runs the screen of member 1..3 until the player closes it (the cursor
// range goes back to the world view's) or steps to another member
// (CurrentChar changed, StatAgain = 1, the range kept for the next call).
// The options button calls OptionsWindowHook (state/stat_state.h).
void StatScreen(int16_t member);

}  // namespace kel
