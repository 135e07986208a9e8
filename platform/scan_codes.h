// The keyboard as the game reads it: the backend's keyboard state (KeyState)
// is indexed by the classic PC scan codes of DirectInput, and every key the
// game names is named here, once. (platform/sdl/scancodes.* translates SDL's
// own codes into these.)
#pragma once

namespace kel::key {

constexpr int kEsc = 1;
constexpr int k1 = 2;  // 1 .. 9 are 2 .. 10, in order
constexpr int k9 = 10;
constexpr int k0 = 11;
constexpr int kMinus = 12;
constexpr int kEquals = 13;
constexpr int kBackspace = 14;
constexpr int kTab = 15;
constexpr int kQ = 16;
constexpr int kP = 25;  // the row Q .. P is 16 .. 25, in order
constexpr int kLeftBracket = 26;
constexpr int kRightBracket = 27;
constexpr int kEnter = 28;
constexpr int kA = 30;  // the row A .. L is 30 .. 38, in order
constexpr int kS = 31;
constexpr int kD = 32;
constexpr int kF = 33;
constexpr int kG = 34;
constexpr int kJ = 36;
constexpr int kL = 38;
constexpr int kApostrophe = 40;
constexpr int kLeftShift = 42;
constexpr int kZ = 44;  // the row Z .. M is 44 .. 50, in order
constexpr int kC = 46;
constexpr int kB = 48;
constexpr int kM = 50;
constexpr int kComma = 51;
constexpr int kPeriod = 52;
constexpr int kRightShift = 54;
constexpr int kSpace = 57;
constexpr int kF1 = 59;
constexpr int kF5 = 63;
constexpr int kNumMinus = 74;
constexpr int kNumPlus = 78;
constexpr int kUp = 200;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kDown = 208;

}  // namespace kel::key
