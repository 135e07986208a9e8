/*
 * Reads a script's fields in turn through one TextReader, pairing each field's raw text with its
 * leading number.
 */
#include "platform/files/script_reader.h"

#include "base/errors.h"

namespace kel {

ScriptReader ScriptReader::Open(std::string_view relPath) {
  ScriptReader r;
  r.in_ = TextReader::Open(relPath);
  return r;
}

bool ScriptReader::SeekByte(int64_t bytePos) {
  if (bytePos < 1 || bytePos > static_cast<int64_t>(in_.Size())) {
    in_.Seek(in_.Size());
    return false;
  }
  // Position 1 becomes offset 0; with 10 bytes, positions 1 to 10 give offsets 0 to 9.
  in_.Seek(static_cast<size_t>(bytePos - 1));
  return true;
}

bool ScriptReader::AtEnd() const { return in_.NoFieldLeft(); }

ScriptField ScriptReader::Next() {
  ScriptField f;
  Read(f);
  return f;
}

ScriptField& ScriptReader::Read(ScriptField& into) {
  if (in_.NoFieldLeft()) {
    into.text.clear();
    into.value = 0;
    if (!exhausted_) {
      // Set before Raise leaves the function, so the next call returns quietly.
      exhausted_ = true;
      Raise(ErrorCode::InputPastEnd);
    }
    return into;
  }
  into.text = in_.ReadField().text;
  into.value = LeadingNumber(into.text);
  return into;
}

}  // namespace kel
