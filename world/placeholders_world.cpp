/*
 * Gives fixed answers to world queries and leaves all game state unchanged, whatever the
 * arguments.
 */
#include "world/placeholders_world.h"

namespace kel {

int16_t Collide(int16_t, int16_t, int16_t, int16_t) { return 0; }
int16_t ReturnNPC(int16_t, int16_t) { return -1; }
int16_t ReturnObject(int16_t, int16_t) { return -1; }
void ObjectRender() {}

void NPCLogic() {}

}  // namespace kel
