// What the stood-in services of the scripts were asked to do, for the
// interpreters' tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/run_state.h"

namespace kel {

struct ServiceCall {
  std::string name;                   // "Shopping", "Inn", ...
  std::vector<std::string> operands;  // the operand texts it consumed or was given
};

struct ServicePlaceholderState {
  std::vector<ServiceCall> calls;
};
inline ServicePlaceholderState ServicePlaceholders;
inline const RunStart kServicePlaceholdersStart{ServicePlaceholders};

}  // namespace kel
