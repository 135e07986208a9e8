// The world view's own state: its geometry (SetViewStart), the map's size,
// the camera's target and steps, and the renderer's work values of the
// last WorldRender. Only the world reads and writes it; the camera's place
// (CamX, CamY) is shared, in state/startup_state.h.
#pragma once

#include <cstdint>

#include "base/run_state.h"

namespace kel {

// --- the view (tiles of 32 pixels, screen pixels) and the map's size (cells) ---
inline int16_t ViewCols = 0;
inline int16_t ViewRows = 0;
inline int16_t ViewLeft = 0;
inline int16_t ViewTop = 0;
inline int16_t MapWidth = 0;
inline int16_t MapHeight = 0;

// --- the camera's aim (world pixels) ---
inline int16_t CamTargetX = 0;
inline int16_t CamTargetY = 0;
inline int16_t CamStepX = 0;
inline int16_t CamStepY = 0;

// --- the renderer's work values of the last WorldRender ---
inline int16_t ViewTileX = 0;
inline int16_t ViewTileY = 0;
inline int16_t ViewShiftX = 0;
inline int16_t ViewShiftY = 0;

// Every variable above, put back to its start by ResetRunState.
inline const RunStart kViewStateStart{ViewCols,  ViewRows,   ViewLeft,   ViewTop,   MapWidth,
                                      MapHeight, CamTargetX, CamTargetY, CamStepX,  CamStepY,
                                      ViewTileX, ViewTileY,  ViewShiftX, ViewShiftY};

}  // namespace kel
