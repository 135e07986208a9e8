// Stand-ins for the screens and services that the exploration loop's hot
// keys call and that later work provides: the journal. It does the
// narrowest harmless thing and is replaced, not grown, when its real
// procedure arrives.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/placeholder_state.h"

namespace kel {

// --- screens opened by hot keys ---
void JournalMainOnce();                       // a new journal, JournalMain, released

}  // namespace kel
