// Stand-ins for the collision test, the hit tests and the drawing of the
// world's actors until they are built: nothing blocks, nothing is hit,
// nothing is drawn between the layers.
#pragma once

#include <cstdint>

namespace kel {

// The pixel collision test: True (-1) when the 32 x 32 box at (X, Y)
// meets something solid on layers A..B. Placeholder: always False (free).
int16_t Collide(int16_t X, int16_t Y, int16_t A, int16_t B);
// The first active NPC / object under the screen point, or -1.
// Placeholders: always -1.
int16_t ReturnNPC(int16_t X, int16_t Y);
int16_t ReturnObject(int16_t X, int16_t Y);
// Draws the objects, the party leader and the NPCs. Placeholder: nothing.
void ObjectRender();

// Placeholder: NPC wandering replaces it. No NPC moves.
void NPCLogic();

}  // namespace kel
