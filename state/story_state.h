// Program-wide state of the story: the flags that the scripts test and set
// (saved with the game), and the note that the fight a script started was
// lost.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"
#include "base/run_state.h"

namespace kel {

inline RangedArray<int16_t, 0, 299> Flags;  // story flags, saved with the game
inline int16_t PartyDied = 0;  // 1 after the fight the last BattleScript started was lost

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kStoryStateStart{Flags, PartyDied};

}  // namespace kel
