// The menus' release wait: reads the mouse until no button is down, so that
// one click acts once.
#pragma once

#include "display/devices.h"
#include "platform/files/guard.h"
#include "state/engine_state.h"

namespace kel {

inline void WaitButtonsUp(Guard& g) {
  do {
    g.Step([] { MouseGet(); });
  } while (MouseButton != 0);
}

}  // namespace kel
