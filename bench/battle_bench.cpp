// One battle frame of the damage display on the headless backend: the
// backdrop, six monsters with their status pictures, the full party, the
// party's gauges and the monsters' health bars, rising amounts over all
// nine battlers, the palette rotation (when its time has come) and the
// flip; beside the floor of copying one 640 x 480 screen with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "display/pictures.h"
#include "platform/files/paths.h"
#include "platform/headless_backend.h"
#include "program_copy.h"
#include "screen_floor.h"
#include "state/globals.h"

namespace {

using namespace kel;

BENCHMARK(bench::CopyScreenFloor)->Name("BM_BattleMemcpyFloor");

void SetUpBattle() {
  platform::SetProgramDir(bench::ProgramCopy());
  MusicOn = 0;
  BattleSong = 0;
  DirectXInit();
  GFXLoad();
  // The demo world's backdrop; a picture made here when it is missing.
  Background = DD->CreateSurface(640, 480, "Background");
  try {
    Background = DD->CreateSurfaceFromFile(platform::PathForRead("\\gfx\\battle1.bmp"), 640, 480,
                                           "Background");
  } catch (const KelError&) {
    for (int i = 0; i < 640 * 480; ++i) Background->Pixels()[i] = static_cast<uint8_t>(i % 251);
  }
  BattlerCount = 9;
  for (int16_t i = 0; i < 6; ++i) {
    Battler b;
    b.Stats.Name = "  Monster " + std::to_string(i);
    b.Stats.HP = static_cast<int16_t>(20 + 7 * i);
    b.Stats.MaxHP = 70;
    b.Side = 0;
    b.Column = static_cast<int16_t>(i % 3);
    b.Row = static_cast<int16_t>(i / 3);
    b.Alive = 1;
    b.MonsterID = static_cast<int16_t>(2 * i);
    // A bonus and a penalty on every monster: two status pictures each.
    b.Mods[static_cast<size_t>(i % 4)] = 1;
    b.Mods[static_cast<size_t>((i + 1) % 4)] = -1;
    Battlers(i) = b;
  }
  const char* names[] = {"Zuziv", "Syven", "Xatar"};
  for (int16_t k = 0; k < 3; ++k) {
    Battler b;
    b.Stats.Name = names[k];
    b.Stats.HP = static_cast<int16_t>(35 + k);
    b.Stats.MaxHP = 50;
    b.Stats.MP = 12;
    b.Stats.MaxMP = 40;
    b.Side = 1;
    b.Column = k;
    b.Row = 2;
    b.Alive = 1;
    b.BackRow = static_cast<int16_t>(k == 1);
    b.Aware = 20.0 * k + 7.5;
    b.Mods[4] = static_cast<int16_t>(k == 2);  // the warrior held
    Battlers(static_cast<int16_t>(6 + k)) = b;
  }
}

void BM_BattleFrame(benchmark::State& state) {
  // Each run starts as the game does: no frame counter or palette tick left
  // over from the last run's clock (the new backend's clock starts at 0).
  ResetRunState();
  platform::HeadlessOptions opt;
  opt.keepTexts = false;
  opt.budgetFlips = int64_t{1} << 40;
  opt.budgetMs = int64_t{1} << 40;
  platform::HeadlessBackend backend(opt);
  platform::SetBackend(&backend);
  SetUpBattle();
  RangedArray<int16_t, 0, 8> amounts;
  for (int16_t i = 0; i < 9; ++i) amounts(i) = static_cast<int16_t>(i % 3 == 0 ? 7 + i : 110 + i);
  const int64_t flips = backend.Flips();
  int32_t f = 42;
  for (auto _ : state) {
    DamageFrame(amounts, 1, f);
    f = f == 0 ? 42 : f - 6;
  }
  state.counters["flips"] = static_cast<double>(backend.Flips() - flips);
  Background.reset();
  DirectXDone();
  platform::SetBackend(nullptr);
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
