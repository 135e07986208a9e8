// Numbers as the screens draw them: blank-led (one leading blank when not
// negative, a minus sign otherwise) unless a screen writes them plain.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

inline std::string Plain(int64_t n) { return std::to_string(n); }
inline std::string BlankLed(int64_t n) {
  return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

}  // namespace kel
