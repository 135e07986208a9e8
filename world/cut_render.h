// A cut scene's frame and the message box over a running scene, drawn by
// the scene's commands (world/cut_scene_run.h).
#pragma once

#include <string_view>

#include "world/cutscene_state.h"

namespace kel {

// One frame of a scene: tiles up to TopLayer, the active objects over every
// layer, the actors, the palette cycling and the border. With DoFlip it is
// shown and kept on screen for at least 20 ms; without, it stays in the back
// buffer for the message box to draw over.
void CutRender(const CutActors& Actors, bool DoFlip);

// The message box over the running scene: the scene is redrawn under the
// box on every pass (the actors stand still; the camera, the palette, the
// animated tiles and the scene song go on).
void DisplayTextCS(std::string_view Text, const CutActors& Actors);

}  // namespace kel
