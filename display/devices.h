// The device layer under every screen: display set-up and release, the
// back buffer's font, the keyboard and mouse, the work surfaces, display
// loss and restore, and the small operations every screen loop uses.
#pragma once

#include <cstdint>

#include "base/run_state.h"
#include "base/service.h"

namespace kel {

// Sets up the display, input devices, work surfaces and the palette (read
// from \gfx\kelgame.pal). Each step is guarded.
void DirectXInit();
// Releases the display and input devices.
void DirectXDone();

// True (-1) while the game holds the display, False (0) when taken away.
int16_t ExclusiveMode();
// True when the display had been taken away and has now been restored
// (the caller then reloads its pictures), else False.
int16_t LostSurfaces();

// Shows the back buffer. While the display is taken away it serves the
// window system and waits until the display is back (it never spins
// without end).
void Flip();
// Fills the whole back buffer with colour 0.
void ClearScreen();
// Waits Ms milliseconds on the clock without yielding.
void SDelay(int32_t Ms);

// Reads the mouse (or takes the keyboard-walking point) into MouseX,
// MouseY and MouseButton.
void MouseGet();
void MouseRangeSet(int16_t MinX, int16_t MinY, int16_t MaxX, int16_t MaxY);
// Draws the cursor shape CursorNo at the cursor into the back buffer.
void MouseRender();

// Reads the keyboard into KeyState (the game's "GetDeviceStateKeyboard").
void ReadKeyboard();
// Processes pending window messages.
void YieldToSystem();

// The memory query of the debug overlay: no guard, failures pass to the
// caller.
void QueryMemory();
// The total and available physical memory in bytes: the system's real
// counts, however large.
int64_t TotalMemory();
int64_t AvailMemory();

// Reads \gfx\kelgame.pal into Pal (each colour one guarded step).
void LoadPaletteFile();

// The pictures' reload after a wait in Flip or ClearScreen restored the
// display (the picture surfaces lose their contents with it); the
// exploration loop reloads them itself. The game hands it down.
class PictureReload {
 public:
  virtual ~PictureReload() = default;
  virtual void ReloadPictures() = 0;
};
inline Service<PictureReload> PictureReloadService{"PictureReload"};

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kDevicesStart{PictureReloadService};

}  // namespace kel
