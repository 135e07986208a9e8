// Random battles with random input on the real command panel: whatever the
// player clicks and whatever the data hold, every fight ends.
#include <gtest/gtest.h>

#include <random>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;

// Supplies random data files and a random party for the test below. All draws come from the
// generator passed in, so a seed repeats its fight only with the same standard library:
// uniform_int_distribution's algorithm is left to the implementation.
class BattleSoak : public BattleTest {
 protected:
  std::string RandomMonsters(std::mt19937& rng) {
    auto n = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string out;
    for (int m = 0; m < 8; ++m) {
      // About one monster in ten gets speed 0, which a plain draw from 0 to 40 would give far more
      // rarely.
      const int speed = n(0, 9) == 0 ? 0 : n(1, 40);
      out += std::to_string(n(0, 30)) + "," + std::to_string(n(-10, 30)) + "," +
             std::to_string(speed) + "," + std::to_string(n(0, 40)) + "," +
             std::to_string(n(1, 60)) + "," + std::to_string(n(0, 40)) + "," +
             std::to_string(n(0, 100)) + "," + std::to_string(n(0, 50)) + ",\"M" +
             std::to_string(m) + "\"," + std::to_string(n(0, 6)) + "\r\n";
    }
    return out;
  }
  std::string RandomRecords(std::mt19937& rng) {
    auto n = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::string out;
    for (int r = 0; r < 4; ++r) {
      const int random = n(0, 1);
      // With the random flag set, the count stops at 4 and the field after it runs from 0 to 3;
      // otherwise the count reaches 7 and that field is 0.
      const int count = random ? n(0, 4) : n(0, 7);
      out += std::to_string(n(0, 30)) + "," + std::to_string(random) + "," + std::to_string(count) +
             "," + std::to_string(random ? n(0, 3) : 0);
      // All seven numbers are written whatever the count is, so each record keeps 14 fields.
      for (int f = 0; f < 7; ++f) out += "," + std::to_string(n(-1, 9));
      out += ",\"nothing.bmp\"," + std::to_string(n(0, 1)) + ",0\r\n";
    }
    return out;
  }
  void RandomParty(std::mt19937& rng) {
    auto n = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int k = 0; k < 3; ++k) {
      PartyMember& m = Party(k);
      m.Level = static_cast<int16_t>(n(1, 10));
      m.StrEff = static_cast<int16_t>(n(0, 40));
      m.AglEff = static_cast<int16_t>(n(0, 120));
      m.IntEff = static_cast<int16_t>(n(0, 200));
      m.SpdEff = static_cast<int16_t>(n(0, 12) == 0 ? 0 : n(1, 40));
      m.MaxHP = static_cast<int16_t>(n(1, 80));
      // A member may start at 0 or below, even all three at once. The maximum must be drawn first,
      // because it is the upper end of this range.
      m.HP = static_cast<int16_t>(n(-5, m.MaxHP));
      m.MaxMP = static_cast<int16_t>(n(0, 300));
      m.MP = static_cast<int16_t>(n(0, m.MaxMP));
      m.AL = static_cast<int16_t>(n(0, 40));
      m.EncWeight = static_cast<int16_t>(n(0, 40));
      m.BackRow = static_cast<int16_t>(n(0, 1));
      // Picks among the weapons the test sets up, so about one member in four carries number 3,
      // the overflowing one.
      Equipment(k).Weapon = static_cast<int16_t>(n(0, 3));
    }
    // One slot in four holds 60 or 62, the others 0 or 5 with equal chance.
    for (int p = 0; p < 40; ++p)
      PartyItems(p) = static_cast<int16_t>(n(0, 3) == 0 ? 60 + 2 * n(0, 1) : n(0, 1) * 5);
    Difficulty = static_cast<int16_t>(n(0, 6));
  }
};

TEST_F(BattleSoak, EveryFightEnds) {
  Items(1).Damage = 8;
  Items(2).Damage = 20;
  Items(2).Ranged = -1;
  Items(3).Damage = 3000;  // overflows with any strength above 10
  Items(3).Balance = -40;
  BattleCommandsService.Set(CommandPanel());  // the real command panel
  SetRandomSource(nullptr);
  int fights = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    Randomize(seed);
    dir.Write("data/mstats.txt", RandomMonsters(rng));
    dir.Write("data/monscrip.dat", RandomRecords(rng));
    RandomParty(rng);
    Gold = 20;
    // A fresh backend per fight: its budget of virtual time and flips is the
    // bound within which the fight must end.
    platform::HeadlessOptions opt;
    // No check here reads drawn texts, and a fight may run to two million flips.
    opt.keepTexts = false;
    opt.budgetMs = 3LL * 3600 * 1000;
    opt.budgetFlips = 2000000;
    platform::HeadlessBackend soak(opt);
    UseBackend(soak);
    MouseRangeSet(0, 0, 639, 479);
    // Input is drawn from the same generator as the data, once per frame, so a change in the
    // number of frames shifts all later input of that seed.
    soak.OnFrame(
        [&](const platform::FrameRecord&, const platform::Surface&, const platform::Palette&) {
          auto n = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
          const int64_t t = soak.Now();
          if (n(0, 2) == 0) soak.MouseMoveAt(t + n(1, 30), n(-250, 250), n(-200, 200));
          if (n(0, 3) == 0) soak.ClickAt(t + n(1, 30), n(0, 9) == 0 ? 1 : 0, n(5, 60));
          if (n(0, 400) == 0) soak.KeyPressAt(t + n(1, 30), n(0, 1) ? 57 : 34, 40);
        });
    // A lost fight's death screen: yes loads at once, no ends the program,
    // both of which end the fight.
    deathExits.load = [](int16_t) -> int16_t { return 1; };
    bool ended = true;
    std::string why;
    try {
      // Seeds cycle through the four records written above: seed 1 plays record 2, seed 4 record
      // 1.
      BattleScript(static_cast<int16_t>(1 + seed % 4));
    } catch (const ProgramEnd&) {
      // The exception cuts the battle short, so the outcome is cleared here; the check below thus
      // tests the fights that return normally.
      BattleOutcome = 0;
    } catch (const RunawayAbort& e) {
      ended = false;
      why = e.why;
    }
    EXPECT_TRUE(ended) << why;
    EXPECT_EQ(BattleOutcome, 0);
    if (soak.Flips() > 20) ++fights;
    // The fight's backend is destroyed at the end of this pass, so the fixture's must be in place
    // first.
    UseBackend(backend);
  }
  // Some fights end almost at once; this keeps the test from passing on those alone.
  EXPECT_GT(fights, 15);
}

}  // namespace
}  // namespace kel
