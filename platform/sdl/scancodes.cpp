#include "platform/sdl/scancodes.h"

#include <array>

namespace kel::platform {

namespace {

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildTable() {
  std::array<uint8_t, SDL_NUM_SCANCODES> t{};

  // Letters, in the order of their rows on the keyboard.
  t[SDL_SCANCODE_Q] = 0x10;
  t[SDL_SCANCODE_W] = 0x11;
  t[SDL_SCANCODE_E] = 0x12;
  t[SDL_SCANCODE_R] = 0x13;
  t[SDL_SCANCODE_T] = 0x14;
  t[SDL_SCANCODE_Y] = 0x15;
  t[SDL_SCANCODE_U] = 0x16;
  t[SDL_SCANCODE_I] = 0x17;
  t[SDL_SCANCODE_O] = 0x18;
  t[SDL_SCANCODE_P] = 0x19;
  t[SDL_SCANCODE_A] = 0x1E;
  t[SDL_SCANCODE_S] = 0x1F;
  t[SDL_SCANCODE_D] = 0x20;
  t[SDL_SCANCODE_F] = 0x21;
  t[SDL_SCANCODE_G] = 0x22;
  t[SDL_SCANCODE_H] = 0x23;
  t[SDL_SCANCODE_J] = 0x24;
  t[SDL_SCANCODE_K] = 0x25;
  t[SDL_SCANCODE_L] = 0x26;
  t[SDL_SCANCODE_Z] = 0x2C;
  t[SDL_SCANCODE_X] = 0x2D;
  t[SDL_SCANCODE_C] = 0x2E;
  t[SDL_SCANCODE_V] = 0x2F;
  t[SDL_SCANCODE_B] = 0x30;
  t[SDL_SCANCODE_N] = 0x31;
  t[SDL_SCANCODE_M] = 0x32;

  // The digit row: 1..9 are 0x02..0x0A, 0 is 0x0B (SDL orders them the same).
  for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>(0x02 + i);

  // The main block's other keys.
  t[SDL_SCANCODE_ESCAPE] = 0x01;
  t[SDL_SCANCODE_MINUS] = 0x0C;
  t[SDL_SCANCODE_EQUALS] = 0x0D;
  t[SDL_SCANCODE_BACKSPACE] = 0x0E;
  t[SDL_SCANCODE_TAB] = 0x0F;
  t[SDL_SCANCODE_LEFTBRACKET] = 0x1A;
  t[SDL_SCANCODE_RIGHTBRACKET] = 0x1B;
  t[SDL_SCANCODE_RETURN] = 0x1C;
  t[SDL_SCANCODE_LCTRL] = 0x1D;
  t[SDL_SCANCODE_SEMICOLON] = 0x27;
  t[SDL_SCANCODE_APOSTROPHE] = 0x28;
  t[SDL_SCANCODE_GRAVE] = 0x29;
  t[SDL_SCANCODE_LSHIFT] = 0x2A;
  t[SDL_SCANCODE_BACKSLASH] = 0x2B;
  // The ISO key left of Enter sits where the US backslash is and sends the
  // same PC scan code; SDL names the two apart, the game cannot.
  t[SDL_SCANCODE_NONUSHASH] = 0x2B;
  t[SDL_SCANCODE_COMMA] = 0x33;
  t[SDL_SCANCODE_PERIOD] = 0x34;
  t[SDL_SCANCODE_SLASH] = 0x35;
  t[SDL_SCANCODE_RSHIFT] = 0x36;
  t[SDL_SCANCODE_LALT] = 0x38;
  t[SDL_SCANCODE_SPACE] = 0x39;
  t[SDL_SCANCODE_CAPSLOCK] = 0x3A;
  t[SDL_SCANCODE_NONUSBACKSLASH] = 0x56;  // the ISO key right of left Shift

  // Function keys: F1..F10 are 0x3B..0x44, F11 and F12 come later.
  for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(0x3B + i);
  t[SDL_SCANCODE_F11] = 0x57;
  t[SDL_SCANCODE_F12] = 0x58;
  t[SDL_SCANCODE_F13] = 0x64;
  t[SDL_SCANCODE_F14] = 0x65;
  t[SDL_SCANCODE_F15] = 0x66;

  // Lock keys and the keys above the arrows.
  t[SDL_SCANCODE_NUMLOCKCLEAR] = 0x45;
  t[SDL_SCANCODE_SCROLLLOCK] = 0x46;
  t[SDL_SCANCODE_PRINTSCREEN] = 0xB7;
  t[SDL_SCANCODE_PAUSE] = 0xC5;

  // The numeric keypad.
  t[SDL_SCANCODE_KP_MULTIPLY] = 0x37;
  t[SDL_SCANCODE_KP_7] = 0x47;
  t[SDL_SCANCODE_KP_8] = 0x48;
  t[SDL_SCANCODE_KP_9] = 0x49;
  t[SDL_SCANCODE_KP_MINUS] = 0x4A;
  t[SDL_SCANCODE_KP_4] = 0x4B;
  t[SDL_SCANCODE_KP_5] = 0x4C;
  t[SDL_SCANCODE_KP_6] = 0x4D;
  t[SDL_SCANCODE_KP_PLUS] = 0x4E;
  t[SDL_SCANCODE_KP_1] = 0x4F;
  t[SDL_SCANCODE_KP_2] = 0x50;
  t[SDL_SCANCODE_KP_3] = 0x51;
  t[SDL_SCANCODE_KP_0] = 0x52;
  t[SDL_SCANCODE_KP_PERIOD] = 0x53;
  t[SDL_SCANCODE_KP_EQUALS] = 0x8D;
  t[SDL_SCANCODE_KP_ENTER] = 0x9C;
  t[SDL_SCANCODE_KP_COMMA] = 0xB3;
  t[SDL_SCANCODE_KP_DIVIDE] = 0xB5;

  // Extended keys: right-hand modifiers, the edit block and the arrows.
  t[SDL_SCANCODE_RCTRL] = 0x9D;
  t[SDL_SCANCODE_RALT] = 0xB8;
  t[SDL_SCANCODE_HOME] = 0xC7;
  t[SDL_SCANCODE_UP] = 0xC8;
  t[SDL_SCANCODE_PAGEUP] = 0xC9;
  t[SDL_SCANCODE_LEFT] = 0xCB;
  t[SDL_SCANCODE_RIGHT] = 0xCD;
  t[SDL_SCANCODE_END] = 0xCF;
  t[SDL_SCANCODE_DOWN] = 0xD0;
  t[SDL_SCANCODE_PAGEDOWN] = 0xD1;
  t[SDL_SCANCODE_INSERT] = 0xD2;
  t[SDL_SCANCODE_DELETE] = 0xD3;
  t[SDL_SCANCODE_LGUI] = 0xDB;
  t[SDL_SCANCODE_RGUI] = 0xDC;
  t[SDL_SCANCODE_APPLICATION] = 0xDD;
  t[SDL_SCANCODE_POWER] = 0xDE;
  t[SDL_SCANCODE_SLEEP] = 0xDF;

  // Keys of Japanese and Brazilian keyboards.
  t[SDL_SCANCODE_INTERNATIONAL1] = 0x73;  // Ro (ABNT C1)
  t[SDL_SCANCODE_INTERNATIONAL2] = 0x70;  // Kana
  t[SDL_SCANCODE_INTERNATIONAL3] = 0x7D;  // Yen
  t[SDL_SCANCODE_INTERNATIONAL4] = 0x79;  // Convert
  t[SDL_SCANCODE_INTERNATIONAL5] = 0x7B;  // No convert

  // Media and browser keys.
  t[SDL_SCANCODE_AUDIOPREV] = 0x90;
  t[SDL_SCANCODE_AUDIONEXT] = 0x99;
  t[SDL_SCANCODE_MUTE] = 0xA0;
  t[SDL_SCANCODE_CALCULATOR] = 0xA1;
  t[SDL_SCANCODE_AUDIOPLAY] = 0xA2;
  t[SDL_SCANCODE_AUDIOSTOP] = 0xA4;
  t[SDL_SCANCODE_VOLUMEDOWN] = 0xAE;
  t[SDL_SCANCODE_VOLUMEUP] = 0xB0;
  t[SDL_SCANCODE_AC_HOME] = 0xB2;
  t[SDL_SCANCODE_AC_SEARCH] = 0xE5;
  t[SDL_SCANCODE_AC_BOOKMARKS] = 0xE6;
  t[SDL_SCANCODE_AC_REFRESH] = 0xE7;
  t[SDL_SCANCODE_AC_STOP] = 0xE8;
  t[SDL_SCANCODE_AC_FORWARD] = 0xE9;
  t[SDL_SCANCODE_AC_BACK] = 0xEA;
  t[SDL_SCANCODE_COMPUTER] = 0xEB;
  t[SDL_SCANCODE_MAIL] = 0xEC;
  t[SDL_SCANCODE_MEDIASELECT] = 0xED;
  return t;
}

constexpr auto kTable = BuildTable();

}  // namespace

uint8_t DikFromSdlScancode(SDL_Scancode code) {
  auto i = static_cast<int>(code);
  if (i < 0 || i >= static_cast<int>(kTable.size())) return 0;
  return kTable[static_cast<size_t>(i)];
}

}  // namespace kel::platform
