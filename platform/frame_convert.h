// Conversion of an 8-bit frame to 32-bit pixels for presenting.
#pragma once

#include <cstdint>

#include "platform/surface.h"

namespace kel::platform {

// Writes the surface's width * height pixels to `out` (pitch = width) as
// 0xFFRRGGBB, each index looked up in `pal`.
// Uses the processor's wide byte permutes where it has them.
void ConvertFrame(const Surface& s, const Palette& pal, uint32_t* out);

// The same by table lookups alone, on any processor (for tests and
// benchmarks of the fallback).
void ConvertFramePortable(const Surface& s, const Palette& pal, uint32_t* out);

}  // namespace kel::platform
