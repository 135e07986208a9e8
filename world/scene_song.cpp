/*
 * Returns early while slot 5 is still playing, so calling it every frame does not restart the
 * song.
 */
#include "world/scene_song.h"

#include <string>

#include "music/kel_music.h"
#include "state/globals.h"
#include "world/cutscene_state.h"

namespace kel {

void KeepSceneSong() {
  if (CutSong <= 0 || MusicOn <= 0 || !Music) return;
  if (Music->CheckSong(5)) return;
  Music->LoadSong(5, "\\music\\CutScene" + std::to_string(CutSong) + ".it", 0, false);
}

}  // namespace kel
