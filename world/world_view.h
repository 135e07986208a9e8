// The world view: the tile layers around the camera (WorldRender) and the
// camera (PanCamera, CameraLogic). The palette cycling it shows is a
// display service (display/palette_cycle.h); the exploration loop's frame
// that draws it all is RenderIn (game/render_in.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/palette_cycle.h"

namespace kel {

// Draws layers 0..TopLayer of the current map with the camera at (X, Y);
// with DrawObjects True (-1) the actors go between layers 1 and 2.
void WorldRender(int16_t X, int16_t Y, int16_t DrawObjects);

// One tile copy of a WorldRender: global tile t of layer `layer` at screen
// (x, y). WorldDrawList gives a frame's copies in drawing order (also
// setting ViewTileX/Y and ViewShiftX/Y); cells that fail are logged and
// left out.
struct TileDraw {
  int16_t layer = 0;
  int32_t x = 0;
  int32_t y = 0;
  int16_t tile = 0;  // global tile number, animation frame added
  bool operator==(const TileDraw&) const = default;
};
std::vector<TileDraw> WorldDrawList(int16_t X, int16_t Y);

// The view's start values: 17 x 12 tiles of 32 pixels with the top-left at
// (48, 48) on the screen, over a map of 96 x 96 cells.
void SetViewStart();

void PanCamera(int16_t X, int16_t Y, int16_t StepX, int16_t StepY);
void CameraLogic();

}  // namespace kel
