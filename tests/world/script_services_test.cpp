// The shop, inn, trainer and spell teacher started from script entries:
// the real services read their own operands from the interpreter's stream,
// and the entry goes on from where they stop. Their screens are answered
// by scripted clicks here, not by the fixture's Space presses.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/display_state.h"
#include "script_fixture.h"
#include "world/map_state.h"
#include "world/scripts.h"

namespace kel::test {
namespace {

const std::string kTail = ",1,299,7,1,\"tail\"\r\n%,5\r\n";

class ServiceScripts : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    ServiceScreensService.Set(PartyScreens());  // the real screens, answered by clicks
    backend.OnFrame({});
    const int rects[11][4] = {{0, 0, 544, 160},     {295, 160, 540, 300}, {544, 0, 789, 50},
                              {544, 50, 789, 100},  {544, 100, 789, 150}, {540, 350, 785, 400},
                              {540, 160, 785, 350}, {295, 300, 540, 440}, {295, 440, 540, 480},
                              {0, 160, 295, 460},   {540, 400, 573, 417}};
    for (int i = 0; i < 11; ++i)
      WinRects(i) = SpriteRect{rects[i][0], rects[i][1], rects[i][2], rects[i][3], 0, 0};
    CursorSheet = DD->CreateSurface(16, 216, "cursors");
    for (int i = 0; i < 9; ++i) Cursors(i) = SpriteRect{0, 24 * i, 16, 24 * i + 24, 0, 0};
    cx = MouseX;
    cy = MouseY;
    t = backend.Now();
  }
  void TearDown() override {
    CursorSheet.reset();
    ScriptTest::TearDown();
  }
  // A left click at (x, y), 300 ms after the last one.
  void Click(int x, int y) {
    t += 300;
    backend.MouseMoveAt(t, x - cx, y - cy);
    backend.ClickAt(t + 20, 0, 40);
    cx = x;
    cy = y;
  }
  void CloseBoxes(int n) {
    for (int i = 0; i < n; ++i) Click(320, 240);
  }
  bool Drew(const std::string& start) const { return backend.AnyTextContains(start); }
  std::string Log() const { return dir.Read("errors.log"); }

  int cx = 0, cy = 0;
  int64_t t = 0;
};

TEST_F(ServiceScripts, TheShopReadsItsStockThenOnlyItsTexts) {
  Items(45).Name = "Club";
  Gold = 100;
  Scripts("tlk", "*,0,0,0,0,0,15,3,2,45,46,47,48,2,\"thanks\",\"  bye  \"" + kTail);
  Click(300, 330);  // Exit
  CloseBoxes(2);
  NPCScript(kScriptMap, 0);
  EXPECT_EQ(ScriptArg1.text, "47");
  EXPECT_EQ(ScriptArg2.text, "48");
  EXPECT_TRUE(Drew("Club"));
  EXPECT_TRUE(Drew("thanks"));
  EXPECT_TRUE(Drew("  bye  "));
  EXPECT_FALSE(Drew("tail"));  // the shop has no tail
  EXPECT_EQ(Flags(299), 0);
  EXPECT_EQ(Gold, 100);
  EXPECT_EQ(MouseMaxX, 592);  // the shop gave the world view its range back
}

TEST_F(ServiceScripts, TheInnReadsItsPriceThenTheTail) {
  Gold = 49;
  Scripts("tlk", "*,0,0,0,0,0,16,050" + kTail);
  Click(280, 315);  // Yes, one gold short
  CloseBoxes(3);    // the scolding, the tail's text, the cut scene's stand-in
  NPCScript(kScriptMap, 0);
  EXPECT_EQ(ScriptToken.text, "050");
  EXPECT_TRUE(Drew("Take a rest for 050 gold?"));
  EXPECT_TRUE(Drew("What are you thinking!!!  You don't have"));
  EXPECT_TRUE(Drew("tail"));
  EXPECT_EQ(Flags(299), 7);
  EXPECT_EQ(Gold, 49);
}

TEST_F(ServiceScripts, TheTrainerQuotesThePriceAsWrittenAndRoundsBoth) {
  Gold = 100;
  Party(0).TP = 1;
  Scripts("tlk", "*,0,0,0,0,0,17,2.5,07.5" + kTail);
  CloseBoxes(1);    // the greeting
  Click(394, 179);  // the mage's plus: one point at 8 gold (07.5 rounded)
  Click(330, 315);  // OK
  CloseBoxes(2);
  NPCScript(kScriptMap, 0);
  // Kind 2.5 rounds half to even: agility.
  EXPECT_TRUE(Drew("I can train your agility for 07.5 gold"));
  EXPECT_EQ(Party(0).Agl, 2);
  EXPECT_EQ(Gold, 92);
  EXPECT_EQ(Flags(299), 7);
}

TEST_F(ServiceScripts, TheSpellTeacherReadsSpellAndPrice) {
  Gold = 100;
  Scripts("osc", "*,0,0,0,0,0,17,4,075" + kTail);
  Click(280, 315);  // Yes
  CloseBoxes(3);
  ObjectScript(kScriptMap, 0);
  // (The tail reads on through ScriptArg1 and ScriptArg2.)
  EXPECT_TRUE(Drew("for 075 gold."));
  EXPECT_TRUE(Drew("You bought a spell."));
  EXPECT_EQ(Spells(4).Known, 1);
  EXPECT_EQ(SpellList(0), 4);
  EXPECT_EQ(Gold, 25);
  EXPECT_EQ(Flags(299), 7);
}

TEST_F(ServiceScripts, AFileEndingInsideAShopsStockIsOneLogLine) {
  std::string idx;
  for (int m = 0; m < kMapCount; ++m) idx += m == kScriptMap ? "1\r\n" : "0\r\n";
  dir.Write("data/tlk.dat", "*,0,0,0,0,0,15,1,3,10,11\r\n");
  dir.Write("data/tlk.idx", idx);
  Click(300, 330);  // Exit
  NPCScript(kScriptMap, 0);
  std::string log = Log();
  EXPECT_NE(log.find(",  62, Input past end of file\r\n"), std::string::npos) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_EQ(NPCs(0).Active, 1);
}

}  // namespace
}  // namespace kel::test
