// Plays cut scenes of the demo world on the SDL backend, as a script would
// start them on a map: the pictures, the party's names and the music set up
// as for a new game, the given map loaded, then each scene in turn.
// Usage: kel_scene_view MAP SCENE...  (MAP 0-based, as MapNo)
#include <cstdlib>
#include <memory>
#include <string>

#include "display/devices.h"
#include "display/pictures.h"
#include "game/services.h"
#include "game/startup.h"
#include "music/kel_music.h"
#include "party/party_files.h"
#include "platform/backend.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/sdl/sdl_backend.h"
#include "state/globals.h"
#include "world/cut_scene.h"
#include "world/map_files.h"
#include "world/world_view.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  kel::platform::SdlBackend backend;
  kel::platform::SetBackend(&backend);
  kel::HandDownServices();
  kel::InitErrorLog();
  kel::MusicOn = kel::AudioStartUp() ? 1 : 0;
  kel::SetViewStart();
  kel::GameSpeed = 2;
  kel::TopLayer = 3;
  kel::platform::CopyFileOver("\\data\\obj.dat", "\\data\\temp\\obj.dat");
  kel::platform::CopyFileOver("\\data\\npc.dat", "\\data\\temp\\npc.dat");
  kel::ReadMapTable("SceneView", "\\music\\score.dat", kel::MapSongs);
  kel::DirectXInit();
  kel::GFXLoad();
  kel::LoadPartyFiles("\\data");
  if (kel::MusicOn > 0) kel::Music = std::make_shared<kel::KelMusic>();
  kel::MapNo = static_cast<int16_t>(std::atoi(argv[1]));
  kel::PlayerX = kel::PlayerY = 1504;
  kel::MapLoad(kel::MapNo);
  for (int i = 2; i < argc; ++i) kel::CutScene(static_cast<int16_t>(std::atoi(argv[i])));
  kel::Music.reset();
  kel::DirectXDone();
  kel::AudioShutDown();
  kel::platform::SetBackend(nullptr);
  return 0;
}
