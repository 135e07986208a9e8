// The battle script file and the monster file, the set-up from a record,
// the difficulty scaling and the monster count table.
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/battle_state.h"
#include "battle_fixture.h"

namespace kel {
namespace {

using test::BattleTest;
using test::Roll;

// Writes the 14 fields in the order the reader takes them: four numbers, seven monsters, the
// backdrop in quotes, the flee flag and the song. `mons` must hold exactly seven numbers, or the
// later fields and records shift.
std::string Record(int cost, int random, int count, int base, std::vector<int> mons,
                   const std::string& back, int flee, int song) {
  std::string s = std::to_string(cost) + "," + std::to_string(random) + "," +
                  std::to_string(count) + "," + std::to_string(base);
  for (int m : mons) s += "," + std::to_string(m);
  return s + ",\"" + back + "\"," + std::to_string(flee) + "," + std::to_string(song) + "\r\n";
}

// Monster numbers count these lines from 0, so 3 is the Imp and 4 is the first number past the
// end. The last field is the level; the Ogre's 0 and its overlong name serve the loading test.
const char kMonsters[] =
    "5,0,9,6,12,2,20,5,\"Slime\",1\r\n"
    "8,5,16,10,20,4,35,8,\"Wolf\",2\r\n"
    "30,10,12,30,80,20,200,50,\"  Ogre the Tall and Mighty Beast\",0\r\n"
    "3,0,20,5,7,0,10,3,\"Imp\",1\r\n";

// Records are found by counting fields, from record 1. The second one here breaks its line after
// the sixth field, so a reader that counted lines would get it wrong.
TEST(BattleFiles, RecordKIsTheKthGroupOf14Fields) {
  // Records need no line of their own: a flat stream of fields.
  std::string text = Record(0, 0, 2, 0, {1, 2, 3, 4, 5, 6, 7}, "a.bmp", 1, 1) +
                     "100,1,3,0,10,11,\r\n12,13,14,15,16,\"b.bmp\",0,2\r\n";
  TextReader in(text);
  Guard g("BattleScript");
  BattleRecord rec;
  EXPECT_TRUE(ReadBattleRecord(in, 2, rec, g));
  EXPECT_EQ(rec.Cost, 100);
  EXPECT_EQ(rec.RandomFlag, 1);
  EXPECT_EQ(rec.Count, 3);
  EXPECT_EQ(rec.Monsters, (std::array<int16_t, 7>{10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(rec.Backdrop, "b.bmp");
  EXPECT_EQ(rec.FleeFlag, 0);
  EXPECT_EQ(rec.Song, 2);
  EXPECT_EQ(g.failures(), 0);
}

// Adds the four-line monster file to the fixture's program folder. The speeds are set in `Party`,
// before any set-up runs, because the battle table is filled from there.
class BattleSetUp : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    dir.Write("data/mstats.txt", kMonsters);
    // The mage acts before any monster: its flight ends the fights here.
    for (int k = 0; k < 3; ++k) Party(k).SpdEff = 100;
  }
};

// Only one group exists, so the skip towards record 30000 runs out of input at once. It must stop
// at the first failure instead of logging one per missing group, and `rec` keeps the group read
// last.
TEST_F(BattleSetUp, ARecordFarPastTheEndLogsOnceAndKeepsTheLastGroup) {
  std::string text = Record(0, 0, 2, 0, {1, 2, 3, 4, 5, 6, 7}, "a.bmp", 1, 1);
  TextReader in(text);
  Guard g("BattleScript");
  BattleRecord rec;
  EXPECT_FALSE(ReadBattleRecord(in, 30000, rec, g));
  EXPECT_EQ(g.failures(), 1);
  EXPECT_EQ(rec.Count, 2);
  EXPECT_EQ(rec.Song, 1);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"BattleScript,  62, Input past end of file"}));
}

// The Imp's file values are HP 7, EXP 10, power 5 and speed 20, and quarters, fifths and thirds
// are cut to whole numbers: at difficulty 5 the HP is 7 + 1 = 8 and the speed 20 + 5 = 25.
// Difficulty 3 and the out-of-range 9 leave the values as they are, and the gold is 3 at each
// setting.
TEST_F(BattleSetUp, MonsterLinesAndTheDifficultyScaling) {
  struct Case {
    int16_t difficulty;
    int16_t hp, exp, power, speed;
  } cases[] = {
      {1, 6, 13, 5, 20},                                        // 7 - 7/4; 10 + 10/3
      {2, 7, 13, 5, 20}, {3, 7, 10, 5, 20}, {4, 8, 10, 5, 20},  // 7 + 7/5
      {5, 8, 10, 6, 25},  // 7 + 7/4; power and speed + a quarter
      {9, 7, 10, 5, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    Difficulty = c.difficulty;
    MonsterLoad(3, 2);
    const PartyMember& s = Battlers(2).Stats;
    EXPECT_EQ(s.HP, c.hp);
    EXPECT_EQ(s.MaxHP, c.hp);
    EXPECT_EQ(s.EXP, c.exp);
    EXPECT_EQ(s.Power, c.power);
    EXPECT_EQ(s.SpdEff, c.speed);
    EXPECT_EQ(s.Name.Str(), "Imp                 ");
    EXPECT_EQ(Battlers(2).GoldReward, 3);
  }
  Difficulty = 3;
  MonsterLoad(2, 0);
  // Names are held at exactly 20 characters: longer ones are cut, shorter ones padded with blanks,
  // and leading blanks stay.
  EXPECT_EQ(Battlers(0).Stats.Name.Str(), "  Ogre the Tall and ");
  EXPECT_EQ(Battlers(0).Stats.Level, 1);  // a level of 0 is loaded as 1, and told
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"MonsterLoad,  1001, Malformed data record"}));
  EXPECT_EQ(Battlers(0).Stats.AL, 20);
}

TEST_F(BattleSetUp, AMissingMonsterClearsItsSlot) {
  // Stale values go in first, so that the zeros below prove the slot was cleared and not just left
  // alone.
  Battlers(1).Stats.HP = 99;
  Battlers(1).Alive = 1;
  for (int16_t m : {int16_t{4}, int16_t{-1}, int16_t{500}}) {
    SCOPED_TRACE(m);
    EXPECT_FALSE(LoadMonster(m, 1));
    EXPECT_EQ(Battlers(1).Stats.HP, 0);
    EXPECT_EQ(Battlers(1).Alive, 0);
  }
  EXPECT_EQ(LogLines().size(), 3u);
}

// Field 1 comes up on the draw 0 alone, one in a hundred; the other six fields share 1..99 in runs
// of 16 or 17.
TEST(BattleFiles, MonsterCountTable) {
  struct Case {
    int d, field;
  } cases[] = {{0, 1},  {1, 2},  {16, 2}, {17, 3}, {33, 3}, {34, 4}, {50, 4},
               {51, 5}, {66, 5}, {67, 6}, {83, 6}, {84, 7}, {99, 7}};
  for (const Case& c : cases) EXPECT_EQ(MonsterFieldForRoll(c.d), c.field) << c.d;
}

// A fixed count must be 1..6. A random record is judged by the most it could field, base plus
// count, where a count of 0 still weighs as 1: base 5 gives 6 and passes, base 6 gives 7 and is
// refused.
TEST(BattleFiles, MonsterCountsOutside1To6AreRefused) {
  struct Case {
    int16_t random, count, base;
    bool valid;
  } cases[] = {
      {0, 1, 0, true},  {0, 6, 0, true}, {0, 0, 0, false},  {0, 7, 0, false},  {0, -1, 0, false},
      {1, 3, 0, true},  {1, 3, 3, true}, {1, 3, 4, false},  {1, 0, 0, true},   {1, 0, 5, true},
      {1, 0, 6, false}, {1, 6, 0, true}, {1, -2, 0, false}, {1, 2, -1, false},
  };
  for (const Case& c : cases) {
    BattleRecord rec;
    rec.RandomFlag = c.random;
    rec.Count = c.count;
    rec.Base = c.base;
    EXPECT_EQ(MonsterCountValid(rec), c.valid) << c.random << " " << c.count << " " << c.base;
  }
}

TEST_F(BattleSetUp, TheCostAndTheSong) {
  dir.Write("data/monscrip.dat", Record(100, 0, 1, 0, {0, 0, 0, 0, 0, 0, 0}, "x.bmp", 1, 3) +
                                     Record(0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}, "x.bmp", 1, 4));
  // The first call stops at the cost and uses neither the command nor the draw, so both are still
  // queued for the second call, which does fight.
  commands = {14};
  rolls = {0.0f};  // the flight succeeds at once
  fallback = 0.0f;
  Gold = 99;
  PartyDied = 1;
  // The click has to be queued beforehand, because the message box waits for it inside
  // `BattleScript`.
  backend.ClickAt(backend.Now() + 100, 0);  // closes the message box
  BattleScript(1);
  EXPECT_EQ(Gold, 99);
  EXPECT_EQ(BattleSong, 3);  // taken from the record although no fight took place
  EXPECT_EQ(PartyDied, 0);
  EXPECT_TRUE(backend.AnyTextContains("You need  100 gold to fight!"));
  Gold = 100;
  BattleScript(1);
  EXPECT_EQ(Gold, 0);
  EXPECT_EQ(BattlerCount, 4);
  // A record without monsters is refused before anything is charged.
  Gold = 100;
  // The song is taken from the record before the monster count is checked, hence 4 below although
  // the record is refused.
  BattleScript(2);
  EXPECT_EQ(Gold, 100);
  EXPECT_EQ(BattleSong, 4);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"BattleScript,  1001, Malformed data record"}));
  // A missing battle script file: fields 0, no battle.
  dir.Write("data/monscrip.dat", "");
  BattleScript(1);
  EXPECT_EQ(Gold, 100);
}

// Monster numbers of kMonsters that no line holds.
constexpr int kNoSuch[] = {-1, 4, 500, -32768, 32767, 9, 5};

TEST_F(BattleSetUp, ARecordWithoutOneMonsterToLoadIsRefusedBeforeTheCost) {
  std::vector<int> none(std::begin(kNoSuch), std::end(kNoSuch));
  dir.Write("data/monscrip.dat",
            // a fixed list whose monsters are all missing; the good ones
            // after its count are not fielded
            Record(100, 0, 2, 0, {-1, 4, 0, 0, 0, 0, 0}, "x.bmp", 1, 3) +
                Record(100, 1, 3, 0, none, "x.bmp", 1, 3) +  // drawn, every field missing
                Record(100, 0, 1, 0, {0, 0, 0, 0, 0, 0, 0}, "x.bmp", 1, 3));
  RandBat.Fill(0);
  // Map 7 leads to record 2, so the random encounter meets the same drawn list as the script case
  // before it.
  RandBat(7) = 2;
  struct Case {
    const char* what;
    int16_t record;
    bool encounter;  // from a random encounter on map 7 rather than a script
    bool monsterFile;
    const char* logged;
  } cases[] = {
      {"fixed list", 1, false, true, "BattleScript,  1001, Malformed data record"},
      {"drawn list", 2, false, true, "BattleScript,  1001, Malformed data record"},
      {"drawn list, random encounter", 2, true, true, "BattleScript,  1001, Malformed data record"},
      {"no monster file", 3, false, false, "BattleScript,  53, File not found"},
  };
  // Should a battle start after all, its closing screens are answered and the test fails on its
  // checks instead of waiting for a click.
  AnswerEndScreens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = LogLines().size();
    // Nothing puts the file back, so this case has to stay last.
    if (!c.monsterFile) std::filesystem::remove(dir.path() / "data/mstats.txt");
    Gold = 1000;
    BattlerCount = 0;  // the battle's set-up would give it 4 or more
    if (c.encounter) {
      // The draw 51 makes it an ambush, which skips the question and needs no click.
      rolls = {0.0f, Roll(51, 100)};  // an encounter, and an ambush
      CheckBattle(7, 1);
      EXPECT_TRUE(rolls.empty());
    } else {
      BattleScript(c.record);
    }
    EXPECT_EQ(Gold, 1000);
    EXPECT_EQ(BattlerCount, 0);
    const std::vector<std::string> lines = LogLines();
    // The log grows over the whole loop, so only the lines added since `before` are compared.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<ptrdiff_t>(before), lines.end()),
              std::vector<std::string>{c.logged});
  }
  EXPECT_FALSE(backend.AnyTextContains("Gold gained: "));
}

TEST_F(BattleSetUp, DrawsThatFindNoMonsterEndTheBattleWithoutAVictory) {
  std::vector<int> mons(std::begin(kNoSuch), std::end(kNoSuch));
  // One loadable field is enough to pass the check made before the cost, so this record is charged
  // and set up even when the draws then miss it.
  mons[0] = 3;  // only field 1, drawn once in a hundred, is a monster
  dir.Write("data/monscrip.dat", Record(100, 1, 2, 0, mons, "x.bmp", 1, 3));
  AnswerEndScreens();
  // 0.99 of a count of 2 gives two monsters; the draws 1 and 99 pick fields 2 and 7, which hold 4
  // and 5, both past the last line of the monster file.
  rolls = {0.99f, Roll(1, 100), Roll(99, 100)};  // two monsters, fields 2 and 7
  BattleScript(1);
  EXPECT_EQ(Gold, 900);
  EXPECT_EQ(BattlerCount, 5);
  EXPECT_FALSE(backend.AnyTextContains("Gold gained: "));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"MonsterLoad,  62, Input past end of file",
                                                  "MonsterLoad,  62, Input past end of file",
                                                  "BattleMain,  1001, Malformed data record"}));
  EXPECT_EQ(BattleOutcome, 0);
}

// Slots 0..2 fill row 1 from the left and the fourth monster opens row 0. In the random record the
// count is drawn first, 0.34 * 3 = 1.02 giving 1 + 1 = 2 monsters, then one pick for each: 17 is
// field 3, which holds monster 2.
TEST_F(BattleSetUp, FixedAndRandomMonsterLists) {
  dir.Write("data/monscrip.dat", Record(0, 0, 4, 0, {1, 3, 0, 2, 1, 1, 1}, "x.bmp", 1, 0) +
                                     Record(0, 1, 3, 0, {0, 1, 2, 3, 0, 1, 2}, "x.bmp", 1, 0));
  commands = {14};
  rolls = {0.0f};
  BattleScript(1);
  EXPECT_EQ(BattlerCount, 7);
  EXPECT_EQ(Battlers(0).Stats.Name.Trimmed(), "Wolf");
  EXPECT_EQ(Battlers(3).Stats.Name.Trimmed(), "  Ogre the Tall and");
  EXPECT_EQ(Battlers(3).Row, 0);
  EXPECT_EQ(Battlers(3).Column, 0);
  EXPECT_EQ(Battlers(2).Row, 1);
  EXPECT_EQ(Battlers(2).Column, 2);
  // Random: base 0, count 3 gives 1..3 monsters; each drawn from the table.
  struct Case {
    float count;
    std::vector<int> picks;
    std::vector<int16_t> ids;
  } cases[] = {
      {0.0f, {0}, {0}},
      {0.34f, {1, 17}, {1, 2}},
      {0.99f, {34, 84, 99}, {3, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.size());
    rolls = {c.count};
    for (int d : c.picks) rolls.push_back(Roll(d, 100));
    rolls.push_back(0.0f);  // the flight
    // Each battle uses up its flight command, so it is queued again; without it the members would
    // pass.
    commands = {14};
    BattleScript(2);
    ASSERT_EQ(BattlerCount, static_cast<int16_t>(c.ids.size() + 3));
    for (size_t i = 0; i < c.ids.size(); ++i)
      EXPECT_EQ(Battlers(static_cast<int16_t>(i)).MonsterID, c.ids[i]);
  }
}

}  // namespace
}  // namespace kel
