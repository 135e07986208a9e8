// Program-wide state of the engine that every layer shares: the display's
// surfaces, the keyboard, the cursor, the game speed and the screenshots'
// numbering. The display services' own readings are display/display_state.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/run_state.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/surface.h"

namespace kel {

using platform::Palette;
using platform::Rect;
using platform::SurfacePtr;

// --- display (set up by DirectXInit, released by DirectXDone) ---
inline std::unique_ptr<platform::Display> DD;  // the display
inline SurfacePtr Primary;                     // the visible surface
inline SurfacePtr BackBuffer;                  // every screen draws here
inline SurfacePtr ScreenSave;                  // the screen behind dialogs
inline SurfacePtr CollideScreen;               // 640 x 480 collision work surface
inline SurfacePtr CollideSample;               // 14 x 32 collision work surface
inline Rect CollideRect{0, 0, 0, 0};           // (0, 0, 14, 32) once set up: the whole sample

// The back buffer's text font: name, size, bold.
struct FontDesc {
  const char* Name = "Courier New";
  int16_t Size = 10;
  bool Bold = false;
};
inline FontDesc Font;

inline Palette Pal{};  // the game palette; flags stay 0

// --- input ---
inline std::array<uint8_t, 256> KeyState{};  // by scan code, non-zero = down

// --- cursor ---
inline int16_t MouseX = 0;
inline int16_t MouseY = 0;
inline int16_t MouseButton = 0;  // 0 none, 1 left, 2 right
inline int16_t MouseMinX = 48;
inline int16_t MouseMaxX = 592;
inline int16_t MouseMinY = 48;
inline int16_t MouseMaxY = 432;
inline int16_t CursorNo = 7;
inline int16_t KeyCursorOn = 0;
inline int16_t KeyCursorX = 0;
inline int16_t KeyCursorY = 0;

// --- timing and the view ---
inline int16_t GameSpeed = 2;
inline int16_t FrameTick = 0;  // passes since the last drawn frame

// --- screenshots ---
inline int16_t ShotNo = 0;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kEngineStateStart{
    DD,          Primary,    BackBuffer, ScreenSave, CollideScreen, CollideSample,
    CollideRect, Font,       Pal,        KeyState,   MouseX,        MouseY,
    MouseButton, MouseMinX,  MouseMaxX,  MouseMinY,  MouseMaxY,     CursorNo,
    KeyCursorOn, KeyCursorX, KeyCursorY, GameSpeed,  FrameTick,     ShotNo};

}  // namespace kel
