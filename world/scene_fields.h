// The cut-scene file read field by field, in the text-field rules of the
// script files: commas and line ends separate fields, a quoted field keeps
// its commas. Each field gives its text as written and its leading number,
// unrounded (I16() rounds it half to even, Overflow outside 16 bits).
//
// At the end of the file: AtEnd() is true once only blanks and line ends
// are left. A field asked for after that reads as empty (value 0); the
// first such read raises InputPastEnd, so the caller's guard logs one line,
// and later ones pass silently, with Exhausted() telling loops to stop.
// This is the same contract as the script files' reader, so the scene
// interpreter can move onto it unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/rounding.h"
#include "platform/files/textfields.h"

namespace kel {

struct SceneField {
  std::string text;  // the field without its quotes
  double value = 0;  // the number the text begins with, 0 when none

  int16_t I16() const { return RoundTo16(value); }
  bool operator==(std::string_view t) const { return text == t; }
};

class SceneFields {
 public:
  SceneFields() = default;
  explicit SceneFields(std::string content) : in_(std::move(content)) {}

  // Opens a program-folder file (case-insensitive path); raises FileNotFound.
  static SceneFields Open(std::string_view relPath);

  bool AtEnd() const { return in_.AtEnd(); }
  bool Exhausted() const { return exhausted_; }
  SceneField Next();

 private:
  TextReader in_;
  bool exhausted_ = false;
};

}  // namespace kel
