// The stat screen: one member's statistics, equipment and the party's
// inventory, where items are inspected, equipped and drunk.
#pragma once

#include <cstdint>

#include "base/run_state.h"
#include "base/service.h"
#include "state/stat_state.h"

namespace kel {

// The options window that the options button opens at (x, y). It belongs
// to the menus, which draw this screen's panels under it, so this screen
// cannot call it directly: the game hands it down.
class StatScreenOptions {
 public:
  virtual ~StatScreenOptions() = default;
  virtual void OptionsWindow(int16_t x, int16_t y) = 0;
};
inline Service<StatScreenOptions> StatScreenOptionsService{"StatScreenOptions"};

// Runs the screen of member 1..3 until the player closes it (the cursor
// range goes back to the world view's) or steps to another member
// (CurrentChar changed, StatAgain = 1, the range kept for the next call).
// The options button calls StatScreenOptionsService.
void StatScreen(int16_t member);

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kStatScreenStart{StatScreenOptionsService};

}  // namespace kel
