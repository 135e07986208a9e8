// A program folder with the small world, the devices on the headless
// backend, a window sheet for the message box, and script files written
// for one map. Every message box is closed by a Space press right after its
// first frame; the texts it showed are collected in `shown`.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display/devices.h"
#include "display/dialogs.h"
#include "party/script_services.h"
#include "party/shop_screen.h"
#include "service_calls.h"
#include "state/globals.h"
#include "support/device_fixture.h"
#include "world/cutscene_state.h"
#include "world/map_files.h"
#include "world/map_state.h"
#include "world/script_run.h"
#include "world/script_services.h"
#include "world/view_state.h"
#include "world_fixture.h"

namespace kel::test {

inline constexpr int16_t kScriptMap = 11;  // 3 NPCs, 2 objects
inline constexpr int16_t kOtherMap = 23;   // 3 NPCs, 2 objects; operand 24

// The outcome of the next fights a script starts: 1 won, 2 lost, 3 fled.
inline int16_t battleOutcome = 1;

class ScriptTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    WriteSmallWorld(dir);
    std::string journal;
    for (int i = 0; i < 101; ++i) journal += std::string(22, '\0');
    dir.Write("data/temp/journal.dat", journal);
    DirectXInit();
    WindowSheet = DD->CreateSurface(800, 480, "windows");
    WinRects(0) = SpriteRect{0, 0, 544, 160, 1, 0};
    BorderSheet = DD->CreateSurface(640, 480, "border");  // for the cut scenes' frames
    BorderSheet->SetColorKey(true);
    KeyState = {};
    MouseButton = 0;
    Flags.Fill(0);
    PartyItems.Fill(0);
    Gold = 0;
    PartyDied = 0;
    TopLayer = 3;
    for (int i = 0; i < 30; ++i) {
      Spells(i) = Spell{};
      Spells(i).Name = "Spell" + std::to_string(i);
      SpellList(i) = -1;
    }
    Party(0).Name = "Zuziv";
    Party(1).Name = "Syv";
    Party(2).Name = "Xatar";
    for (int m = 0; m < 3; ++m)
      Party(m).HP = 1, Party(m).MaxHP = 20, Party(m).MP = 0, Party(m).MaxMP = 9;
    ServicePlaceholders = {};
    battleOutcome = 1;
    // The fights that scripts start end as the test chooses, and the
    // services' screens stand in, each with one message naming it and what
    // it was given (kept for the test).
    ServiceScreensService.Set(screens_);
    ScriptFightsService.Set(fights_);
    ScriptToken = ScriptValue = ScriptArg1 = ScriptArg2 = ScriptArg3 = ScriptField{};
    MapNo = kScriptMap;
    PlayerX = PlayerY = 1500;
    MapLoad(MapNo);
    for (int i = 0; i < 50; ++i) NPCs(i).Active = 1;
    for (int i = 0; i < 200; ++i) Objects(i).Active = 1, Objects(i).Graphic = 100;
    StoreTempData(MapNo);  // the working copy agrees with memory
    // Cut scenes 1..9: each sets its scene song number (which it keeps
    // afterwards, so a test can tell which scene ran) and shows one text.
    std::string scenes;
    for (int n = 1; n <= 9; ++n) {
      scenes += "*," + std::to_string(n) + "\r\n14," + std::to_string(n) +
                "\r\n1,\"CutScene: scene " + std::to_string(n) + "\"\r\n";
    }
    dir.Write("data/cutscr.dat", scenes + "*\r\n");
    CutSong = 0;
    MapWidth = MapHeight = 96;  // keeps the scenes' camera on the map
    backend.OnFrame(
        [this](const platform::FrameRecord& f, const platform::Surface&, const platform::Palette&) {
          std::string box;
          for (const platform::DrawnText& t : f.texts) {
            if (t.x == 73 && t.y >= 274) box += t.text;
          }
          // A cut scene's own frames (its song number set) are no message box.
          if (CutSong != 0 && box.empty()) return;
          // Only message boxes flip here: each frame after the last box closed
          // starts a new one (an empty text draws no line at all).
          if (f.timeMs < closedAt_) return;
          shown.push_back(box);
          backend.KeyPressAt(f.timeMs + 2, 57, 30);
          closedAt_ = f.timeMs + 2 + 30;
        });
    shown.clear();
    std::filesystem::remove(dir.path() / "errors.log");  // the devices' own complaints
    std::filesystem::remove(dir.path() / "collide.txt");
  }
  // A fresh start inside one test, for a table of cases.
  void Restart() {
    TearDown();
    SetUp();
  }
  void TearDown() override {
    WindowSheet.reset();
    BorderSheet.reset();
    DeviceTest::TearDown();
  }

  // Writes a script file whose section for kScriptMap is `section` (the
  // "blank" is added), after another map's section, with its index.
  void Scripts(const std::string& file, const std::string& section) {
    std::string other = "*,0,0,0,0,0,0,0,1,\"another map's entry\"\r\nblank\r\n";
    std::string idx;
    for (int m = 0; m < kMapCount; ++m) {
      idx += m == kScriptMap ? std::to_string(other.size() + 1) : m == kScriptMap + 1 ? "1" : "0";
      idx += "\r\n";
    }
    dir.Write("data/" + file + ".dat", other + section + "blank\r\n");
    dir.Write("data/" + file + ".idx", idx);
  }
  std::vector<std::string> Calls(const std::string& name) const {
    std::vector<std::string> out;
    for (const ServiceCall& c : ServicePlaceholders.calls) {
      if (c.name != name) continue;
      std::string s;
      for (const std::string& o : c.operands) s += (s.empty() ? "" : ",") + o;
      out.push_back(s);
    }
    return out;
  }
  // The NPC or object block of map m in the working copy, as bytes.
  std::string WorkingBlock(const std::string& kind, int16_t m) const {
    std::string idx = dir.Read("data/" + kind + ".idx");
    std::string dat = dir.Read("data/temp/" + kind + ".dat");
    int32_t pos = 0;
    for (int i = 0; i < 4; ++i) pos |= (static_cast<uint8_t>(idx[4 * m + i]) << (8 * i));
    size_t rec = kind == "npc" ? sizeof(NPC) : sizeof(MapObject);
    int16_t count = static_cast<int16_t>(static_cast<uint8_t>(dat[pos - 1]) |
                                         (static_cast<uint8_t>(dat[pos]) << 8));
    return dat.substr(static_cast<size_t>(pos - 1), 2 + rec * static_cast<size_t>(count));
  }
  int16_t WorkingActive(const std::string& kind, int16_t m, int i) const {
    std::string b = WorkingBlock(kind, m);
    size_t rec = kind == "npc" ? sizeof(NPC) : sizeof(MapObject);
    size_t at = 2 + rec * static_cast<size_t>(i) +
                (kind == "npc" ? offsetof(NPC, Active) : offsetof(MapObject, Active));
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) |
                                (static_cast<uint8_t>(b[at + 1]) << 8));
  }

  std::vector<std::string> shown;

 private:
  static void Called(std::string name, std::vector<std::string> given, const std::string& text) {
    ServicePlaceholders.calls.push_back({std::move(name), std::move(given)});
    DisplayText(text);
  }
  struct Screens final : ServiceScreens {
    void Shop(ShopState& shop) override {
      const std::string kind = std::to_string(shop.kind), n = std::to_string(shop.stockCount);
      Called("Shopping", {kind, n}, "Shopping: kind " + kind + ", " + n + " items");
    }
    void Inn(const ScriptField& price) override {
      Called("Inn", {price.text}, "Inn: a rest for " + price.text + " gold");
    }
    void BuySpell(int16_t spell, const ScriptField& price) override {
      const std::string s = std::to_string(spell);
      Called("BuySpell", {s, price.text}, "BuySpell: spell " + s + " for " + price.text + " gold");
    }
    void Train(int16_t kind, int16_t price, std::string_view priceText) override {
      // The trainer's greeting quotes the price as the script wrote it.
      const std::string k = std::to_string(kind);
      Called("TrainSkill", {k, std::to_string(price)},
             "TrainSkill: kind " + k + " for " + std::string(priceText) + " gold");
    }
  };
  struct Fights final : ScriptFights {
    void Fight(int16_t record) override {
      const char* how = battleOutcome == 2 ? "lost" : battleOutcome == 3 ? "fled" : "won";
      PartyDied = battleOutcome == 2 ? 1 : 0;
      Called("BattleScript", {std::to_string(record), std::to_string(battleOutcome)},
             "BattleScript: record " + std::to_string(record) + ", " + how);
    }
  };
  Screens screens_;
  Fights fights_;
  int64_t closedAt_ = 0;
};

}  // namespace kel::test
