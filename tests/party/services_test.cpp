/*
 * Runs the inn, the spell teacher, the trainer and the shop's script entry point against a
 * headless backend and checks gold, party values, drawn texts and errors.log. The dialogs run
 * until they are answered, so a test queues its clicks by time first and then makes the call that
 * uses them up. The trainer's rules are also tested without a screen: TrainerOpen makes a state,
 * TrainerPress changes it and TrainerApply takes the gold and gives the gains. The last fixture
 * feeds script text through a ScriptReader and checks which field is left for the next reader.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "party/inn.h"
#include "party/script_services.h"
#include "party/spell_shop.h"
#include "party/trainer.h"
#include "screen_fixture.h"
#include "state/globals.h"

namespace kel {
namespace {

// Only member 0 has a MaxMP, yet all three start with MP 2, so a test can tell whether a service
// touches the MP of members without magic. TP is 3 for everyone, the downed member included.
void WoundedParty() {
  for (int m = 0; m < 3; ++m) {
    Party(m).Name = m == 0 ? "Zuziv" : m == 1 ? "Syven" : "Xatar";
    Party(m).MaxHP = 40;
    Party(m).HP = 10;
    Party(m).MaxMP = m == 0 ? 30 : 0;
    Party(m).MP = 2;
    Party(m).TP = 3;
    Party(m).Str = Party(m).StrEff = 10;
    Party(m).Int = Party(m).IntEff = 12;
  }
  // Must follow the loop, which gives everyone HP 10. His TP stays 3, so when the trainer offers
  // him 0 points the reason is his HP.
  Party(2).HP = -4;  // the warrior is down
}

class ServiceTest : public test::ScreenTest {
 protected:
  // The base set-up calls ClearPartyState, so the party is filled after it.
  void SetUp() override {
    ScreenTest::SetUp();
    WoundedParty();
  }
  // Closes a message box with a left click at `ms`.
  int64_t CloseBox(int64_t ms) { return Click(ms, 320, 240); }
  // For messages of which only a part is given; Drew compares whole texts.
  bool Said(const std::string& start) const { return backend.AnyTextContains(start); }
};

TEST_F(ServiceTest, InnAtEqualGoldRestsAndLeavesNothing) {
  Gold = 50;
  // Queued before the call: the pointer moves at 200, the button goes down at 220 and up at 260.
  Click(200, 280, 310);  // Yes
  InnDialog("050", 50);
  EXPECT_EQ(Gold, 0);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(Party(m).HP, 40) << m;
  EXPECT_EQ(Party(0).MP, 30);
  // With a MaxMP of 0 the rest leaves MP at 2 and does not lower it to 0.
  EXPECT_EQ(Party(1).MP, 2);
  // The text "050" is drawn as given, while the number 50 is what is charged.
  EXPECT_TRUE(Drew("Take a rest for 050 gold?"));
  EXPECT_EQ(CursorNo, 7);
  EXPECT_EQ(Log(), "");
}

TEST_F(ServiceTest, InnRefusesShortGoldAndNoAndIgnoresTheRightButton) {
  struct Case {
    const char* what;
    int x;
    int button;
    int32_t gold;
    bool scolded;
  } cases[] = {
      {"one gold short", 280, 0, 49, true},
      {"No", 350, 0, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gold = c.gold;
    // Pressed at Now + 120 and released at Now + 180. Were it taken as Yes, the "No" case with its
    // 500 gold would lose 50 and heal the party.
    int64_t t = Click(backend.Now() + 100, 300, 310, 1, 60);  // a right press on Yes: nothing
    t = Click(t + 100, c.x, 310);
    if (c.scolded) CloseBox(t + 300);
    // The backend keeps the frames of earlier cases. Searching from here on stops the first case's
    // scolding from being counted in the second.
    size_t framesBefore = backend.Frames().size();
    InnDialog("50", 50);
    EXPECT_EQ(Gold, c.gold);
    EXPECT_EQ(Party(0).HP, 10);
    bool scolded = false;
    for (size_t f = framesBefore; f < backend.Frames().size(); ++f)
      for (const auto& tx : backend.Frames()[f].texts)
        scolded |= tx.text.find("What are you thinking!!!  You don't have") != std::string::npos;
    EXPECT_EQ(scolded, c.scolded);
  }
}

TEST_F(ServiceTest, SpellShopCases) {
  struct Case {
    const char* what;
    int16_t known;
    int32_t gold;
    bool listFull;
    const char* said;
    int32_t goldAfter;
    int16_t knownAfter;
  } cases[] = {
      {"bought", 0, 100, false, "You bought a spell.", 60, 1},
      {"already known", 1, 100, false, "You already know that spell!", 100, 1},
      {"short gold, unknown", 0, 39, false, "What are you thinking!!! You don't", 39, 0},
      {"short gold, known", 1, 39, false, "What are you thinking!!! You don't", 39, 1},
      {"a full spell list: charged and known, order unchanged", 0, 40, true, "You bought a spell.",
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spells(22).Name = "Cure";
    Spells(22).Known = c.known;
    Gold = c.gold;
    SpellList.Fill(-1);
    // Place 0 is taken, so a newly bought spell is expected in place 1.
    SpellList(0) = 21;
    // Places 0 to 29 each get a number; place 22 holds 0, so spell 22 is not listed although no
    // place among them is free.
    if (c.listFull)
      for (long i = 0; i < 30; ++i) SpellList(i) = static_cast<int16_t>(i == 22 ? 0 : i);
    auto before = SpellList.raw();
    int64_t t = Click(backend.Now() + 100, 280, 310);
    // Every case ends in a message, bought or refused, so each needs this second click.
    CloseBox(t + 300);
    BuySpellDialog(22, "40", 40);
    EXPECT_EQ(Gold, c.goldAfter);
    EXPECT_EQ(Spells(22).Known, c.knownAfter);
    EXPECT_TRUE(Said(c.said));
    // Only a purchase with room changes the list. Refusals and the full list must leave it exactly
    // as it was.
    if (std::string(c.said) == "You bought a spell." && !c.listFull) {
      EXPECT_EQ(SpellList(1), 22);
    } else {
      EXPECT_EQ(SpellList.raw(), before);
    }
  }
  EXPECT_TRUE(Drew("Ah! You found Cure."));
  EXPECT_TRUE(Drew("for 40 gold."));
  EXPECT_EQ(Log(), "");
}

TEST_F(ServiceTest, SpellShopWithAnInvalidSpellOffersNothing) {
  Gold = 100;
  // No click is queued, so the call has to return by itself: it draws no frame and leaves a line
  // in errors.log.
  BuySpellDialog(30, "40", 40);
  EXPECT_EQ(Gold, 100);
  EXPECT_EQ(backend.Flips(), 0);
  EXPECT_NE(Log().find("BuySpell,"), std::string::npos);
}

TEST(Trainer, GreetingsQuoteThePriceAsWritten) {
  EXPECT_EQ(TrainerGreeting(1, "050"),
            "I can train your strength for 050 gold if you have 1 training point.");
  EXPECT_EQ(TrainerGreeting(3, "7"),
            "I can train your intelligence for 7 gold if you have 1 training point.");
  EXPECT_EQ(TrainerGreeting(4, "7"),
            "I can train your speed for 7 gold if you have 1 training point.");
  EXPECT_EQ(TrainerGreeting(2, "7"),
            "I can train your agility for 7 gold if you have 1 training point.");
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text.
  EXPECT_EQ(TrainerGreeting(0, "7").rfind("Combat skill is no longer", 0), 0u);
  EXPECT_EQ(TrainerGreeting(5, "7").rfind("Special abilities no longer", 0), 0u);
  EXPECT_EQ(TrainerGreeting(6, "7"), "");
}

TEST(Trainer, PointsCostAndTheDownedMember) {
  test::ClearPartyState();
  WoundedParty();
  TrainerState s = TrainerOpen(1, 30000);
  EXPECT_EQ(s.available, (std::array<int16_t, 3>{3, 3, 0}));  // the warrior is down
  TrainerPress(s, 395, 240);                                  // warrior's plus: nothing
  EXPECT_EQ(s.assigned[2], 0);
  // The fourth press finds no point left and changes neither the points nor the cost.
  for (int n = 0; n < 4; ++n) TrainerPress(s, 386, 171);  // mage's plus, four times: three points
  TrainerPress(s, 402, 217);                              // thief's plus
  EXPECT_EQ(s.assigned, (std::array<int16_t, 3>{3, 1, 0}));
  EXPECT_EQ(s.available, (std::array<int16_t, 3>{0, 2, 0}));
  EXPECT_EQ(s.cost, 120000);  // beyond 16 bits, and counted
  // A minus hands back the point and its price: 4 x 30000 - 30000 = 90000.
  TrainerPress(s, 384, 187);  // mage's minus
  EXPECT_EQ(s.cost, 90000);
  EXPECT_EQ(s.assigned[0], 2);
  TrainerPress(s, 370, 201);
  TrainerPress(s, 370, 201);  // below 0: nothing
  EXPECT_EQ(s.assigned[1], 0);
  EXPECT_EQ(s.cost, 60000);
  // The result names the button: 1 for OK, 2 for Cancel, 0 for a point between them.
  EXPECT_EQ(TrainerPress(s, 307, 304), 1);
  EXPECT_EQ(TrainerPress(s, 432, 327), 2);
  EXPECT_EQ(TrainerPress(s, 369, 310), 0);

  // Two points are still assigned, costing 60000, so this is one gold short. The refusal must
  // leave the whole party unchanged.
  Gold = 59999;
  auto before = Party.raw();
  EXPECT_FALSE(TrainerApply(s));  // the cost is not free for being large
  EXPECT_EQ(Party.raw(), before);
  EXPECT_EQ(Gold, 59999);
}

// Each point adds 2 to the skill and to its Eff value. Strength also adds 4 to MaxHP and HP per
// point, and intelligence does the same for MaxMP and MP, but only for the mage.
TEST(Trainer, GainsOfEachKind) {
  struct Case {
    int16_t kind;
    int member;
    // Str, StrEff, MaxHP, HP, Agl, AglEff, Int, IntEff, MaxMP, MP, Spd, SpdEff gained for 2 points
    std::array<int, 12> gain;
  } cases[] = {
      {1, 1, {4, 4, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0}}, {2, 1, {0, 0, 0, 0, 4, 4, 0, 0, 0, 0, 0, 0}},
      {3, 0, {0, 0, 0, 0, 0, 0, 4, 4, 8, 8, 0, 0}},  // the mage: MaxMP and MP too
      {3, 1, {0, 0, 0, 0, 0, 0, 4, 4, 0, 0, 0, 0}},  // the thief: no MP
      {4, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " member " << c.member);
    test::ClearPartyState();
    WoundedParty();
    TrainerState s = TrainerOpen(c.kind, 25);
    // Points and cost are set directly, without TrainerPress, so they must agree by hand: 2 x 25 =
    // 50.
    s.assigned[static_cast<size_t>(c.member)] = 2;
    s.cost = 50;
    Gold = 50;  // equal gold is enough
    // A copy taken before the training; p below refers to the live member, so the differences are
    // the gains.
    PartyMember was = Party(c.member);
    ASSERT_TRUE(TrainerApply(s));
    const PartyMember& p = Party(c.member);
    // The order must match the columns of gain.
    std::array<int, 12> got = {p.Str - was.Str, p.StrEff - was.StrEff, p.MaxHP - was.MaxHP,
                               p.HP - was.HP,   p.Agl - was.Agl,       p.AglEff - was.AglEff,
                               p.Int - was.Int, p.IntEff - was.IntEff, p.MaxMP - was.MaxMP,
                               p.MP - was.MP,   p.Spd - was.Spd,       p.SpdEff - was.SpdEff};
    EXPECT_EQ(got, c.gain);
    EXPECT_EQ(p.TP, was.TP - 2);
    EXPECT_EQ(Gold, 0);
  }
}

TEST_F(ServiceTest, TrainerWindowTheRightButtonActsAsTheLeft) {
  Gold = 100;
  int64_t t = CloseBox(200);             // the greeting
  // Down at 480 and up at 1080: a long hold still assigns a single point.
  t = Click(t + 200, 390, 178, 1, 600);  // right press on the mage's plus, held: one point
  t = Click(t + 200, 390, 208, 0);       // left on the thief's plus
  t = Click(t + 200, 330, 310, 1);       // OK with the right button: 2 x 60 > 100
  t = CloseBox(t + 300);                 // "There must be a hole ..."
  // The refusal leaves the window open with its points still assigned, so taking one back brings
  // the cost from 120 to 60.
  t = Click(t + 300, 375, 208);          // the thief's minus
  Click(t + 300, 330, 310, 1);           // OK: 60
  TrainerService(1, 60, "60");
  EXPECT_TRUE(Said("There must be a hole in your pocket"));
  EXPECT_EQ(Gold, 40);
  EXPECT_EQ(Party(0).Str, 12);
  EXPECT_EQ(Party(0).TP, 2);
  EXPECT_EQ(Party(1).Str, 10);
  EXPECT_EQ(Party(1).TP, 3);
  EXPECT_TRUE(Drew("Str:10/10"));
  EXPECT_TRUE(Drew("Cost:120"));
  EXPECT_TRUE(Drew("TP:0"));  // the downed warrior
  EXPECT_TRUE(Drew("Gold:100"));
  // The name is drawn with trailing spaces, and they count in the comparison.
  EXPECT_TRUE(Drew("Zuziv               "));
  EXPECT_EQ(CursorNo, 7);
  EXPECT_EQ(Log(), "");
}

TEST_F(ServiceTest, TrainerCancelAndTheKindsWithoutAWindow) {
  Gold = 100;
  int64_t t = CloseBox(200);
  t = Click(t + 200, 390, 178);
  // Cancel drops the point assigned just before: gold, agility and TP stay as they were.
  Click(t + 200, 400, 310);  // Cancel
  TrainerService(2, 10, "10");
  EXPECT_EQ(Gold, 100);
  EXPECT_EQ(Party(0).Agl, 0);
  EXPECT_EQ(Party(0).TP, 3);

  for (int16_t kind : {0, 5}) {
    // These kinds show only a message, so one click ends them. Its time counts from Now because
    // the clock has moved on.
    CloseBox(backend.Now() + 200);
    int64_t flips = backend.Flips();
    TrainerService(kind, 10, "10");
    EXPECT_GT(backend.Flips(), flips);
  }
  EXPECT_TRUE(Said("Combat skill is no longer a factor"));
  EXPECT_TRUE(Said("Special abilities no longer"));
  int64_t flips = backend.Flips();
  TrainerService(6, 10, "10");
  TrainerService(-1, 10, "10");
  EXPECT_EQ(backend.Flips(), flips);  // outside 0..5: nothing at all
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The entry points read exactly their operands from the script stream and
// open the real screens.
class StreamTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    test::ScreenTest::SetUp();
    // Puts the real party screens behind the service before a test calls an entry point.
    ServiceScreensService.Set(PartyScreens());
  }
};

TEST_F(StreamTest, ShoppingReadsEveryPairAndKeepsTen) {
  Items(101).Name = "Sword";
  Items(101).Type = 1;
  // Kind 12, then 6 pairs, which makes 12 items; the 2 after them is no longer the shop's.
  ScriptReader r(
      std::string("12,6,101,102,103,104,105,106,107,108,109,110,111,112,2,\"Welcome\"\r\n"));
  Click(200, 300, 330);  // Exit
  Shopping(r);
  EXPECT_EQ(r.Next().text, "2");  // the entry's text count follows
  // The last pair was read although the shop had already kept its ten items, so the reader stands
  // at the right field afterwards.
  EXPECT_EQ(ScriptArg1.text, "111");
  EXPECT_EQ(ScriptArg2.text, "112");
  std::string log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2);  // items 11 and 12 not kept
  EXPECT_TRUE(Drew("Sword"));
}

TEST_F(StreamTest, ShoppingWithNoPairsOrACutFile) {
  struct Case {
    const char* stream;
    const char* next;  // the field after the shop's own
    int logLines;
  } cases[] = {
      {"3,0,5", "5", 0},
      {"3,-2,5", "5", 0},
      {"3,2.5,101,102,103,104,7", "7", 0},  // 2.5 rounds to 2 pairs
      {"3,2,101,102,103", "", 1},           // the file ends inside the stock: one line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stream);
    // The log grows from case to case, so only what this case adds is counted.
    std::string before = dir.Read("errors.log");
    ScriptReader r{std::string(c.stream)};
    Click(backend.Now() + 200, 300, 330);
    Shopping(r);
    // At the end of the stream an empty text stands for the next field, which is what the cut case
    // expects.
    EXPECT_EQ(r.AtEnd() ? std::string() : r.Next().text, c.next);
    std::string added = dir.Read("errors.log").substr(before.size());
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), c.logLines) << added;
  }
}

TEST_F(StreamTest, InnAndSpellTeacherReadTheirOperandsAsWritten) {
  Gold = 100;
  Spells(23).Name = "Mend";
  ScriptReader r(std::string("050,23,\"75 coins\",next"));
  // Both clicks are queued up front. Inn uses the first, over at 260, and the second, starting at
  // 460, waits for BuySpell.
  int64_t t = Click(200, 350, 310);  // No at the inn
  Click(t + 200, 350, 310);          // No at the teacher
  Inn(r);
  EXPECT_EQ(ScriptToken.text, "050");
  BuySpell(r);
  EXPECT_EQ(ScriptArg1.text, "23");
  EXPECT_EQ(ScriptArg2.text, "75 coins");
  EXPECT_EQ(r.Next().text, "next");
  EXPECT_TRUE(Drew("Take a rest for 050 gold?"));
  // The price text is drawn even when it is not a plain number.
  EXPECT_TRUE(Drew("for 75 coins gold."));
  EXPECT_TRUE(Drew("Ah! You found Mend."));
  EXPECT_EQ(Gold, 100);
}

TEST_F(StreamTest, TheTrainerQuotesThePriceTextStillInScriptArg2) {
  // TrainSkill is given only numbers, so the price text must already stand here; the greeting then
  // says "040" and not "40".
  ScriptArg2.text = "040";
  ScriptArg2.value = 40;
  int64_t t = Click(200, 320, 240);  // the greeting
  Click(t + 200, 400, 310);          // Cancel
  TrainSkill(4, 40);
  EXPECT_TRUE(backend.AnyTextContains("I can train your speed for 040 gold"));
}

}  // namespace
}  // namespace kel
