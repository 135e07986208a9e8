// CutScene: the steps around one scene. The map's NPCs and objects are
// stored first and the party's map is loaded back from the working folder
// at the end, so whatever map command 0 showed, memory holds the party's
// map again when the script goes on.
#include "world/cut_scene.h"

#include "music/kel_music.h"
#include "platform/backend.h"
#include "platform/files/guard.h"
#include "platform/files/script_reader.h"
#include "state/globals.h"
#include "world/cut_scene_run.h"
#include "world/cutscene_state.h"
#include "world/map_files.h"

namespace kel {

namespace {

// Reads on to the header "*", SceneNo. False when the end of the file
// comes first: the scene is not there.
bool FindScene(Guard& g, ScriptReader& in, int16_t SceneNo) {
  while (!in.AtEnd()) {
    ScriptField f;
    if (!g.Step([&] { f = in.Next(); }) || in.Exhausted()) return false;
    if (f.text != "*") continue;
    // The closing "*" of the last scene: the scene asked for is not there.
    if (in.AtEnd()) return false;
    if (!g.Step([&] { f = in.Next(); }) || in.Exhausted()) return false;
    if (f.value == SceneNo) return true;
  }
  return false;
}

void ResumeAll(Guard& g) {
  g.Step([] {
    if (MusicOn > 0 && Music) Music->ResumeMusic();
  });
}

}  // namespace

void CutScene(int16_t SceneNo) {
  Guard g("CutScene");
  SceneState s;
  g.Step([&] { s.lastWalkTick = platform::CurrentBackend().NowMs(); });
  const int16_t savedTop = TopLayer;
  TopLayer = 3;
  CutSong = 0;
  g.Step([] {
    if (MusicOn > 0 && Music) Music->PauseMusic();
  });
  g.Step([] { StoreTempData(MapNo); });

  ScriptReader in;
  const bool opened = g.Step([&] { in = ScriptReader::Open("\\data\\cutscr.dat"); });
  if (!opened || !FindScene(g, in, SceneNo)) {
    TopLayer = savedTop;
    ResumeAll(g);
    return;
  }
  RunSceneCommands(in, s);

  g.Step([] {
    if (MusicOn > 0 && Music) Music->KillSong(5);
  });
  ResumeAll(g);
  g.Step([] { MapLoad(MapNo); });
  TopLayer = savedTop;
}

}  // namespace kel
