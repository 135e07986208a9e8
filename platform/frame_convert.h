// Conversion of an 8-bit frame to 32-bit pixels for presenting.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace kel::platform {

// Writes the surface's width * height pixels to `out` (pitch = width) as
// 0xFFRRGGBB, each index looked up in `pal`.
void ConvertFrame(const Surface& s, const Palette& pal, uint32_t* out);

}  // namespace kel::platform
