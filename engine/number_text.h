// How the screens write numbers: the usual form has one blank before a
// number that is not negative and a minus sign before a negative one
// ("Level: " + 5 shows "Level:  5"); the plain form adds no blank.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

inline std::string ShownNumber(int64_t v) { return (v < 0 ? "" : " ") + std::to_string(v); }
inline std::string PlainNumber(int64_t v) { return std::to_string(v); }

}  // namespace kel
