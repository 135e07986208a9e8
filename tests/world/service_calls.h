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
  std::vector<std::string> operands;  // what it was given, as texts
};

struct ServicePlaceholderState {
  std::vector<ServiceCall> calls;
};
inline ServicePlaceholderState ServicePlaceholders;
inline const RunStart kServicePlaceholdersStart{ServicePlaceholders};

}  // namespace kel
