// The player's side of one exploration pass: hot keys, keyboard walking,
// walking by the mouse, the encounter count, the roof test, right clicks
// on NPCs and objects, and the camera following the party; and the choice
// of the walking arrow shown as the cursor.
#pragma once

#include <cstdint>

#include "platform/scan_codes.h"  // the hot keys' codes

namespace kel {

// Fills WalkZones with its twelve rows.
void WalkZonesInit();

void MainLogic();
// Reads the mouse and sets CursorNo from the cursor's place.
void MouseLogic();

// The divisor of the encounter check that a walking pass makes once
// StepCount has reached `steps`: none (0) up to 1600, then 20000 up to
// 3200, 10000 up to 6499, and 1 (a sure encounter) at 6500.
int32_t EncounterDivisor(int16_t steps);

// The walking arrow for a cursor position (0 up ... 7 up-left, 8 middle).
int16_t CursorForPosition(int16_t x, int16_t y);

}  // namespace kel
