// The player's side of one exploration pass: hot keys, keyboard walking,
// walking by the mouse, the encounter count, the roof test, right clicks
// on NPCs and objects, and the camera following the party; and the choice
// of the walking arrow shown as the cursor.
#pragma once

#include <cstdint>

namespace kel {

// Fills WalkZones with its twelve rows.
void WalkZonesInit();

void MainLogic();
// Reads the mouse and sets CursorNo from the cursor's place.
void MouseLogic();

// The walking arrow for a cursor position (0 up ... 7 up-left, 8 middle).
int16_t CursorForPosition(int16_t x, int16_t y);

// Scan codes of the hot keys and arrows.
namespace key {
constexpr int kEsc = 1, kTab = 15, kQ = 16, kP = 25, kS = 31, kD = 32, kF = 33, kG = 34, kJ = 36, kL = 38,
              kZ = 44, kC = 46, kB = 48, kM = 50, kF1 = 59, kF5 = 63, kNumMinus = 74, kNumPlus = 78,
              kUp = 200, kLeft = 203, kRight = 205, kDown = 208;
}  // namespace key

}  // namespace kel
