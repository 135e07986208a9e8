#include "base/run_state.h"

#include <utility>
#include <vector>

namespace kel {

namespace {
// Filled while the program's static objects are made; a function's static,
// so that it exists before the first of them registers.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void OnRunReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetRunState() {
  auto& resets = Resets();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace kel
