// The generated demo world in a fresh program folder, the devices and the
// pictures set up on the headless backend, and the state of a new game on
// map 21 (as start-up leaves it), for the save, load and menu tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "display/pictures.h"
#include "party/party_files.h"
#include "support/device_fixture.h"
#include "world/map_files.h"
#include "world/world_view.h"

namespace kel::test {

class DemoWorldTest : public DeviceTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    DeviceTest::SetUp();
    fs::remove_all(dir.path() / "gfx");  // the demo world brings its own "Gfx"
    for (const auto& e : fs::directory_iterator(KEL_PROGRAM_DIR)) {
      if (e.is_regular_file() && e.path().filename().string().rfind("kel", 0) == 0)
        continue;  // executables
      if (e.is_regular_file() && e.path().filename().string() == "savemend") continue;
      fs::copy(e.path(), dir.path() / e.path().filename(), fs::copy_options::recursive);
    }
    DirectXInit();
    GFXLoad();
    NewGameState();
    dir.Write("errors.log", "");
  }

  // What a new game holds once start-up is done: the templates copied into
  // the working folder, the new-game party, map 21 loaded.
  void NewGameState() {
    for (const char* name : {"obj.dat", "npc.dat", "journal.dat"}) {
      dir.Write(std::string("data/temp/") + name, dir.Read(std::string("data/") + name));
    }
    LoadPartyFiles("\\data\\");
    SpellList(0) = 21;
    for (int16_t i = 1; i <= 29; ++i) SpellList(i) = -1;
    for (int16_t m = 0; m <= 2; ++m) {
      Party(m).BackRow = 0;
      PartyAware(m) = 0;
    }
    Flags.Fill(0);
    Gold = 500;
    PlayerX = PlayerY = 1920;
    MapNo = 21;
    GameSpeed = 2;
    Difficulty = 3;
    MouseSpeed = 1;
    CurrentChar = 1;
    TopLayer = 3;
    SetViewStart();
    MusicOn = 0;
    QuitFlag = 0;
    JournalLastEntry = 7;
    JournalLastTab = 0;
    JournalShowPortals = -1;
    KeyState.fill(0);
    MouseButton = 0;
    CursorNo = 7;
    MapLoad(21);
    PanCamera(PlayerX, PlayerY, 2528, 3072);
    CameraLogic();
  }

  // Every file of a slot folder by name.
  std::map<std::string, std::string> SlotFiles(int slot) const {
    std::map<std::string, std::string> out;
    auto folder = dir.path() / "data" / ("save" + std::to_string(slot));
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      out[e.path().filename().string()] =
          dir.Read("data/save" + std::to_string(slot) + "/" + e.path().filename().string());
    }
    return out;
  }
  // The lines errors.log gained in the test.
  std::string Log() const { return dir.Read("errors.log"); }
  void PressSpaceAt(int64_t ms) { backend.KeyPressAt(ms, 57, 60); }
};

}  // namespace kel::test
