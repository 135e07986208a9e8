// The keyboard state that the game reads is indexed by the classic PC scan
// codes of DirectInput (DIK_*): 0x01 Escape, 0x1C Enter, 0xC8 Up and so on,
// with the extended keys (right Ctrl, the arrows, the numpad's Enter and
// divide, the Windows keys) at 0x80 and above. SDL reports its own USB-based
// scancodes; this table translates one to the other.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

namespace kel::platform {

// The game's scan code of an SDL scancode; 0 when the key has none.
uint8_t DikFromSdlScancode(SDL_Scancode code);

}  // namespace kel::platform
