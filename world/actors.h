// The actors of the map view, drawn into the back buffer between tile
// layers 1 and 2: the current map's objects, the party leader and the NPCs.
#pragma once

#include <cstdint>

#include "state/world_types.h"

namespace kel {

// Objects (active ones), then the leader, then the NPCs (active ones);
// advances the leader's walking phase while walking and gives walking NPCs
// the global animation frame.
void ObjectRender();

// One object at its world position, with its outline while Tab is held
// (unless NoOutline); drawn when its corner lies within 32 pixels left of /
// above the view and the view's last column / row.
void OBJPut(const MapObject& Obj);

// CharFrames(Frame) of the first character sheet at world (X, Y), only when
// the whole sprite lies inside the view.
void PlayerPut(int16_t Frame, int16_t X, int16_t Y);

// One NPC: frame Base + Facing + Anim - 1 from its character sheet; not
// drawn when its centre lies in the map's outermost grid squares.
void NPCPut(const NPC& Npc);

}  // namespace kel
