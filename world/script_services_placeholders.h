// What the stand-ins of the script services were asked to do, and the
// outcome a test chooses for the stand-in fight. Goes away with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

struct ServiceCall {
  std::string name;                   // "Shopping", "Inn", ...
  std::vector<std::string> operands;  // the operand texts it consumed or was given
};

struct ServicePlaceholderState {
  std::vector<ServiceCall> calls;
};
inline ServicePlaceholderState ServicePlaceholders;

}  // namespace kel
