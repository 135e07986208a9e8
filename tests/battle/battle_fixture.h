// A battle on the headless backend: the display set up with a palette of
// distinct colours, blank picture sheets with the game's tables, the battle
// files written into a fresh program folder, every random draw and every
// member's command scripted.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/display_state.h"
#include "display/pictures.h"
#include "platform/headless_backend.h"
#include "platform/random.h"
#include "state/globals.h"
#include "support/temp_program_dir.h"

namespace kel::test {

// Draws r that give floor(r * n) = d.
inline float Roll(int d, int n) { return (static_cast<float>(d) + 0.5f) / static_cast<float>(n); }

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pal;
    for (int i = 0; i < 256; ++i) {
      pal += std::to_string(i) + "," + std::to_string(255 - i) + "," +
             std::to_string((i * 7) % 256) + "\r\n";
    }
    dir.Write("gfx/kelgame.pal", pal);
    UseBackend(backend);
    MouseRangeSet(0, 0, 639, 479);
    MouseX = 320;
    MouseY = 240;
    MouseButton = 0;
    KeyState.fill(0);
    MusicOn = 0;
    Difficulty = 3;
    Gold = 1000;
    PartyDied = 0;
    BattleOutcome = 0;
    CanFlee = 0;
    HealPotions = ManaPotions = 0;
    BattleSong = 0;
    DamageResults.Fill(0);
    SpellFxMode = 0;
    Battlers.Fill(Battler{});
    PartyItems.Fill(0);
    PartyAware.Fill(0);
    Items.Fill(Item{});
    Equipment.Fill(EquipSet{});
    const char* names[] = {"Mage", "Thief", "Warrior"};
    for (int k = 0; k < 3; ++k) {
      PartyMember m;
      m.Name = names[k];
      m.Level = 5;
      m.StrEff = 30;
      m.AglEff = 20;
      m.IntEff = 50;
      m.SpdEff = 16;
      m.HP = m.MaxHP = 50;
      m.MP = m.MaxMP = 40;
      m.AL = 10;
      m.EncWeight = 10;
      Party(k) = m;
    }
    BattleMonIDs.Fill(0);
    BattleBackFile = "back.bmp";
    rolls.clear();
    SetRandomSource([this] {
      ++draws;
      if (rolls.empty()) return fallback;
      float r = rolls.front();
      rolls.pop_front();
      return r;
    });
    commands.clear();
    scripted.next = [this](int16_t slot) -> int16_t {
      asked.push_back(slot);
      if (commands.empty()) return 13;  // pass
      int16_t c = commands.front();
      commands.pop_front();
      return c;
    };
    BattleCommandsService.Set(scripted);
    // Unless a test answers them, a load finds nothing and the closing
    // screen shows nothing.
    deathExits = {};
    DeathScreenExitsService.Set(deathExits);
  }
  void TearDown() override {
    SetRandomSource(nullptr);
    Background.reset();
    for (auto& s : BattleSheet) s.reset();
    for (auto& s : TileSheet) s.reset();
    ExtrasSheet.reset();
    WindowSheet.reset();
    CursorSheet.reset();
    DirectXDone();
    CollideScreen.reset();
    CollideSample.reset();
    platform::SetBackend(nullptr);
  }

  // Sets up the display and the picture sheets on `b`.
  void UseBackend(platform::HeadlessBackend& b) {
    if (DD) DirectXDone();
    platform::SetBackend(&b);
    DirectXInit();
    for (auto& s : BattleSheet) s = DD->CreateSurface(640, 480, "BattleSheet");
    for (auto& s : TileSheet) s = DD->CreateSurface(640, 480, "TileSheet");
    ExtrasSheet = DD->CreateSurface(640, 480, "ExtrasSheet");
    WindowSheet = DD->CreateSurface(800, 480, "WindowSheet");
    CursorSheet = DD->CreateSurface(16, 216, "CursorSheet");
    BuildCellTables();
    BuildBattleFrames();
    BuildStatusIcons();
    for (int i = 0; i <= 10; ++i) {
      WinRects(i) = SpriteRect{0, 0, 100, 20, 1, 0};
      ExtraRects(i) = SpriteRect{0, 0, 80, 40, 1, 0};
    }
    for (int i = 0; i <= 9; ++i) Cursors(i) = SpriteRect{0, 0, 16, 24, 0, 0};
  }

  // Answers the screens that end a battle as a player would: a left click
  // anywhere on the victory screen, "yes" on the death screen, whose load
  // then gives `loadResult` (the slot menu's answer).
  void AnswerEndScreens(int16_t loadResult = 1) {
    deathExits.load = [this, loadResult](int16_t slot) {
      loadSlots.push_back(slot);
      return loadResult;
    };
    backend.OnFrame(
        [this](const platform::FrameRecord& f, const platform::Surface&, const platform::Palette&) {
          for (const auto& t : f.texts) {
            if (t.text.rfind("Gold gained: ", 0) == 0 || t.text == "Unless you want to reload?") {
              MouseX = 287;
              MouseY = 315;
              backend.ClickAt(backend.Now() + 5, 0, 20);
              return;
            }
          }
        });
  }

  // A player's clicks at points of the screen, one every few frames, in
  // order (button 0 left, 1 right). The cursor moves there first and the
  // button goes down a few passes later, as a hover comes before a click.
  struct Click {
    int32_t x, y;
    int32_t button = 0;
  };
  void PlayClicks(std::vector<Click> clicks) {
    pendingClicks.assign(clicks.begin(), clicks.end());
    framesSinceClick = 100;
    backend.OnFrame(
        [this](const platform::FrameRecord&, const platform::Surface&, const platform::Palette&) {
          if (++framesSinceClick < 6 || pendingClicks.empty()) return;
          framesSinceClick = 0;
          const Click c = pendingClicks.front();
          pendingClicks.pop_front();
          MouseX = c.x;
          MouseY = c.y;
          backend.ClickAt(backend.Now() + 40, c.button, 20);
        });
  }

  std::string Log() const { return dir.Read("errors.log"); }
  // The log without its first line and the set-up's lines.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> out;
    std::string all = Log();
    size_t p = 0;
    while (p < all.size()) {
      size_t e = all.find("\r\n", p);
      if (e == std::string::npos) e = all.size();
      out.push_back(all.substr(p, e - p));
      p = e + 2;
    }
    std::vector<std::string> kept;
    for (auto& l : out) {
      if (l.rfind("Initialized", 0) == 0 || l.rfind("BattleMain,  53", 0) == 0 ||
          l.rfind("BattleMain,  -", 0) == 0 || l.rfind("DirectXInit", 0) == 0) {
        continue;
      }
      kept.push_back(l);
    }
    return kept;
  }

  // A battle table of monsters (slots from 0) and the party behind them,
  // as the set-up leaves it.
  void Table(int monsters) {
    BattlerCount = static_cast<int16_t>(monsters + 3);
    for (int16_t i = 0; i < monsters; ++i) {
      Battler b;
      b.Stats.Name = "Monster" + std::to_string(i);
      b.Stats.Level = 1;
      b.Stats.HP = b.Stats.MaxHP = 20;
      b.Stats.SpdEff = 9;
      b.Stats.Power = 10;
      b.Column = static_cast<int16_t>(i < 3 ? i : i - 3);
      b.Row = static_cast<int16_t>(i < 3 ? 1 : 0);
      b.Alive = 1;
      Battlers(i) = b;
    }
    for (int16_t k = 0; k < 3; ++k) {
      Battler b;
      b.Stats = Party(k);
      b.Side = 1;
      b.Column = k;
      b.Row = 2;
      b.Alive = 1;
      Battlers(static_cast<int16_t>(monsters + k)) = b;
    }
  }

  TempProgramDir dir;
  platform::HeadlessBackend backend;
  std::deque<float> rolls;
  float fallback = 0.5f;
  int draws = 0;
  // The member's commands as the test gives them.
  struct ScriptedCommands final : BattleCommands {
    int16_t Command(int16_t slot) override { return next(slot); }
    std::function<int16_t(int16_t)> next;
  };
  // The death screen's ways out as the test gives them.
  struct DeathExits final : DeathScreenExits {
    int16_t LoadGame(int16_t slot) override { return load ? load(slot) : 0; }
    void GameDone() override {
      if (done) done();
    }
    std::function<int16_t(int16_t)> load;
    std::function<void()> done;
  };
  ScriptedCommands scripted;
  DeathExits deathExits;
  std::deque<int16_t> commands;
  std::vector<int16_t> asked;
  std::vector<int16_t> loadSlots;
  std::deque<Click> pendingClicks;
  int framesSinceClick = 0;
};

}  // namespace kel::test
