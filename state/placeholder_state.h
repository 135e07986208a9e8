// The injection point of the stand-ins for screens still to come: told of
// every stand-in call, its name and its number argument (slot, divisor,
// NPC or object; 0 for none). Nothing in the game listens; the tests count
// the calls through it (tests/support/placeholder_calls.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/run_state.h"

namespace kel {

inline std::function<void(std::string_view name, int32_t arg)> OnPlaceholderCall;

inline void PlaceholderCalled(std::string_view name, int32_t arg = 0) {
  if (OnPlaceholderCall) OnPlaceholderCall(name, arg);
}

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kPlaceholderStateStart{OnPlaceholderCall};

}  // namespace kel
