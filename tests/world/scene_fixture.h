// A cut scene's world without a window: the small world of WorldFiles, the
// devices on the headless backend, a palette file, the picture sheets on the
// 32-pixel grid and the view geometry of a new game. Scenes are written into
// \data\cutscr.dat by the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "display/devices.h"
#include "music/kel_music.h"
#include "platform/audio/audio.h"
#include "platform/headless_backend.h"
#include "state/globals.h"
#include "support/picture_grid.h"
#include "world/cutscene_state.h"
#include "world/map_files.h"
#include "world/map_state.h"
#include "world/view_state.h"
#include "world/world_view.h"
#include "world_fixture.h"

namespace kel::test {

class SceneWorld : public WorldFiles {
 protected:
  void SetUp() override {
    WorldFiles::SetUp();
    std::string pal;
    for (int i = 0; i < 256; ++i)
      pal += std::to_string(i) + "," + std::to_string(255 - i) + ",7\r\n";
    dir.Write("gfx/kelgame.pal", pal);
    platform::SetBackend(&backend);
    DirectXInit();
    auto sheet = [](const char* name) {
      auto s = std::make_shared<platform::Surface>(640, 480, name);
      s->SetColorKey(true);
      return s;
    };
    for (auto& s : TileSheet) s = sheet("tiles");
    for (auto& s : CharSheet) s = sheet("chars");
    for (auto& s : ObjSheet) s = sheet("objects");
    BorderSheet = sheet("border");
    WindowSheet = sheet("windows");
    FillPictureGrid();
    WinRects.Fill(SpriteRect{0, 0, 544, 160, 1, 0});
    SetViewStart();
    GameSpeed = 2;
    TopLayer = 3;
    AnimFrame = 0;
    LastAnimTick = 0;
    QuitFlag = 0;
    CutSong = 0;
    KeyState.fill(0);
    MouseButton = 0;
    MouseX = 320;
    MouseY = 240;
    MapNo = 5;
    PlayerX = 1500;
    PlayerY = 1600;
    MapLoad(MapNo);
    CamX = CamY = 0;
    CamTargetX = CamTargetY = 0;
    CamStepX = CamStepY = 0;
  }
  void TearDown() override {
    DirectXDone();
    for (auto& s : TileSheet) s.reset();
    for (auto& s : CharSheet) s.reset();
    for (auto& s : ObjSheet) s.reset();
    BorderSheet.reset();
    WindowSheet.reset();
    CollideScreen.reset();
    CollideSample.reset();
    ScreenSave.reset();
    Music.reset();
    MusicOn = 0;
    QuitFlag = 0;
    // Memory goes back to a world with nothing loaded, as other tests find it.
    NPCs.Fill(NPC{});
    Objects.Fill(MapObject{});
    NPCMax = OBJMax = -1;
    NPCsOfMap = ObjectsOfMap = -1;
    platform::SetBackend(nullptr);
    WorldFiles::TearDown();
  }
  // Writes the cut-scene file; lines joined with CR LF.
  void Scenes(const std::string& text) { dir.Write("data/cutscr.dat", text); }

  platform::HeadlessBackend backend;
};

// With the audio layer on the headless backend and the demo world's scene
// song in the program folder.
class SceneAudio : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    const auto song = std::filesystem::path(KEL_PROGRAM_DIR) / "music" / "CutScene1.it";
    ASSERT_TRUE(std::filesystem::exists(song)) << "the demo world is built with the tests";
    dir.Mkdir("music");
    std::filesystem::copy_file(song, dir.path() / "music" / "CutScene1.it");
    ASSERT_TRUE(AudioStartUp());
    Music = std::make_shared<KelMusic>();
  }
  void TearDown() override {
    Music.reset();
    audio::Free();
    SceneWorld::TearDown();
  }
};

}  // namespace kel::test
