// Stand-ins for procedures that later work provides (see placeholders.h).
#include "engine/placeholders.h"

#include <array>

#include "engine/devices.h"
#include "engine/dialogs.h"
#include "engine/drawing.h"
#include "engine/guard.h"
#include "state/globals.h"

namespace kel {

// Placeholder: the map loader replaces it.
void MapLoad(int16_t) {}
// Placeholder: map-edge travel replaces it.
int16_t IsNextScreen(int16_t, int16_t) { return 0; }
// Placeholder: the pixel collision test replaces it.
int16_t Collide(int16_t, int16_t, int16_t, int16_t) { return 0; }
// Placeholder: NPC wandering replaces it.
void NPCLogic() {}

// Placeholder: the save slots replace it.
int16_t LoadGame(int16_t) { return 0; }

// Placeholders: the music player replaces them.
void AudioSetConfig(int32_t, int32_t) {}
void MusicInit() {}
void MusicDone() {}
void MusicCheckState() {}
void FreeThemeStream() {}

// Placeholder: the walking of the exploration loop replaces it.
void WalkZonesInit() {}

// Placeholder: the full hot-key table and walking replace it. Only Q is
// handled: it acts on release, like every hot key.
void MainLogic() {
  Guard g("MainLogic");
  g.Step([] { ReadKeyboard(); });
  if (KeyState[16] == 0) return;
  g.Step([] {
    while (KeyState[16] != 0) ReadKeyboard();
  });
  g.Step([] {
    if (CheckQuit() == 1) QuitFlag = -1;
  });
}

// Placeholders: the camera replaces them.
void PanCamera(int16_t, int16_t, int16_t, int16_t) {}
void CameraLogic() {}

// Placeholder: the world view replaces it. It keeps the frame pacing of the
// real one (a frame on every GameSpeed-th pass) and draws what exists
// without a map: the cursor and the border.
void RenderIn() {
  Guard g("RenderIn");
  if (FrameTick >= GameSpeed) {
    g.Step([] { ClearScreen(); });
    g.Step([] {
      if (KeyCursorOn == 0) MouseRender();
    });
    g.Step([] { Need(BackBuffer).BltFast(0, 0, Need(BorderSheet), Need(BorderSheet).Bounds(), platform::kBltSrcColorKey | platform::kBltWait); });
    g.Step([] { Flip(); });
    FrameTick = 0;
  }
  FrameTick = static_cast<int16_t>(FrameTick + 1);
}

}  // namespace kel
