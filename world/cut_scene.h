// Cut scenes: scripted sequences on the map view (actors placed, walking
// and turning, the camera gliding or jumping, texts over the moving scene,
// the scene song, the credits) read from \data\cutscr.dat.
#pragma once

#include <cstdint>

namespace kel {

// Runs scene SceneNo of \data\cutscr.dat: TopLayer saved and set to 3, the
// music paused, the current map stored, the scene's commands run to its
// closing "*" (or the end of the file), the scene song freed, the music
// resumed, the party's map reloaded and TopLayer restored. A scene that is
// not in the file changes nothing visible.
void CutScene(int16_t SceneNo);

}  // namespace kel
