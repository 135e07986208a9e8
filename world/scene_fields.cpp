/*
 * Pulls one field at a time from the text reader and remembers whether the end was already
 * reported.
 */
#include "world/scene_fields.h"

#include "base/errors.h"

namespace kel {

SceneFields SceneFields::Open(std::string_view relPath) {
  SceneFields f;
  f.in_ = TextReader::Open(relPath);
  return f;
}

SceneField SceneFields::Next() {
  if (in_.AtEnd()) {
    if (!exhausted_) {
      // Set before raising, because the exception leaves the function here.
      exhausted_ = true;
      Raise(ErrorCode::InputPastEnd);
    }
    return {};
  }
  TextField f = in_.ReadField();
  SceneField out;
  // Must come before the move, which gives the text away.
  out.value = LeadingNumber(f.text);
  out.text = std::move(f.text);
  return out;
}

}  // namespace kel
