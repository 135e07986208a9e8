// The object interpreter's own action table and messages, through the real
// reader on small OBJ script files.
#include <gtest/gtest.h>

#include <functional>

#include "script_fixture.h"
#include "world/map_state.h"
#include "world/scripts.h"

namespace kel::test {
namespace {

constexpr int16_t kStone = 233;  // the portal stone
// Begins with a comma because it is joined straight to the action's last operand. It then holds
// one flag pair (299 = 7), one text, and a "%" with scene 5.
const std::string kTail = ",1,299,7,1,\"tail\"\r\n%,5\r\n";
// Object index 0, four empty condition groups, action 0, no flags and one text, so it applies
// whenever the search gets as far as this entry.
const std::string kNext = "*,0,0,0,0,0,0,0,1,\"next entry\"\r\n";
const std::vector<std::string> kTailShown = {"tail", "CutScene: scene 5"};
const char* kPoor =
    "What are you thinking!!!  You don't have quite that much gold.  Don't you fool feelish, eh "
    "moron?";

// How an entry ends. Finish and Stop look alike to RunCase: the case's own texts, no flag and no
// scene. Next differs from them by the text of kNext.
enum class Ends { Tail, Finish, Next, Stop };

// before and check may be null; the action is written as it stands in the script file, operands
// included.
struct ActionCase {
  const char* what;
  std::string action;
  std::function<void()> before;
  Ends ends;
  std::vector<std::string> shown;
  std::function<void()> check;
};

// Plays a row of the table on object 0 of the script map, with the script written to the "osc"
// file and run by ObjectScript.
class ObjectScriptTest : public ScriptTest {
 protected:
  // before() follows Restart so that its changes are still in place for the run; check() comes
  // last, when the texts and the flag have been compared.
  void RunCase(const ActionCase& c) {
    Restart();
    if (c.before) c.before();
    Scripts("osc", "*,0,0,0,0,0," + c.action + kTail + kNext);
    ObjectScript(kScriptMap, 0);
    std::vector<std::string> want = c.shown;
    if (c.ends == Ends::Tail) want.insert(want.end(), kTailShown.begin(), kTailShown.end());
    if (c.ends == Ends::Next) want.push_back("next entry");
    EXPECT_EQ(shown, want);
    // Separates the tail from the other endings even if the texts should agree, since nothing else
    // in the script sets flag 299.
    EXPECT_EQ(Flags(299), c.ends == Ends::Tail ? 7 : 0);
    EXPECT_EQ(PartyDied, 0);
    if (c.check) c.check();
  }
};

TEST_F(ObjectScriptTest, EachActionThroughTheRealReader) {
  auto Gone = [] { EXPECT_EQ(Objects(0).Active, 0); };
  auto Stays = [] { EXPECT_EQ(Objects(0).Active, 1); };
  // The picture number is captured by value, because the returned check runs long after this
  // call's parameter is gone. Object 0 starts with picture 100, which is what the refused and lost
  // cases expect.
  auto Shows = [](int16_t g) { return [g] { EXPECT_EQ(Objects(0).Graphic, g); }; };
  const ActionCase cases[] = {
      {"1 leaves", "1", nullptr, Ends::Tail, {}, Gone},
      {"2 a chest gives and leaves",
       "2,45",
       nullptr,
       Ends::Tail,
       {},
       [&] {
         EXPECT_EQ(PartyItems(0), 45);
         Gone();
       }},
      {"6 gold and leaves",
       "6,25",
       nullptr,
       Ends::Tail,
       {},
       [&] {
         EXPECT_EQ(Gold, 25);
         Gone();
       }},
      {"8 pays and leaves", "8,5", [] { Gold = 5; }, Ends::Tail, {}, Gone},
      {"8 too poor: the fixed sentence", "8,050", [] { Gold = 49; }, Ends::Finish, {kPoor}, Stays},
      {"9 pays and stays",
       "9,5",
       [] { Gold = 5; },
       Ends::Tail,
       {},
       [&] {
         // Equal gold is enough: 5 - 5 = 0, and unlike action 8 the object remains.
         EXPECT_EQ(Gold, 0);
         Stays();
       }},
      {"9 too poor quotes the amount as written",
       "9,050",
       [] { Gold = 49; },
       Ends::Finish,
       {"What are you thinking!!!  You don't have 050 gold.  Don't you fool feelish, eh moron?"},
       nullptr},
      {"13 held: the next entry", "13,45", [] { PartyItems(2) = 45; }, Ends::Next, {}, nullptr},
      {"14 teleports",
       "14,23,64,96",
       nullptr,
       Ends::Tail,
       {},
       [] {
         // The operand counts maps from 1, so 23 is map 22.
         EXPECT_EQ(MapNo, 22);
         EXPECT_EQ(PlayerY, 96);
       }},
      {"15 shows a picture", "15,321", nullptr, Ends::Tail, {}, Shows(321)},
      {"16 portal takes only the first stone",
       "16,99",
       [] { PartyItems(4) = PartyItems(9) = kStone; },
       Ends::Tail,
       {},
       [] {
         // Stones lie in places 4 and 9; the search takes the lower one and leaves the other for a
         // later portal.
         EXPECT_EQ(PartyItems(4), 0);
         EXPECT_EQ(PartyItems(9), kStone);
         // The activated portal shows picture 459, not the number in the operand.
         EXPECT_EQ(Objects(0).Graphic, 459);
       }},
      {"16 portal without a stone",
       "16,99",
       nullptr,
       Ends::Finish,
       {"You need a portal stone to activate the portal."},
       Shows(100)},
      // 17 starts the real spell teacher: script_services_test.cpp.
      {"20 toggles three",
       "20,0,1,2",
       [] { Objects(2).Active = 0; },
       Ends::Tail,
       {},
       [] {
         // Each object is switched by its own state: 0 and 1 were present and vanish, while 2 was
         // made absent and appears.
         EXPECT_EQ(Objects(0).Active, 0);
         EXPECT_EQ(Objects(1).Active, 0);
         EXPECT_EQ(Objects(2).Active, 1);
       }},
      {"21 toggles four",
       "21,1,2,3,4",
       nullptr,
       Ends::Tail,
       {},
       [] {
         for (int i = 1; i <= 4; ++i) EXPECT_EQ(Objects(i).Active, 0) << i;
       }},
      {"22 statue fight won: the object leaves",
       "22,-1,1,\"The statue moves!\",3",
       nullptr,
       Ends::Tail,
       {"The statue moves!", "BattleScript: record 3, won"},
       Gone},
      {"25 fight lost: stop",
       "25,0,3",
       [] { battleOutcome = 2; },
       Ends::Stop,
       {"BattleScript: record 3, lost"},
       Stays},
      {"27 another object's picture",
       "27,1,222",
       nullptr,
       Ends::Tail,
       {},
       [] { EXPECT_EQ(Objects(1).Graphic, 222); }},
      {"29 a new spell is learnt and listed",
       "29,4",
       [] { SpellList(0) = 7; },
       Ends::Tail,
       {"Zuziv finds a copy of the Spell4 spell and quickly transcribes it to his spellbook."},
       [] {
         // Place 0 of the list is taken by spell 7, so spell 4 is listed in place 1. Known and the
         // list are separate records, and both are updated.
         EXPECT_EQ(Spells(4).Known, 1);
         EXPECT_EQ(SpellList(1), 4);
       }},
      {"29 with a full spell list: known, not listed",
       "29,4",
       [] {
         // Thirty zeros count as a full list: 0 is an entry here, not the mark of an empty place
         // as it is in PartyItems.
         for (int i = 0; i < 30; ++i) SpellList(i) = 0;
       },
       Ends::Tail,
       {"Zuziv finds a copy of the Spell4 spell and quickly transcribes it to his spellbook."},
       [] { EXPECT_EQ(Spells(4).Known, 1); }},
      {"29 already known: put back, no tail",
       "29,4",
       [] { Spells(4).Known = 1; },
       Ends::Finish,
       {"Zuziv finds a copy of the Spell4 spell. Since he already knows the spell, he puts it "
        "back."},
       nullptr},
      {"31 has no object action", "31", nullptr, Ends::Tail, {}, nullptr},
      {"33 won: the new picture",
       "33,3,333",
       nullptr,
       Ends::Tail,
       {"BattleScript: record 3, won"},
       Shows(333)},
      {"33 fled: the new picture",
       "33,3,333",
       [] { battleOutcome = 3; },
       Ends::Tail,
       {"BattleScript: record 3, fled"},
       Shows(333)},
      {"33 lost: the picture stays",
       "33,3,333",
       [] { battleOutcome = 2; },
       Ends::Stop,
       {"BattleScript: record 3, lost"},
       Shows(100)},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunCase(c);
    EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
  }
}

// Action 34 with flag 20 and objects 1 and 2. Picture 546 is a holder with an orb and 547 an empty
// one, while the flag counts the orbs carried. Taking an orb out adds 1 to the flag, putting one
// in subtracts 1, and either way both objects are toggled. In the second case the flag goes from 2
// to 3, the picture from 546 to 547 and the pair from 1 to 0.
TEST_F(ObjectScriptTest, TheOrbHolder) {
  struct Case {
    const char* what;
    int16_t graphic;  // the holder's picture before
    int16_t orbs;     // Flags(20) before
    int16_t aActive;  // Objects(1).Active before
    std::vector<std::string> shown;
    int16_t graphicAfter, orbsAfter, activeAfter;
  } cases[] = {
      {"an orb taken out opens the closed pair", 546, 0, 0, {"the scene"}, 547, 1, 1},
      {"an orb taken out closes the open pair", 546, 2, 1, {"the scene"}, 547, 3, 0},
      {"an orb put in", 547, 1, 0, {"the scene"}, 546, 0, 1},
      {"empty and no orb: the message, nothing changes",
       547,
       0,
       0,
       {"The container is empty. You need to find one of the blue orbs."},
       547,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Objects(0).Graphic = c.graphic;
    Flags(20) = c.orbs;
    // Both objects of the pair start alike, so one expected value serves for the two after the
    // toggle.
    Objects(1).Active = Objects(2).Active = c.aActive;
    // No tail follows the holder: a "%" right after b still runs its scene.
    Scripts("osc", "*,0,0,0,0,0,34,20,1,2,%,8\r\n");
    ServicePlaceholders = {};
    ObjectScript(kScriptMap, 0);
    std::vector<std::string> want = c.shown;
    // "the scene" in the table means the recorded line of scene 8. The last case expects its
    // message alone, so no scene runs when there is no orb to put in.
    if (want[0] == "the scene") want[0] = "CutScene: scene 8";
    EXPECT_EQ(shown, want);
    EXPECT_EQ(Objects(0).Graphic, c.graphicAfter);
    EXPECT_EQ(Flags(20), c.orbsAfter);
    EXPECT_EQ(Objects(1).Active, c.activeAfter);
    EXPECT_EQ(Objects(2).Active, c.activeAfter);
    EXPECT_FALSE(dir.Exists("errors.log"));
  }
}

TEST_F(ObjectScriptTest, ASpellOutsideTheTableIsLoggedAndFinishes) {
  // 30 lies just past the table and -1 before it, while 4e9 is too large for a 32-bit integer.
  for (const char* spell : {"30", "-1", "4e9"}) {
    SCOPED_TRACE(spell);
    Restart();
    Scripts("osc", std::string("*,0,0,0,0,0,29,") + spell + kTail);
    ObjectScript(kScriptMap, 0);
    // The entry is given up at the bad spell: no message, and the tail's flag and text are not
    // reached. A bad map operand in an NPC's script, in contrast, still lets the tail run.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Flags(299), 0);
    std::string log = dir.Read("errors.log");
    // Either error will do, depending on whether the number fails in the conversion or at the
    // table. Comparing the whole log also demands that there is exactly one line.
    EXPECT_TRUE(log == "ObjectScript,  9, Subscript out of range\r\n" ||
                log == "ObjectScript,  6, Overflow\r\n")
        << log;
  }
}

TEST_F(ObjectScriptTest, TogglesOnAnotherMapAndTheBlankMessage) {
  // For an object's script both codes toggle an object on the other map, whereas an NPC's action
  // 23 toggles an NPC there.
  for (const char* action : {"23,24,1", "32,24,1"}) {
    SCOPED_TRACE(action);
    Restart();
    int16_t before = WorkingActive("obj", kOtherMap, 1);
    Scripts("osc", std::string("*,0,0,0,0,0,") + action + kTail);
    ObjectScript(kScriptMap, 0);
    EXPECT_EQ(WorkingActive("obj", kOtherMap, 1), before == 0 ? 1 : 0);
    // The other map's objects must have been replaced in memory by the current map's once the
    // script ends.
    EXPECT_EQ(ObjectsOfMap, kScriptMap);
    EXPECT_EQ(shown, kTailShown);
  }
  // The only entry belongs to object 1, so the search for object 0 reaches the end of the section
  // and shows the message for a missing script.
  Restart();
  Scripts("osc", "*,1,0,0,0,0,0,0,0\r\n");
  ObjectScript(kScriptMap, 0);
  EXPECT_EQ(shown, std::vector<std::string>{"No OBJ script found. Please report bug."});
}

}  // namespace
}  // namespace kel::test
