// Cut scenes: scripted sequences on the map view (actors placed, walking
// and turning, the camera gliding or jumping, texts over the moving scene,
// the scene song, the credits) read from \data\cutscr.dat.
#pragma once

#include <cstdint>
#include <string_view>

#include "state/cutscene_state.h"

namespace kel {

// Runs scene SceneNo of \data\cutscr.dat: TopLayer saved and set to 3, the
// music paused, the current map stored, the scene's commands run to its
// closing "*" (or the end of the file), the scene song freed, the music
// resumed, the party's map reloaded and TopLayer restored. A scene that is
// not in the file changes nothing visible.
void CutScene(int16_t SceneNo);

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
