#include "party/options_hook.h"

namespace kel {

std::function<void(int16_t X, int16_t Y)>& OptionsWindowHook() {
  static std::function<void(int16_t, int16_t)> hook;
  return hook;
}

}  // namespace kel
