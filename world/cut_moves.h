// The arithmetic of a cut scene's movements: one axis of an actor's walk
// and the glide counts of the camera.
#pragma once

#include <cstdint>

namespace kel {

// One move of a walking actor along one axis: `pos` goes `step` pixels
// toward `target` and stops on it. A step below 1 moves 1 pixel, and the
// sum is taken in 32 bits, so every walk reaches its target and no walk
// overflows on the way.
int16_t StepToward(int16_t pos, int16_t target, int16_t step);

// The pixels per drawn frame of a camera glide of `speed` at `gameSpeed`:
// speed x gameSpeed, and at least 1 when not 0, so that a glide always has
// a bounded count of frames. 0 stays 0 (the glide counts then fail).
double GlideRate(double speed, int16_t gameSpeed);

// The drawn frames a glide still needs on each axis (command 2): the x
// count keeps its fraction, the y count is rounded half to even. Both
// raise DivisionByZero for a rate of 0.
double GlideCountX(int16_t aimX, int16_t x, double rate);
double GlideCountY(int16_t aimY, int16_t y, double rate);

}  // namespace kel
