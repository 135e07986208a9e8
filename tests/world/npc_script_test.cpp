// The NPC interpreter on small script files: each action's operands, its
// effect, its texts and the ending it takes (the tail, the finish, the next
// entry, or the stop after a lost fight).
#include <gtest/gtest.h>

#include <functional>

#include "script_fixture.h"
#include "world/map_state.h"
#include "world/scripts.h"

namespace kel::test {
namespace {

// The tail every case's entry ends in: flag 299 = 7, one text, then a cut
// scene. Shown after the action only when the action ends in the tail.
const std::string kTail = ",1,299,7,1,\"tail\"\r\n%,5\r\n";
// The NPC's next entry: it runs when the first one does not apply.
const std::string kNext = "*,0,0,0,0,0,0,0,1,\"next entry\"\r\n";
// What kTail adds to the shown list: the leading comma closes the action's operands, "1,299,7"
// sets one flag, "1" counts one text, and the "%,5" after the text runs scene 5, recorded as a
// line of its own.
const std::vector<std::string> kTailShown = {"tail", "CutScene: scene 5"};
const char* kNoRoom = "You have no room in your inventory, stupid!";
const char* kPoor =
    "What are you thinking!!!  You don't have quite that much gold.  Don't you fool feelish, eh "
    "moron?";

// Tail sets flag 299, shows the text and runs the scene. Finish ends the entry after the action's
// own message, or silently, without the tail. Next passes the rest of the entry over and runs
// kNext. Stop is a lost fight, after which nothing follows. RunCase expects the same of Finish and
// Stop: the case's own texts and flag 299 still 0.
enum class Ends { Tail, Finish, Next, Stop };

// One row of the action table. A null before leaves the state that Restart gives, and a null check
// leaves the row to RunCase's common expectations.
struct ActionCase {
  const char* what;
  std::string action;  // the action code and its operands
  std::function<void()> before;
  Ends ends;
  std::vector<std::string> shown;  // texts before the tail's ("tail", the scene)
  // Runs last, after the common expectations, to check what the action did to items, gold, NPCs,
  // objects or position.
  std::function<void()> check;
};

class NPCScriptTest : public ScriptTest {
 protected:
  // Plays one row from a fresh state. The order matters: before() has to come after Restart, so
  // that its changes are still there when the script runs.
  void RunCase(const ActionCase& c) {
    Restart();
    if (c.before) c.before();
    // The 0 after "*" is the NPC's index and the next four zeros are empty condition groups, so
    // the entry applies to NPC 0 unconditionally. With action "2,45" the line reads
    // *,0,0,0,0,0,2,45,1,299,7,1,"tail". An action that read one operand too many or too few would
    // shift the tail, and the flag and text checks would fail.
    Scripts("tlk", "*,0,0,0,0,0," + c.action + kTail + kNext);
    NPCScript(kScriptMap, 0);
    // Texts are compared in order: what the action itself shows comes first, then the tail's two
    // lines or the next entry's one.
    std::vector<std::string> want = c.shown;
    if (c.ends == Ends::Tail) want.insert(want.end(), kTailShown.begin(), kTailShown.end());
    if (c.ends == Ends::Next) want.push_back("next entry");
    EXPECT_EQ(shown, want);
    // The flag tells whether the tail ran, apart from the texts; kNext sets no flag, so it stays 0
    // there too.
    EXPECT_EQ(Flags(299), c.ends == Ends::Tail ? 7 : 0);
    // Holds for the lost fights as well: losing a scripted fight in these cases does not mark the
    // party as dead.
    EXPECT_EQ(PartyDied, 0);
    if (c.check) c.check();
  }
};

// Fills places 0 to 39 with items 300 to 339. None is 0, so no place counts as empty, and none is
// an item that the cases below give or take.
void Full() {
  for (int i = 0; i < 40; ++i) PartyItems(i) = static_cast<int16_t>(300 + i);
}

TEST_F(NPCScriptTest, EachActionThroughTheRealReader) {
  // NPC 0 is the one whose script runs. These two look at the NPCs in memory, so they fit the
  // cases that stay on the map.
  auto Gone = [] { EXPECT_EQ(NPCs(0).Active, 0); };
  auto Stays = [] { EXPECT_EQ(NPCs(0).Active, 1); };
  const ActionCase cases[] = {
      {"0 nothing", "0", nullptr, Ends::Tail, {}, Stays},
      {"1 leaves", "1", nullptr, Ends::Tail, {}, Gone},
      {"2 gives into the first empty place and leaves",
       "2,45",
       [] { PartyItems(0) = 9; },
       Ends::Tail,
       {},
       [&] {
         // Place 0 already holds 9, so the item goes to place 1 and nothing is overwritten.
         EXPECT_EQ(PartyItems(1), 45);
         Gone();
       }},
      {"2 with a full inventory", "2,45", Full, Ends::Finish, {kNoRoom}, Stays},
      {"3 gives and stays",
       "3,45.5",
       nullptr,
       Ends::Tail,
       {},
       [&] {
         // The item operand 45.5 is rounded before it is stored, here to 46.
         EXPECT_EQ(PartyItems(0), 46);
         Stays();
       }},
      {"3 with a full inventory", "3,45", Full, Ends::Finish, {kNoRoom}, nullptr},
      {"4 takes the first place holding it and leaves",
       "4,45",
       [] { PartyItems(3) = PartyItems(5) = 45; },
       Ends::Tail,
       {},
       [&] {
         // Places 3 and 5 both hold 45; the search goes upwards and stops at the first, so one is
         // taken and one remains.
         EXPECT_EQ(PartyItems(3), 0);
         EXPECT_EQ(PartyItems(5), 45);
         Gone();
       }},
      {"4 not held: the next entry", "4,45", nullptr, Ends::Next, {}, Stays},
      {"4 compares unrounded: 45.2 is not 45",
       "4,45.2",
       [] { PartyItems(3) = 45; },
       Ends::Next,
       {},
       [] { EXPECT_EQ(PartyItems(3), 45); }},
      {"5 takes and stays",
       "5,45",
       [] { PartyItems(0) = 45; },
       Ends::Tail,
       {},
       [&] {
         EXPECT_EQ(PartyItems(0), 0);
         Stays();
       }},
      {"5 not held", "5,45", nullptr, Ends::Next, {}, nullptr},
      {"6 gold, rounded half to even, and leaves",
       "6,100.5",
       [] { Gold = 10; },
       Ends::Tail,
       {},
       [&] {
         // 100.5 rounds to the even 100, and 10 + 100 = 110. Rounding halves up would give 111.
         EXPECT_EQ(Gold, 110);
         Gone();
       }},
      {"7 gold and stays",
       "7,-3",
       [] { Gold = 10; },
       Ends::Tail,
       {},
       [&] {
         // The amount is added with its sign, so a negative operand takes gold: 10 + -3 = 7.
         EXPECT_EQ(Gold, 7);
         Stays();
       }},
      {"8 pays exactly and leaves",
       "8,10",
       [] { Gold = 10; },
       Ends::Tail,
       {},
       [&] {
         // Gold equal to the price is enough: 10 - 10 = 0.
         EXPECT_EQ(Gold, 0);
         Gone();
       }},
      {"8 one gold short",
       "8,10",
       [] { Gold = 9; },
       Ends::Finish,
       {kPoor},
       [&] {
         // The price is tested before anything changes. With 9 gold against 10 the gold is kept,
         // and the NPC stays although action 8 removes it after a payment.
         EXPECT_EQ(Gold, 9);
         Stays();
       }},
      {"9 pays and stays",
       "9,10",
       [] { Gold = 12; },
       Ends::Tail,
       {},
       [&] {
         EXPECT_EQ(Gold, 2);
         Stays();
       }},
      {"9 too poor, the same message", "9,050", [] { Gold = 49; }, Ends::Finish, {kPoor}, nullptr},
      {"10 swaps the first place holding it",
       "10,45,46",
       [] { PartyItems(0) = 0, PartyItems(2) = 45; },
       Ends::Tail,
       {},
       [] {
         // The new item goes where the old one was, place 2, and not into the first empty place,
         // which is 0 here.
         EXPECT_EQ(PartyItems(0), 0);
         EXPECT_EQ(PartyItems(2), 46);
       }},
      {"10 not held: finish without a word", "10,45,46", nullptr, Ends::Finish, {}, nullptr},
      {"11 buys with exactly the price",
       "11,30,45",
       [] { Gold = 30; },
       Ends::Tail,
       {},
       [] {
         // Price first, item second in the operands: 30 gold is paid and item 45 arrives in the
         // first empty place.
         EXPECT_EQ(Gold, 0);
         EXPECT_EQ(PartyItems(0), 45);
       }},
      {"11 one gold short",
       "11,30,45",
       [] { Gold = 29; },
       Ends::Finish,
       {kPoor},
       [] {
         // A refused purchase changes neither side: no gold is taken and no item is given.
         EXPECT_EQ(Gold, 29);
         EXPECT_EQ(PartyItems(0), 0);
       }},
      {"11 with no room keeps the gold",
       "11,30,45",
       [] { Full(), Gold = 50; },
       Ends::Finish,
       {kNoRoom},
       [] { EXPECT_EQ(Gold, 50); }},
      {"12 sells",
       "12,45,25",
       [] { PartyItems(7) = 45, Gold = 1; },
       Ends::Tail,
       {},
       [] {
         // Item first, price second, the reverse of action 11: item 45 goes and 1 + 25 = 26 gold
         // remains.
         EXPECT_EQ(PartyItems(7), 0);
         EXPECT_EQ(Gold, 26);
       }},
      {"12 not held", "12,45,25", nullptr, Ends::Next, {}, [] { EXPECT_EQ(Gold, 0); }},
      {"13 not held goes on", "13,45", nullptr, Ends::Tail, {}, nullptr},
      {"13 held: the next entry", "13,45", [] { PartyItems(39) = 45; }, Ends::Next, {}, nullptr},
      {"14 teleports and aims the camera",
       "14,23,2048,2080",
       nullptr,
       Ends::Tail,
       {},
       [] {
         // Map operands count from 1 while MapNo counts from 0, so operand 23 leads to map 22.
         EXPECT_EQ(MapNo, 22);
         EXPECT_EQ(PlayerX, 2048);
         EXPECT_EQ(PlayerY, 2080);
         // The NPC table in memory must follow the move; otherwise later scripts would work on the
         // old map's NPCs.
         EXPECT_EQ(NPCsOfMap, 22);
         EXPECT_EQ(NPCMax, 1);
         EXPECT_EQ(TopLayer, 2);  // no collision surfaces here: the roof test counts as True
       }},
      {"14 map operand 1 is map 0",
       "14,1,64,64",
       nullptr,
       Ends::Tail,
       {},
       [] { EXPECT_EQ(MapNo, 0); }},
      // 15, 16 and 17 start the real shop, inn and trainer: script_services_test.cpp.
      {"18 toggles an object",
       "18,1",
       [] { Objects(1).Active = 0; },
       Ends::Tail,
       {},
       [] { EXPECT_EQ(Objects(1).Active, 1); }},
      {"19 toggles two, any non-zero counts as present",
       "19,0,1",
       [] { Objects(0).Active = 5; },
       Ends::Tail,
       {},
       [] {
         // Toggling writes 0 for any non-zero value, so 5 becomes 0 and not some other mark.
         EXPECT_EQ(Objects(0).Active, 0);
         EXPECT_EQ(Objects(1).Active, 0);
       }},
      {"20 has no NPC action and no operands", "20", nullptr, Ends::Tail, {}, Stays},
      {"22 texts before a fight that is won: the NPC leaves",
       "22,-1,2,\"Halt, @!\",\"Fight!\",4",
       nullptr,
       Ends::Tail,
       {"Halt, Zuziv!", "Fight!", "BattleScript: record 4, won"},
       Gone},
      {"22 without texts, fled: leaves as after a win",
       "22,0,4",
       [] { battleOutcome = 3; },
       Ends::Tail,
       {"BattleScript: record 4, fled"},
       Gone},
      {"22 lost: nothing more",
       "22,0,4",
       [] { battleOutcome = 2; },
       Ends::Stop,
       {"BattleScript: record 4, lost"},
       Stays},
      {"25 won: the NPC stays",
       "25,-1,1,\"Again?\",6",
       nullptr,
       Ends::Tail,
       {"Again?", "BattleScript: record 6, won"},
       Stays},
      {"24 rests the party", "24", nullptr, Ends::Tail, {}, [] { EXPECT_EQ(Party(1).HP, 20); }},
      {"26 leaves and removes an object",
       "26,1",
       nullptr,
       Ends::Tail,
       {},
       [&] {
         Gone();
         EXPECT_EQ(Objects(1).Active, 0);
       }},
      {"28 two pictures",
       "28,0,300,1,301.5",
       nullptr,
       Ends::Tail,
       {},
       [] {
         // The operands are pairs of object and picture. The picture is rounded: 301.5 becomes
         // 302.
         EXPECT_EQ(Objects(0).Graphic, 300);
         EXPECT_EQ(Objects(1).Graphic, 302);
       }},
      {"30 won: leaves and removes the object",
       "30,1,4",
       nullptr,
       Ends::Tail,
       {"BattleScript: record 4, won"},
       [&] {
         Gone();
         EXPECT_EQ(Objects(1).Active, 0);
       }},
      {"30 lost",
       "30,1,4",
       [] { battleOutcome = 2; },
       Ends::Stop,
       {"BattleScript: record 4, lost"},
       [&] {
         // The removals depend on the fight's outcome, so after a loss both the NPC and object 1
         // are still there.
         Stays();
         EXPECT_EQ(Objects(1).Active, 1);
       }},
      {"31 leaves and moves the party, camera and roof as they were",
       "31,23,100,200",
       nullptr,
       Ends::Tail,
       {},
       [this] {
         EXPECT_EQ(MapNo, 22);
         EXPECT_EQ(PlayerX, 100);
         EXPECT_EQ(PlayerY, 200);
         // Unlike action 14, which leaves TopLayer at 2, this move does not repeat the roof test.
         EXPECT_EQ(TopLayer, 3);
         // Memory now holds map 22's NPCs, so Gone would look at the wrong NPC; the old map's NPC
         // 0 has to be read from the working copy.
         EXPECT_EQ(WorkingActive("npc", kScriptMap, 0), 0);  // stored as gone before the move
       }},
      {"33 has no NPC action", "33", nullptr, Ends::Tail, {}, nullptr},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunCase(c);
    // An action that works normally logs nothing, even when it ends early or passes to the next
    // entry.
    EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
  }
}

TEST_F(NPCScriptTest, ActionsOnAnotherMapChangeItsWorkingCopyOnly) {
  for (const char* action : {"23,24,1", "32,24,1"}) {
    SCOPED_TRACE(action);
    Restart();
    // The second character tells the codes apart: "23" toggles an NPC and "32" an object. Operand
    // 24 is map 23, and the 1 after it is the index on that map.
    bool npc = action[1] == '3';
    const std::string kind = npc ? "npc" : "obj";
    int16_t before = WorkingActive(kind, kOtherMap, 1);
    std::string here = WorkingBlock(kind, kScriptMap);
    Scripts("tlk", std::string("*,0,0,0,0,0,") + action + kTail);
    NPCScript(kScriptMap, 0);
    // The expected value is taken from the state before the run, so the test holds whichever way
    // the entry starts.
    EXPECT_EQ(WorkingActive(kind, kOtherMap, 1), before == 0 ? 1 : 0);
    EXPECT_EQ(MapNo, kScriptMap);
    EXPECT_EQ(NPCsOfMap, kScriptMap);  // the current map is back in memory
    EXPECT_EQ(ObjectsOfMap, kScriptMap);
    EXPECT_EQ(shown, kTailShown);
    EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
  }
}

TEST_F(NPCScriptTest, AMapOperandOutsideTheWorldIsLoggedAndTheTailStillRuns) {
  // Operand n means map n - 1, so 0 and -3 give negative maps and 501 gives map 500, all refused.
  // Operand 1 is the lowest valid one.
  for (const char* action : {"14,0,5,5", "14,501,5,5", "31,-3,5,5", "23,0,1", "32,501,1"}) {
    SCOPED_TRACE(action);
    Restart();
    // Both working copies are kept whole, so that a write to any block would show, not just one to
    // the block named.
    std::string npcs = dir.Read("data/temp/npc.dat"), objs = dir.Read("data/temp/obj.dat");
    Scripts("tlk", std::string("*,0,0,0,0,0,") + action + kTail);
    NPCScript(kScriptMap, 0);
    EXPECT_EQ(MapNo, kScriptMap);
    // Still the starting position: the whole move is refused, not just the change of map.
    EXPECT_EQ(PlayerX, 1500);
    EXPECT_EQ(shown, kTailShown);
    EXPECT_EQ(dir.Read("errors.log"), "NPCScript,  9, Subscript out of range\r\n");
    // Action 31 is left out because its NPC leaves, and that is stored in the working copy before
    // the move.
    if (action[0] != '3' || action[1] != '1') {
      EXPECT_TRUE(dir.Read("data/temp/npc.dat") == npcs);
      EXPECT_TRUE(dir.Read("data/temp/obj.dat") == objs);
    }
  }
}

TEST_F(NPCScriptTest, AnotherMapThatCannotBeLoadedIsNeitherToggledNorWritten) {
  // Map 23's NPC block position points past the end of the working copy.
  std::string idx = dir.Read("data/npc.idx");
  int32_t bad = 0x7fffff00;
  // The index holds four bytes a map, lowest byte first, so map 23's position starts at byte 92.
  // The bytes written are 00 ff ff 7f, a positive number far beyond the file's size.
  for (int i = 0; i < 4; ++i) idx[4 * kOtherMap + i] = static_cast<char>((bad >> (8 * i)) & 0xff);
  dir.Write("data/npc.idx", idx);
  std::string npcs = dir.Read("data/temp/npc.dat");
  Scripts("tlk", "*,0,0,0,0,0,23,24,1" + kTail);
  NPCScript(kScriptMap, 0);
  EXPECT_TRUE(dir.Read("data/temp/npc.dat") == npcs);  // no block written anywhere
  EXPECT_EQ(NPCsOfMap, kScriptMap);
  // NPC 1 of the current map must not be toggled in place of the one that could not be loaded.
  EXPECT_EQ(NPCs(1).Active, 1);
  EXPECT_EQ(shown, kTailShown);
  std::string log = dir.Read("errors.log");
  // Two lines are expected: one from the load that failed, and one from the interpreter that gave
  // up the toggle.
  EXPECT_NE(log.find("MapLoad, "), std::string::npos);
  EXPECT_NE(log.find("NPCScript,  1001, Malformed data record"), std::string::npos) << log;
}

}  // namespace
}  // namespace kel::test
