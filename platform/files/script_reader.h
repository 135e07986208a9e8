// The script files' reader: one open stream that the NPC and object
// interpreters, and every service they start (shops, inn, spell shop, the
// journal block, the battle and cut-scene files), read on from in turn.
//
// Fields follow the text-field rules of TextReader (commas and line ends
// separate fields, a quoted field keeps its text verbatim, commas and all).
// Each field read lands in a ScriptField holding both its raw text, for
// sentences that quote a field as written ("050" stays "050"), and its
// numeric value, the number its text begins with (0 when none), unrounded
// for comparisons. I16()/I32() round that value half to even for storage.
//
//   ScriptReader r = ScriptReader::Open("\\data\\tlk.dat");
//   if (!r.SeekByte(pos)) ...;          // 1-based byte from the text index
//   r.Read(ScriptToken);                 // next field into a scratch field
//   if (ScriptToken.text == "*") ...     // raw text
//   int16_t item = r.Read(ScriptArg1).I16();   // value, rounded half-even
//
// The end of the file: once only blanks and line ends are left, AtEnd() is
// true. A field asked for after that reads as empty (value 0). The first
// such read raises InputPastEnd, so the caller's guard logs one line; the
// later ones pass silently (Exhausted() tells loops to stop), so a damaged
// file costs one log line, not one per missing field, and never leaves an
// older field's text in place to be shown again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/rounding.h"
#include "platform/files/textfields.h"

namespace kel {

struct ScriptField {
  std::string text;  // the field as read, without its quotes
  double value = 0;  // the leading number of `text`, unrounded

  int16_t I16() const { return RoundTo16(value); }  // Overflow outside 16 bits
  int32_t I32() const { return RoundTo32(value); }  // Overflow outside 32 bits
  bool operator==(std::string_view t) const { return text == t; }
};

class ScriptReader {
 public:
  ScriptReader() = default;
  explicit ScriptReader(std::string content) : in_(std::move(content)) {}

  // Opens a program-folder file (case-insensitive path); raises FileNotFound.
  static ScriptReader Open(std::string_view relPath);

  // Goes to a 1-based byte position, as the text indexes give them. A
  // position below 1 or past the last byte is refused: the reader is left
  // at the end and the result is false.
  bool SeekByte(int64_t bytePos);

  bool AtEnd() const;                                 // no field left
  bool Exhausted() const { return exhausted_; }       // a field was asked for past the end
  size_t Position() const { return in_.Position(); }  // 0-based
  size_t Size() const { return in_.Size(); }

  // Reads the next field into `into` and returns it.
  ScriptField& Read(ScriptField& into);
  // Reads the next field into a value of the caller's own.
  ScriptField Next();

 private:
  TextReader in_;
  bool exhausted_ = false;
};

}  // namespace kel
