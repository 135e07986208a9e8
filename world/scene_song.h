// The scene song in song slot 5, shared by the scene's frames and the
// credits.
#pragma once

namespace kel {

// When CutSong > 0, music is on and slot 5 holds no playing song (also when
// the last one has ended): loads \music\CutScene<CutSong>.it into slot 5 and
// starts it. So the scene song starts with the next frame after command 14
// and starts again each time it ends. Unguarded: a failure passes to the
// caller's guard.
void KeepSceneSong();

}  // namespace kel
