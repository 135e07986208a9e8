// One frame of the exploration loop: the world view with its actors, the
// cursor, the frame rate and debug overlay, the border, then the flip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// Draws a frame on every GameSpeed-th pass: clear, world with actors,
// cursor choice, frame rate, debug overlay, cursor, palette, border, flip.
void RenderIn();

// The three lines of the debug overlay, in drawing order, with where each
// goes. The memory line is left out when the memory query fails.
struct OverlayLine {
  int32_t x = 0;
  int32_t y = 0;
  std::string text;
};
std::vector<OverlayLine> DebugOverlayLines();
// A byte count / 1024 as the overlay writes it: decimal, a fraction only
// when not whole, at most 15 significant digits, and a minus sign when the
// count does not fit a signed 32-bit value (the overlay's memory figures
// are 32-bit, so a larger count shows as negative).
std::string OverlayKB(int64_t bytes);

}  // namespace kel
