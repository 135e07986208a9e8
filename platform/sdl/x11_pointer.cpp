/*
 * Asks the X server for the pointer's window-relative place in one blocking round trip.
 */
#include "platform/sdl/x11_pointer.h"

#include <X11/Xlib.h>

namespace kel::platform {

bool QueryX11Pointer(void* display, unsigned long window, int& x, int& y) {
  if (!display || window == 0) return false;
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  unsigned int mask = 0;
  if (!XQueryPointer(static_cast<Display*>(display), window, &root, &child, &rootX, &rootY, &winX,
                     &winY, &mask))
    return false;
  // Set only on success; after false the caller's x and y keep their old values.
  x = winX;
  y = winY;
  return true;
}

}  // namespace kel::platform
