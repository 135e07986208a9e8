// The pointer's place asked of the X server itself. Under SDL's relative
// mouse mode the window hears only the device's relative motion; a pointer
// put in a place (a tablet, a remote desktop, a virtual machine's pointer)
// sends none, and SDL's own idea of the place no longer moves. Kept apart
// from SDL's headers so that Xlib's macros stay in this one file.
#pragma once

namespace kel::platform {

// The pointer's place relative to the top-left corner of `window` (an X
// window on `display`, an Xlib Display*). False when the server does not
// answer or the pointer is on another screen.
bool QueryX11Pointer(void* display, unsigned long window, int& x, int& y);

}  // namespace kel::platform
