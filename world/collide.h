// The map view's small mechanisms: the pixel-exact collision test of the
// party, the NPCs' wandering, the right-click hit tests, and the slide of
// the party off a blocked arrival spot after a map crossing.
#pragma once

#include <cstdint>

namespace kel {

// True (-1) when the party's 14 x 32 hitbox at world position (X, Y)
// touches a visible pixel of a blocking tile (or, for layer 3, of any
// tile) on layers FirstLayer..LastLayer, or of a solid object within 64
// pixels. Draws onto CollideScreen with the camera's offset and reads the
// hitbox outline from CollideSample. Any failure counts as blocked and is
// noted in \collide.txt (never in \errors.log).
int16_t Collide(int16_t X, int16_t Y, int16_t FirstLayer, int16_t LastLayer);

// One wandering tick of every NPC of the current map.
void NPCLogic();

// The first active NPC / object whose 32 x 32 box on the screen holds the
// point (SX, SY), -1 when none. Objects must also lie within 64 pixels of
// the party on both axes.
int16_t ReturnNPC(int16_t SX, int16_t SY);
int16_t ReturnObject(int16_t SX, int16_t SY);

// After a crossing onto a blocked spot: moves the party along the edge it
// came through (ExitSide) by the first free offset of +1, +5, +12, +22,
// +35, +51, then -1 ... -51 from LastGoodX / LastGoodY; stays put when all
// are blocked. Does nothing when the arrival spot is free.
void ArrivalSlide();

}  // namespace kel
