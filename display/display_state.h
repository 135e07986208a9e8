// The display services' own state: the input devices' last readings, the
// screen's rectangle, the cursor shapes and the palette cycling's clock.
// Only display/ reads and writes it.
#pragma once

#include <cstdint>

#include "base/ranged_array.h"
#include "base/run_state.h"
#include "platform/backend.h"
#include "platform/surface.h"
#include "state/types.h"

namespace kel {

// --- input ---
inline platform::MouseReading MouseState{};
inline platform::MemoryStatus MemStatus{};
inline bool InputAcquired = false;  // keyboard and mouse acquired

// --- the screen ---
inline platform::Rect ScreenRect{0, 0, 0, 0};  // (0, 0, 640, 480) once set up

// --- the cursor shapes (loaded by GFXLoad, drawn by MouseRender) ---
inline platform::SurfacePtr CursorSheet;
inline RangedArray<SpriteRect, 0, 9> Cursors;

// --- palette cycling ---
inline int64_t LastPalTick = 0;  // clock at the last palette rotation

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kDisplayStateStart{MouseState,  MemStatus, InputAcquired, ScreenRect,
                                         CursorSheet, Cursors,   LastPalTick};

}  // namespace kel
