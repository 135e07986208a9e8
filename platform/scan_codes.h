// The keyboard as the game reads it: the backend's keyboard state (KeyState)
// is indexed by the classic PC scan codes of DirectInput, and every key the
// game names is named here, once. (platform/sdl/scancodes.* translates SDL's
// own codes into these.)
#pragma once

namespace kel::key {

constexpr int kEsc = 1;
constexpr int kBackspace = 14;
constexpr int kTab = 15;
constexpr int kQ = 16;
constexpr int kP = 25;
constexpr int kEnter = 28;
constexpr int kS = 31;
constexpr int kD = 32;
constexpr int kF = 33;
constexpr int kG = 34;
constexpr int kJ = 36;
constexpr int kL = 38;
constexpr int kLeftShift = 42;
constexpr int kZ = 44;
constexpr int kC = 46;
constexpr int kB = 48;
constexpr int kM = 50;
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
