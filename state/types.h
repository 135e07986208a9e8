// The shared records of the game. Each record's fields are specified with
// the subsystem that owns it; records whose owners are not built yet are
// added with them.
#pragma once

#include <cstdint>

#include "state/party_types.h"

namespace kel {

// A source rectangle on a picture surface (right and bottom exclusive).
struct SpriteRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int16_t Sheet = 0;  // 1-based surface of the family; 0 = empty; cursors: hot spot x
  int16_t Flag = 0;   // tiles: blocking; cursors: hot spot y
};

}  // namespace kel

#include "state/journal_types.h"
#include "state/world_types.h"
