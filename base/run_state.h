// One reset of every program-wide value, so that several runs of the game
// (the in-process sessions, every test) can follow one another in one
// process as if each were the first.
//
// Program-wide state lives in inline variables (state/, one header per
// subsystem's share). Each such header ends with one RunStart naming all of
// its variables: it remembers their values at program start, and
// ResetRunState puts them back. A value that is not copyable (a display, a
// unique pointer) goes back to a default-made one. A layer below state/
// with values of its own (the random generator, the audio layer) adds a
// step with OnRunReset.
#pragma once

#include <functional>
#include <type_traits>

namespace kel {

// Adds a step to every later ResetRunState.
void OnRunReset(std::function<void()> reset);

// Puts every registered value back to its start, the last registered first.
void ResetRunState();

// Remembers the start values of the variables it is given.
class RunStart {
 public:
  template <class... T>
  explicit RunStart(T&... vars) {
    (Remember(vars), ...);
  }

 private:
  template <class T>
  static void Remember(T& var) {
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
      OnRunReset([&var, start = var] { var = start; });
    } else {
      OnRunReset([&var] { var = T{}; });
    }
  }
};

}  // namespace kel
