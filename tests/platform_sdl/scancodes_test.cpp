/*
 * Checks the one-byte codes that DikFromSdlScancode gives for SDL scancodes, where 0 means that a
 * key has no code. A table pins exact pairs, and sweeps over whole ranges then look for what a
 * table of samples cannot show: gaps and two keys landing on one code. A collision matters because
 * code that sees only the byte could not tell the two keys apart. The tests call the mapping
 * directly and start no part of SDL.
 */
#include "platform/sdl/scancodes.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace kel::platform {
namespace {

// An SDL key and the byte expected for it.
struct Case {
  SDL_Scancode sdl;
  uint8_t dik;
};

// The game's scan codes of the keys it and its players use, including the
// extended keys, whose codes sit at 0x80 and above.
const Case kCases[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

TEST(Scancodes, KeysMapToTheirScanCodes) {
  for (const auto& c : kCases) {
    // A mismatch does not stop the loop, so one run reports every wrong pair, each with SDL's name
    // for the key.
    EXPECT_EQ(DikFromSdlScancode(c.sdl), c.dik) << SDL_GetScancodeName(c.sdl);
  }
}

TEST(Scancodes, EveryLetterDigitAndFunctionKeyIsMapped) {
  std::set<uint8_t> seen;
  std::vector<SDL_Scancode> keys;
  for (int i = SDL_SCANCODE_A; i <= SDL_SCANCODE_Z; ++i)
    keys.push_back(static_cast<SDL_Scancode>(i));
  // SDL numbers the digits 1 to 9 and then 0, so running from 1 up to 0 covers all ten.
  for (int i = SDL_SCANCODE_1; i <= SDL_SCANCODE_0; ++i)
    keys.push_back(static_cast<SDL_Scancode>(i));
  for (int i = SDL_SCANCODE_F1; i <= SDL_SCANCODE_F12; ++i)
    keys.push_back(static_cast<SDL_Scancode>(i));
  for (SDL_Scancode k : keys) {
    const uint8_t d = DikFromSdlScancode(k);
    EXPECT_NE(d, 0) << SDL_GetScancodeName(k);
    // insert reports false in second when the code is already in the set, which means an earlier
    // key of these 48 has it.
    EXPECT_TRUE(seen.insert(d).second) << SDL_GetScancodeName(k) << " shares its code";
  }
  // The letters keep the keyboard's row order: QWERTY row, home row, bottom row.
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_W), 0x11);
  // Counted along the row: A is 0x1E and K is seven keys further, giving 0x25; likewise N is five
  // after Z, 0x2C + 5 = 0x31. SDL orders its letters alphabetically, so a plain offset from A
  // would fail here.
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_K), 0x25);
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_N), 0x31);
}

TEST(Scancodes, NoTwoKeysShareACodeExceptTheIsoBackslash) {
  std::map<uint8_t, std::vector<int>> byCode;
  for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
    const uint8_t d = DikFromSdlScancode(static_cast<SDL_Scancode>(i));
    // Code 0 is left out because all keys without a code share it.
    if (d != 0) byCode[d].push_back(i);
  }
  for (const auto& [dik, sdl] : byCode) {
    // The one permitted pair. The list is in ascending SDL order because the sweep above ran that
    // way, so the backslash comes first.
    if (dik == 0x2B) {
      EXPECT_EQ(sdl, (std::vector<int>{SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH}));
      continue;
    }
    EXPECT_EQ(sdl.size(), 1u) << "code 0x" << std::hex << int(dik) << " has " << std::dec
                              << sdl.size() << " keys";
  }
  // A mapping that returned 0 for nearly everything would have no collisions either; this lower
  // bound keeps the check above from passing on an almost empty map.
  EXPECT_GE(byCode.size(), 100u);
}

TEST(Scancodes, KeysWithoutACodeAndOutOfRangeValuesGiveZero) {
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_UNKNOWN), 0);
  // F24 is a real SDL key, but the codes for function keys are only required up to F12.
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_F24), 0);
  EXPECT_EQ(DikFromSdlScancode(SDL_SCANCODE_LANG1), 0);
  // SDL_NUM_SCANCODES is one past the last valid scancode, the first value that would overrun a
  // table of that size. It must give 0 like any key without a code.
  EXPECT_EQ(DikFromSdlScancode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

}  // namespace
}  // namespace kel::platform
