#include "party/options_hook.h"

#include "base/run_state.h"

namespace kel {

std::function<void(int16_t X, int16_t Y)>& OptionsWindowHook() {
  static std::function<void(int16_t, int16_t)> hook;
  // Each run of the program sets it anew at start.
  static const bool cleared = (OnRunReset([] { hook = nullptr; }), true);
  (void)cleared;
  return hook;
}

}  // namespace kel
