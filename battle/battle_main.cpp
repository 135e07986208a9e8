// The battle from its set-up to its outcome: the battler table, the
// time-gauge passes, the turns, and the hand-back to the party.
#include <cmath>

#include "base/errors.h"
#include "base/rounding.h"
#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "battle/battle_state.h"
#include "display/devices.h"
#include "music/kel_music.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "state/globals.h"

namespace kel {

namespace {

constexpr int16_t kManaPotion = 60;
constexpr int16_t kHealPotion = 62;

int16_t SpeedSum(const Battler& b) { return static_cast<int16_t>(b.Stats.SpdEff + b.Mods[1]); }

// Living and not held.
bool Able(const Battler& b) { return b.Mods[4] == 0 && b.Alive == 1; }

// A battler that can never gain gauge would keep the cycle from ending:
// it is left out of the cycle, with one line in the log per battle.
bool Stalled(const Battler& b, Guard& g) {
  if (SpeedSum(b) > 0) return false;
  if (!BattleStallLogged) {
    BattleStallLogged = true;
    g.Step([] { Raise(ErrorCode::BadRecord, "battler without speed"); });
  }
  return true;
}

void MusicPause() {
  if (MusicOn > 0 && Music) Music->PauseMusic();
}

void MusicBack() {
  if (MusicOn > 0 && Music) {
    Music->KillSong(0);
    Music->ResumeMusic();
  }
}

void PutPotionsBack(int16_t& count, int16_t item) {
  for (int16_t place = 0; place <= 39 && count > 0; ++place) {
    if (PartyItems(place) == 0) {
      PartyItems(place) = item;
      --count;
    }
  }
}

}  // namespace

int16_t CheckMon(int16_t row) {
  int16_t n = 0;
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    if (Battlers(i).Row >= row && Battlers(i).Alive == 1) ++n;
  }
  return n;
}

void VictoryTest() {
  int16_t dead = 0;
  for (int16_t i = 0; i <= BattlerCount - 4; ++i) {
    Battler& b = Battlers(i);
    if (b.Alive == 0) {
      ++dead;
      b.Mods.fill(0);
    }
  }
  if (dead == BattlerCount - 3) BattleOutcome = 1;
}

bool DefeatTest() {
  int16_t dead = 0;
  for (int16_t k = 0; k < 3; ++k) {
    if (Battlers(BattlerCount - 3 + k).Alive == 0) ++dead;
  }
  if (dead == 3) BattleOutcome = 2;
  return dead == 3;
}

void SetUpBattle(int16_t monsters, int16_t fleeFlag) {
  Guard g("BattleMain");
  BattlerCount = static_cast<int16_t>(monsters + 3);
  ManaPotions = 0;
  HealPotions = 0;
  CanFlee = fleeFlag;
  CursorNo = 7;
  BattleStallLogged = false;
  g.Step([] { MouseRangeSet(0, 0, 639, 479); });
  g.Step([] { MusicPause(); });
  Background.reset();
  g.Step([] {
    if (!DD) Raise(ErrorCode::ObjectNotSet);
    Background = DD->CreateSurfaceFromFile(platform::PathForRead("\\gfx\\" + BattleBackFile), 640,
                                           480, "Background");
  });
  for (int16_t place = 0; place <= 39; ++place) {
    if (PartyItems(place) == kManaPotion) {
      ++ManaPotions;
      PartyItems(place) = 0;
    } else if (PartyItems(place) == kHealPotion) {
      ++HealPotions;
      PartyItems(place) = 0;
    }
  }
  // Every slot starts the battle with an empty gauge and no turns taken,
  // whoever held it in the last battle.
  for (int16_t i = 0; i <= 8; ++i) {
    Battlers(i).Gauge = 0;
    Battlers(i).TurnsThisCycle = 0;
  }
  for (int16_t k = 0; k < 3; ++k) {
    Battler& b = Battlers(BattlerCount - 3 + k);
    b.Stats = Party(k);
    b.Aware = PartyAware(k);
    b.Side = 1;
    b.Column = k;
    b.Row = 2;
    b.Downed = 0;
    b.BackRow = Party(k).BackRow;
    b.MonsterID = 0;
    b.GoldReward = 0;
    if (b.Stats.HP > 0) {
      b.Alive = 1;
    } else {
      b.Alive = 0;
      b.Downed = 1;
    }
    b.Mods.fill(0);
  }
  bool anyMissing = false;
  bool anyLoaded = false;
  for (int16_t i = 0; i < monsters; ++i) {
    bool loaded = LoadMonster(BattleMonIDs(i), i);
    Battler& b = Battlers(i);
    b.Side = 0;
    b.Column = static_cast<int16_t>(i < 3 ? i : i - 3);
    b.Row = static_cast<int16_t>(i < 3 ? 1 : 0);
    b.Downed = 0;
    b.BackRow = 0;
    // A monster that could not be read takes no part: it stands as dead.
    b.Alive = loaded ? 1 : 0;
    b.MonsterID = BattleMonIDs(i);
    b.Mods.fill(0);
    anyMissing = anyMissing || !loaded;
    anyLoaded = anyLoaded || loaded;
    // The picture is looked up on every frame; a number beyond the battle
    // sheets is told once here and the monster drawn as nothing.
    if (MonsterFrame(b.MonsterID, 0) < 0 || MonsterFrame(b.MonsterID, 1) > kLastBattleFrame) {
      g.Step([] { Raise(ErrorCode::OutOfRange, "monster picture beyond the battle sheets"); });
    }
  }
  // Without one monster there is no battle to win: it ends as a flight,
  // with no victory screen and no rewards.
  if (!anyLoaded) {
    g.Step([] { Raise(ErrorCode::BadRecord, "no monster loaded"); });
    BattleOutcome = 3;
  } else if (anyMissing) {
    VictoryTest();
  }
  for (int n = 0; n < 2; ++n) {
    RefreshScreen();
    g.Step([] { Flip(); });
  }
}

void EnginePass() {
  Guard g("BattleMain");
  bool newCycle = true;
  bool anyCanAct = false;
  for (int16_t i = 0; i < BattlerCount; ++i) {
    const Battler& b = Battlers(i);
    if (!Able(b) || Stalled(b, g)) continue;
    anyCanAct = true;
    if (b.TurnsThisCycle == 0) newCycle = false;
  }
  // Nobody left who could ever act (everyone dead, held or without speed):
  // the battle cannot go on, and ends as a flight rather than hang.
  if (!anyCanAct) {
    g.Step([] { Raise(ErrorCode::BadRecord, "no battler can act"); });
    BattleOutcome = 3;
    return;
  }
  if (newCycle) {
    for (int16_t i = 0; i < BattlerCount; ++i) {
      Battlers(i).TurnsThisCycle = 0;
      Battlers(i).Gauge = 0;
    }
  }
  for (int16_t i = 0; i < BattlerCount; ++i) {
    Battler& b = Battlers(i);
    if (Able(b) && b.TurnsThisCycle < 3 && SpeedSum(b) > 0)
      b.Gauge += std::sqrt(static_cast<double>(SpeedSum(b)));
    if (b.Gauge > 300) b.Gauge = 300;
  }
  ProcCallback();
  g.Step([] { YieldToSystem(); });
}

void ProcCallback() {
  Guard g("ProcCallback");
  for (int16_t i = 0; i < BattlerCount; ++i) {
    if (BattleOutcome > 0) return;
    Battler& b = Battlers(i);
    if (b.Gauge > 299 && b.Alive == 1) {
      b.Gauge = 0;
      ++b.TurnsThisCycle;
      if (b.Side == 1) {
        double gain = std::floor(b.Stats.IntEff * 100.0 / 250.0);
        b.Aware = std::min(100.0, b.Aware + std::min(20.0, gain));
      }
      if (b.Side == 0) {
        MonsterAction(i);
        if (DefeatTest()) return;
      } else {
        CommandResult done = CommandResult::kNotNow;
        while (done == CommandResult::kNotNow) {
          int16_t cmd = 0;
          g.Step([&] { cmd = BattleCommandsService->Command(i); });
          if (cmd >= 1) done = CarryOutCommand(i, cmd);
        }
        if (done == CommandResult::kEndTurn) continue;
        // Holds are put only on monsters: this counts them down once per
        // member's turn.
        for (int16_t j = 0; j <= BattlerCount - 3; ++j) {
          if (Battlers(j).Mods[4] > 0) --Battlers(j).Mods[4];
        }
      }
      RefreshScreen();
      g.Step([] { Flip(); });
    } else if (b.Alive == 0) {
      b.Gauge = 0;
    }
  }
}

void HandBack() {
  Guard g("BattleMain");
  BattleOutcome = 0;
  for (int16_t k = 0; k < 3; ++k) {
    const Battler& b = Battlers(BattlerCount - 3 + k);
    Party(k).HP = b.Stats.HP;
    Party(k).MP = b.Stats.MP;
    Party(k).BackRow = b.BackRow;
    int16_t aware = 0;
    if (b.Alive == 1) g.Step([&] { aware = RoundTo16(b.Aware); });
    PartyAware(k) = aware;
  }
  PutPotionsBack(ManaPotions, kManaPotion);
  PutPotionsBack(HealPotions, kHealPotion);
  g.Step([] { MusicBack(); });
}

void BattleMain(int16_t monsters, int16_t fleeFlag) {
  Guard g("BattleMain");
  BattleOutcome = 0;
  SetUpBattle(monsters, fleeFlag);
  while (BattleOutcome == 0) EnginePass();
  switch (BattleOutcome) {
    case 1:
      BonusScreen();
      HandBack();
      break;
    case 2:
      g.Step([] { MusicBack(); });
      DeathScreen();
      PartyDied = 1;
      BattleOutcome = 0;
      break;
    default: HandBack(); break;
  }
  BattleOutcome = 0;
  do {
    g.Step([] { MouseGet(); });
  } while (MouseButton != 0);
  g.Step([] { MouseRangeSet(48, 48, 592, 432); });
  Background.reset();
}

}  // namespace kel
