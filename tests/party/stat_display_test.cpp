// The statistics text of the stat screen, as the headless backend records
// it: every line at its place with its exact blanks.
#include "party/stat_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/files/guard.h"
#include "stat_fixture.h"

namespace kel {
namespace {

using Lines = std::map<std::pair<int, int>, std::string>;

class StatDisplayTest : public test::StatTest {
 protected:
  // Draws member m's statistics and returns them by place.
  Lines Draw(int16_t m) {
    const size_t before = Pending().size();
    StatDisplay(m);
    Lines out;
    auto texts = Pending();
    for (size_t i = before; i < texts.size(); ++i) {
      EXPECT_FALSE(out.count({texts[i].x, texts[i].y})) << "two texts at one place";
      out[{texts[i].x, texts[i].y}] = texts[i].text;
    }
    return out;
  }
};

TEST_F(StatDisplayTest, EveryLineAtItsPlaceWithItsBlanks) {
  PartyMember& p = Party(1);
  p.Name = "Syven";
  p.Level = 5;
  p.HP = -3;
  p.MaxHP = 25;
  p.MP = 0;
  p.MaxMP = 0;
  p.EXP = 120;
  p.Str = 10, p.StrEff = 12;
  p.Agl = 16, p.AglEff = 18;
  p.Int = 11, p.IntEff = 11;
  p.Spd = 15, p.SpdEff = 14;
  p.SkillRank = 2;
  p.TP = 4;
  p.AL = -2;
  p.EncWeight = 9;
  Gold = 500;
  Items(5).Damage = 5;
  Equipment(1).Weapon = 5;
  Lines got = Draw(2);
  Lines want = {
      {{70, 36}, "Syven               "}, {{376, 30}, "Level:  5"},   {{376, 60}, "HP:  -3/25"},
      {{376, 75}, "MP:   0/0"},           {{376, 90}, "EXP:  120"},   {{376, 105}, "Gold: 500"},
      {{500, 60}, "Str:  12/10"},         {{500, 75}, "Agl:  18/16"}, {{500, 90}, "Int:  11/11"},
      {{500, 105}, "Spd:  14/15"},        {{376, 130}, "Skills:  3"}, {{376, 145}, "TP:      4"},
      {{500, 130}, "AL:   -2"},           {{500, 145}, "Enc:   3/9"},  // 9 / (12 / 4) = 3
      {{376, 175}, "Damage:  3"},                                      // 5 x 12 = 60; 60 / 30 + 1
      {{376, 160}, "Attacks: 1"},                                      // 18 / 50 = 0
  };
  EXPECT_EQ(got, want);
  EXPECT_TRUE(LogLines().empty()) << Log();
}

// The lines that depend on thresholds, by member and values.
TEST_F(StatDisplayTest, EncDamageAndAttacksAtTheirThresholds) {
  struct Case {
    const char* what;
    int16_t member, strEff, enc, damage, aglEff;
    const char* encLine;      // nullptr: not drawn
    const char* damageLine;   // nullptr: not drawn
    const char* attacksLine;  // nullptr: not drawn
  } cases[] = {
      {"Enc 7 over StrEff 10: 2.8 rounds down", 1, 10, 7, 0, 0, "Enc:   2/7", "Damage:  1",
       nullptr},
      {"Enc 0", 1, 10, 0, 0, 0, "Enc:   0/0", "Damage:  1", nullptr},
      {"StrEff 3: a quarter below one", 1, 3, 6, 0, 0, "Enc:   8/6", "Damage:  1", nullptr},
      {"the quotient past 16 bits, exact", 1, 1, 20000, 0, 0, "Enc:   80000/20000", "Damage:  1",
       nullptr},
      {"the largest quotient", 1, 1, 32767, 0, 0, "Enc:   131068/32767", "Damage:  1", nullptr},
      {"StrEff 0: no Enc line, the next lines drawn", 2, 0, 7, 12, 50, nullptr, "Damage:  1",
       "Attacks: 1 - 2"},
      {"warrior: damage 12 x 25 / 20 + 1", 3, 25, 0, 12, 0, "Enc:   0/0", "Damage:  16", nullptr},
      {"mage: damage 12 x 25 / 30 + 1", 1, 25, 0, 12, 0, "Enc:   0/0", "Damage:  11", nullptr},
      {"warrior just below a step: 19 / 20", 3, 19, 0, 1, 0, "Enc:   0/0", "Damage:  1", nullptr},
      {"warrior at the step: 20 / 20", 3, 20, 0, 1, 0, "Enc:   0/0", "Damage:  2", nullptr},
      {"the damage product overflows 16 bits", 3, 200, 0, 200, 0, "Enc:   0/0", nullptr, nullptr},
      {"thief AglEff 49", 2, 10, 0, 0, 49, "Enc:   0/0", "Damage:  1", "Attacks: 1"},
      {"thief AglEff 50", 2, 10, 0, 0, 50, "Enc:   0/0", "Damage:  1", "Attacks: 1 - 2"},
      {"thief AglEff 120", 2, 10, 0, 0, 120, "Enc:   0/0", "Damage:  1", "Attacks: 2 - 3"},
      {"the warrior has no attacks line", 3, 10, 0, 0, 120, "Enc:   0/0", "Damage:  1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ClearPartyState();
    PartyMember& p = Party(c.member - 1);
    p.StrEff = c.strEff;
    p.EncWeight = c.enc;
    p.AglEff = c.aglEff;
    Items(7).Damage = c.damage;
    Equipment(c.member - 1).Weapon = 7;
    const size_t logBefore = LogLines().size();
    Lines got = Draw(c.member);
    auto line = [&](int x, int y) {
      return got.count({x, y}) ? got[{x, y}] : std::string("(none)");
    };
    EXPECT_EQ(line(500, 145), c.encLine ? c.encLine : "(none)");
    EXPECT_EQ(line(376, 175), c.damageLine ? c.damageLine : "(none)");
    EXPECT_EQ(line(376, 160), c.attacksLine ? c.attacksLine : "(none)");
    EXPECT_EQ(line(376, 145), "TP:      0");  // the lines before are drawn
    EXPECT_EQ(line(376, 130), "Skills:  1");
    const size_t failures = (c.encLine ? 0 : 1) + (c.damageLine ? 0 : 1);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), logBefore + failures) << Log();
    if (!c.encLine) {
      EXPECT_EQ(lines[logBefore], "StatDisplay,  11, Division by zero");
    }
    if (!c.damageLine) {
      EXPECT_EQ(lines.back(), "StatDisplay,  6, Overflow");
    }
  }
}

TEST_F(StatDisplayTest, EncQuotientEqualsTheRealFormula) {
  // EncWeight / (StrEff / 4) rounded down, checked against the formula in
  // floating point over the whole 16-bit range of both operands.
  for (int e = -32768; e <= 32767; e += 251) {
    for (int s : {-32768, -5, -1, 1, 2, 3, 4, 5, 7, 10, 99, 1000, 32767}) {
      const double real = std::floor(e / (s / 4.0));
      ASSERT_EQ(EncQuotient(static_cast<int16_t>(e), static_cast<int16_t>(s)),
                static_cast<int32_t>(real))
          << e << " / (" << s << " / 4)";
    }
  }
  EXPECT_THROW(EncQuotient(5, 0), KelError);
}

TEST_F(StatDisplayTest, AMemberOutsideThePartyDrawsOnlyTheGoldAndLogsTheRest) {
  Gold = 7;
  Lines got = Draw(4);
  EXPECT_EQ(got, (Lines{{{376, 105}, "Gold: 7"}}));
  const auto lines = LogLines();
  EXPECT_EQ(lines.size(), static_cast<size_t>(std::min(
                              14, kMaxRepeats)));  // each other line's step, a repeating line
  for (const auto& l : lines) EXPECT_EQ(l, "StatDisplay,  9, Subscript out of range");
}

TEST_F(StatDisplayTest, EquipmentIconsAreTheObjectPicturesKeyed) {
  // Icon n is the object picture n: paint picture 7 (a weapon) and 301 (on
  // the second sheet) with a transparent corner, and picture 0 all clear.
  auto paint = [](int sheet, int n, uint8_t colour) {
    const SpriteRect& r = ObjFrames(n);
    for (int y = r.Top; y < r.Bottom; ++y) {
      for (int x = r.Left; x < r.Right; ++x)
        ObjSheet[sheet]->Set(x, y, (x == r.Left && y == r.Top) ? 0 : colour);
    }
  };
  paint(0, 7, 40);
  paint(1, 301, 41);
  Equipment(2).Weapon = 7;
  Equipment(2).Ring = 301;
  Equipment(2).Helmet = 600;  // outside the pictures: that icon is skipped, logged
  BackBuffer->BltColorFill(Rect{0, 0, 640, 480}, 9);
  StatPItems(3);
  EXPECT_EQ(BackBuffer->At(41, 275), 9);  // colour 0 left the screen as it was
  EXPECT_EQ(BackBuffer->At(42, 276), 40);
  EXPECT_EQ(BackBuffer->At(259, 367), 41);
  EXPECT_EQ(BackBuffer->At(75, 183), 9);  // the empty torso draws picture 0: clear
  const auto lines = LogLines();
  ASSERT_EQ(lines.size(), 1u) << Log();
  EXPECT_EQ(lines[0], "StatPItems,  9, Subscript out of range");
}

}  // namespace
}  // namespace kel
