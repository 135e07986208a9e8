#include "game/main_logic.h"

#include "base/checked.h"
#include "battle/battle.h"
#include "display/devices.h"
#include "display/dialogs.h"
#include "display/screenshot.h"
#include "game/loop_state.h"
#include "menus/game_menu.h"
#include "menus/save_game.h"
#include "music/kel_music.h"
#include "party/kel_spell_list.h"
#include "party/outside_spells.h"
#include "party/spell_list.h"
#include "party/stat_screen.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/collide.h"
#include "world/journal.h"
#include "world/scripts.h"
#include "world/world_view.h"

namespace kel {

namespace {

constexpr WalkZone kZones[12] = {
    {386, 436, 0, 1, 0, 2},  {336, 387, 0, 1, 0, 1},   {285, 337, 0, 1, 0, 0},
    {47, 110, 0, -1, 8, 2},  {109, 172, 0, -1, 8, 1},  {171, 237, 0, -1, 8, 0},
    {518, 593, 1, 0, 4, 2},  {444, 519, 1, 0, 4, 1},   {369, 445, 1, 0, 4, 0},
    {47, 128, -1, 0, 12, 2}, {127, 209, -1, 0, 12, 1}, {208, 297, -1, 0, 12, 0},
};

bool Down(int code) { return KeyState[static_cast<size_t>(code)] != 0; }

// Waits until the key is up, reading the keyboard afresh on each poll; the
// last state read is the one the later tests see.
void WaitRelease(int code, bool yield) {
  while (Down(code)) {
    if (yield) YieldToSystem();
    ReadKeyboard();
  }
}

// One hot key: when down, wait for its release, then act.
template <class F>
void HotKey(Guard& g, int code, F&& action, bool yield = false) {
  g.Step([&] {
    if (!Down(code)) return;
    WaitRelease(code, yield);
    action();
  });
}

// The moves of one walking zone row; returns whether the row applied.
bool WalkRow(Guard& g, const WalkZone& z, int16_t coord) {
  if (!(z.Lo < coord && coord < z.Hi)) return false;
  for (int m = 0; m <= z.Speed; ++m) {
    g.Step([&] {
      LastGoodY = PlayerY;
      LastGoodX = PlayerX;
      PlayerY = Add16(PlayerY, z.StepY);
      PlayerX = Add16(PlayerX, z.StepX);
      if (PlayerX < 0) PlayerX = 0;
      if (PlayerY < 0) PlayerY = 0;
    });
    // A blocked move is undone; the row's other moves are still tried.
    if (g.Test([] { return Collide(PlayerX, PlayerY, 1, 2) != 0; })) {
      PlayerY = LastGoodY;
      PlayerX = LastGoodX;
    }
  }
  PlayerFacing = z.Facing;
  return true;
}

void Walk(Guard& g) {
  g.Step([] {
    StepCount = Add16(StepCount, 1);
    if (const int32_t divisor = EncounterDivisor(StepCount); divisor != 0) {
      CheckBattle(MapNo, divisor);
    }
    if (StepCount >= 6500) StepCount = 0;
  });
  WalkSpeed = 0;
  for (int row = 0; row <= 5; ++row) {
    const WalkZone z = WalkZones(row);
    if (WalkRow(g, z, MouseY)) WalkSpeed = static_cast<int16_t>(z.Speed + 1);
  }
  for (int row = 6; row <= 11; ++row) {
    const WalkZone z = WalkZones(row);
    if (WalkRow(g, z, MouseX) && z.Speed + 1 > WalkSpeed)
      WalkSpeed = static_cast<int16_t>(z.Speed + 1);
  }
  // Under graphics of the roof layer the roof is not drawn.
  TopLayer = g.Test([] { return Collide(PlayerX, PlayerY, 3, 3) != 0; }) ? 2 : 3;
}

void WaitButtonsUp() {
  do {
    MouseGet();
  } while (MouseButton != 0);
}

}  // namespace

void WalkZonesInit() {
  for (int i = 0; i < 12; ++i) WalkZones(i) = kZones[i];
}

int32_t EncounterDivisor(int16_t steps) {
  if (steps <= 1600) return 0;
  if (steps <= 3200) return 20000;
  if (steps <= 6499) return 10000;
  return steps == 6500 ? 1 : 0;
}

int16_t CursorForPosition(int16_t x, int16_t y) {
  int col = x < 297 ? 0 : x <= 370 ? 1 : 2;
  int row = y < 237 ? 0 : y <= 285 ? 1 : 2;
  static constexpr int16_t kShape[3][3] = {{7, 6, 5}, {0, 8, 4}, {1, 2, 3}};  // [col][row]
  return kShape[col][row];
}

void MouseLogic() {
  Guard g("MouseLogic");
  g.Step([] { MouseGet(); });
  g.Step([] { CursorNo = CursorForPosition(MouseX, MouseY); });
}

void MainLogic() {
  Guard g("MainLogic");
  g.Step([] {
    KeyCursorX = 0;
    KeyCursorY = 0;
    KeyCursorOn = 0;
  });
  g.Step([] { ReadKeyboard(); });

  HotKey(g, key::kNumMinus, [] {
    if (GameSpeed > 1) GameSpeed = Sub16(GameSpeed, 1);
  });
  HotKey(g, key::kNumPlus, [] {
    if (GameSpeed < 8) GameSpeed = Add16(GameSpeed, 1);
  });
  g.Step([] { ShowObjects = Down(key::kTab) ? -1 : 0; });
  HotKey(g, key::kQ, [] {
    if (CheckQuit() == 1) QuitFlag = -1;
  });
  HotKey(g, key::kF, [] { FixSpellList(); });
  HotKey(g, key::kG, [] { TakeScreenshot(); });
  HotKey(g, key::kS, [] {
    KeyWalkSpeed = Add16(KeyWalkSpeed, 1);
    if (KeyWalkSpeed >= 4) KeyWalkSpeed = 1;
  });
  HotKey(
      g, key::kZ,
      [] {
        int16_t remembered = CurrentChar;
        do {
          StatScreen(CurrentChar);
        } while (StatAgain == 1);
        CurrentChar = remembered;
      },
      true);
  HotKey(g, key::kP, [] {
    CurrentChar = Add16(CurrentChar, 1);
    if (CurrentChar >= 4) CurrentChar = 1;
  });
  HotKey(g, key::kB, [] {
    CheckBattle(MapNo, 1);
    StepCount = 0;
  });
  HotKey(g, key::kJ, [] {
    KelJournal journal;
    journal.JournalMain();
  });
  HotKey(g, key::kL, [] {
    KelSpellList list;
    list.SpellMain();
  });
  HotKey(g, key::kD, [] { ShowDebug = ShowDebug ? 0 : -1; });
  HotKey(g, key::kEsc, [] { GameMenu(); });
  HotKey(g, key::kF1, [] { SaveGame(11); });
  HotKey(g, key::kF5, [] { LoadGame(11); });
  HotKey(g, key::kC, [] { OutsideSpells(); });
  // M: music off (the player is released) or on (a new player fades in
  // this map's song).
  HotKey(g, key::kM, [] { MusicKey(MapNo); });

  // Keyboard walking: the arrows put the cursor at a point of the walking
  // zones and the next MouseGet reports the left button down there.
  g.Step([] {
    KeyCursorX = 0;
    KeyCursorY = 0;
    KeyCursorOn = 1;
    if (Down(key::kRight)) KeyCursorX = Add16(KeyCursorX, Mul16(68, KeyWalkSpeed));
    if (Down(key::kLeft)) KeyCursorX = Sub16(KeyCursorX, Mul16(68, KeyWalkSpeed));
    if (Down(key::kDown)) KeyCursorY = Add16(KeyCursorY, Mul16(62, KeyWalkSpeed));
    if (Down(key::kUp)) KeyCursorY = Sub16(KeyCursorY, Mul16(62, KeyWalkSpeed));
    if (KeyCursorX == 0 && KeyCursorY == 0) KeyCursorOn = 0;
  });

  if (MouseButton == 1) {
    Walk(g);
  } else if (MouseButton == 2) {
    g.Step([] {
      int16_t n = ReturnNPC(MouseX, MouseY);
      if (n >= 0) {
        NPCScript(MapNo, n);
        WaitButtonsUp();
        return;
      }
      int16_t o = ReturnObject(MouseX, MouseY);
      if (o >= 0) {
        ObjectScript(MapNo, o);
        WaitButtonsUp();
      }
    });
  }

  g.Step([] { PanCamera(PlayerX, PlayerY, 2528, 3072); });
}

}  // namespace kel
