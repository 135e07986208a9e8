// The code of the KelError that a call raises, or 0 when it raises none.
#pragma once

#include <functional>

#include "base/errors.h"

namespace kel::test {

inline ErrorCode CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KelError& e) {
    return e.code();
  }
  return static_cast<ErrorCode>(0);
}

}  // namespace kel::test
