// The stat screen: one member's statistics, equipment and the party's
// inventory, where items are inspected, equipped and drunk.
#pragma once

#include <cstdint>
#include <functional>

#include "state/stat_state.h"

namespace kel {

// Runs the screen of member 1..3 until the player closes it (the cursor
// range goes back to the world view's) or steps to another member
// (CurrentChar changed, StatAgain = 1, the range kept for the next call).
void StatScreen(int16_t member);

// The options window that the options button opens at (x, y). It belongs to
// the menus, which draw this screen's panels under it, so the game sets it
// at start-up; while unset the button does nothing.
std::function<void(int16_t x, int16_t y)>& OptionsWindowHook();

}  // namespace kel
