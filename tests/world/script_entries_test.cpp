// The entry engine both interpreters share: the search with its condition
// groups, the tail, the finishing step, and damaged files and indexes.
#include <gtest/gtest.h>

#include "script_fixture.h"
#include "world/cutscene_state.h"
#include "world/map_state.h"
#include "world/scripts.h"

namespace kel::test {
namespace {

using Entries = ScriptTest;

// Flags 1 = 1, 2 = 2, 3 = 3 for every case below.
void SetFlags() {
  // Each flag equals its own number, so in the cases a pair such as 2,2 holds and 2,9 fails.
  Flags(1) = 1;
  Flags(2) = 2;
  Flags(3) = 3;
}

// The groups stand in the order All, Any, NotAll, None, each a count followed by that many pairs
// of flag and value. "2,1,1,2,2,0,0,0" is an All group of two pairs, flag 1 = 1 and flag 2 = 2,
// and three empty groups. A count of 0 or less reads no pairs and the group holds. A flag index
// that cannot be used counts against the entry in every group: as failing in All and Any, as
// holding in NotAll and None.
TEST_F(Entries, ConditionGroupsOnHoldingAndFailingPairs) {
  struct Case {
    const char* what;
    std::string groups;  // the four groups of the first entry
    bool applies;
    const char* log;  // expected errors.log
  } cases[] = {
      {"all counts 0", "0,0,0,0", true, ""},
      {"counts below 0 hold", "-1,-5,-2,-3", true, ""},
      {"All: every pair holds", "2,1,1,2,2,0,0,0", true, ""},
      {"All: one pair fails", "2,1,1,2,9,0,0,0", false, ""},
      {"All: a fraction never equals a flag", "1,1,1.5,0,0,0", false, ""},
      {"Any: one of two holds", "0,2,1,9,2,2,0,0", true, ""},
      {"Any: none holds", "0,2,1,9,2,9,0,0", false, ""},
      {"NotAll: one fails", "0,0,2,1,1,2,9,0", true, ""},
      {"NotAll: all hold", "0,0,2,1,1,2,2,0", false, ""},
      {"None: none holds", "0,0,0,2,1,9,2,9", true, ""},
      {"None: one holds", "0,0,0,2,1,9,2,2", false, ""},
      {"All: a flag index out of range fails the group", "1,300,0,0,0,0", false,
       "NPCScript,  9, Subscript out of range\r\n"},
      {"Any: an out-of-range pair counts as not holding", "0,2,-1,0,1,1,0,0", true,
       "NPCScript,  9, Subscript out of range\r\n"},
      {"Any: alone it fails the group", "0,1,-1,0,0,0", false,
       "NPCScript,  9, Subscript out of range\r\n"},
      {"NotAll: an out-of-range pair counts as holding", "0,0,2,300,0,1,9,0", true,
       "NPCScript,  9, Subscript out of range\r\n"},
      {"NotAll: with a holding pair the group fails", "0,0,2,300,0,1,1,0", false,
       "NPCScript,  9, Subscript out of range\r\n"},
      {"None: an out-of-range pair fails the group", "0,0,0,1,1e12,0", false,
       "NPCScript,  6, Overflow\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is compared whole below, so every case needs a fresh start.
    Restart();
    SetFlags();
    // The groups are read pair by pair: a rejected entry is passed over
    // field by field up to the next "*".
    Scripts("tlk", "*,0," + c.groups + ",0,0,1,\"first\"\r\n*,0,0,0,0,0,0,0,1,\"second\"\r\n");
    NPCScript(kScriptMap, 0);
    // The second entry has no conditions, so it shows whether the first was rejected, and also
    // that the search found its way past the rejected one's fields.
    EXPECT_EQ(shown, std::vector<std::string>{c.applies ? "first" : "second"});
    EXPECT_EQ(dir.Read("errors.log"), c.log);
  }
}

// The search goes by field values and does not know where a text was quoted. For NPC 0 the text
// "*" in the entry of NPC 1 therefore starts an entry whose index is the 0 after it, and a text
// "blank" ends the section before the real entry is reached.
TEST_F(Entries, TheSearchMatchesTheIndexUnroundedAndStopsAtBlank) {
  struct Case {
    const char* what;
    std::string section;
    int16_t npc;
    std::vector<std::string> shown;
  } cases[] = {
      {"another NPC's entry is passed over",
       "*,1,0,0,0,0,0,0,1,\"one\"\r\n*,2,0,0,0,0,0,0,1,\"two\"\r\n",
       2,
       {"two"}},
      {"1.5 is no index", "*,1.5,0,0,0,0,0,0,1,\"x\"\r\n*,1,0,0,0,0,0,0,1,\"one\"\r\n", 1, {"one"}},
      {"the first entry that applies hides the later ones",
       "*,0,0,0,0,0,0,0,1,\"a\"\r\n*,0,0,0,0,0,0,0,1,\"b\"\r\n",
       0,
       {"a"}},
      {"no entry for this NPC: the blank message",
       "*,1,0,0,0,0,0,0,1,\"one\"\r\n",
       2,
       {"No NPC script found. Please report bug."}},
      {"a text \"*\" inside a rejected entry starts an entry",
       "*,1,0,0,0,0,0,0,2,\"hi\",\"*\",0,0,0,0,0,0,0,1,\"found\"\r\n",
       0,
       {"found"}},
      {"a text \"blank\" inside a rejected entry ends the section",
       "*,1,0,0,0,0,0,0,1,\"blank\"\r\n*,0,0,0,0,0,0,0,1,\"never\"\r\n",
       0,
       {"No NPC script found. Please report bug."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Scripts("tlk", c.section);
    NPCScript(kScriptMap, c.npc);
    // One list covers both outcomes, the texts of the entry found or the message for a missing
    // script; neither is an error, so nothing is logged.
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(dir.Exists("errors.log"));
  }
}

TEST_F(Entries, TheTailSetsFlagsThenRunsTheJournalThenShowsTheTexts) {
  // Flag 10 is set before the journal block; the texts, counted after the
  // block, keep their blanks and name the members.
  Scripts("tlk",
          "*,0,0,0,0,0,0,2,10,4,300,1,-1,8,12,\"Rats\",3,10,20,\"Clear the cellar, @.\",1,9,"
          "3,\"  @, $ and ^  \",\"Two,  commas\",\"\"\r\n%,7\r\n");
  NPCScript(kScriptMap, 0);
  // The flag count is 2. The pair 10,4 is set, the pair 300,1 is logged and dropped, and reading
  // goes on at the -1 that opens the journal block.
  EXPECT_EQ(Flags(10), 4);
  EXPECT_EQ(dir.Read("errors.log"), "NPCScript,  9, Subscript out of range\r\n");  // flag 300
  // The 3 after the block's closing 9 counts the texts. "@", "$" and "^" become the three members'
  // names, the outer blanks and the inner comma are kept, and an empty text is shown as well.
  EXPECT_EQ(shown, (std::vector<std::string>{"  Zuziv, Syv and Xatar  ", "Two,  commas", "",
                                             "CutScene: scene 7"}));
  std::string journal = dir.Read("data/temp/journal.dat");
  // The journal keeps the "@" as written; the name is not put in when the entry is stored.
  EXPECT_NE(journal.find("Clear the cellar, @."), std::string::npos);
  EXPECT_EQ(journal.substr(0, 2), std::string("\x0c\x00", 2));  // entry 12 in the first record
  EXPECT_EQ(CutSong, 7);                                        // scene 7 ran
  EXPECT_EQ(ScriptArg1.text, "7");  // the scratch fields keep the last values read
  EXPECT_EQ(ScriptValue.text, "%");
}

TEST_F(Entries, AFailedJournalBlockIsReadThroughAndTheTextsStillShow) {
  // A full journal refuses the new entry; the block's remaining commands are
  // consumed, not shown, and the count after the block still counts.
  std::string full;
  // Each record is 2 + 16 + 2 + 2 = 22 bytes and begins with entry number 1, lowest byte first.
  // The lengths are given explicitly because a plain C string would end at the first zero byte.
  for (int i = 0; i < 101; ++i) {
    full += std::string("\x01\x00", 2) + std::string(16, '\0') + std::string("\x00\x00", 2) +
            std::string(2, '\0');
  }
  dir.Write("data/temp/journal.dat", full);
  Scripts("tlk",
          "*,0,0,0,0,0,0,0,-1,0,55,7,55,\"title\",5,55,\"para\",9,1,\"after the block\"\r\n");
  NPCScript(kScriptMap, 0);
  // The number after the closing 9 must still be read as the text count. If the block were left at
  // the failing command, its remaining fields would be taken for the tail.
  EXPECT_EQ(shown, std::vector<std::string>{"after the block"});
  EXPECT_EQ(dir.Read("errors.log"), "JournalScript error #9, Subscript out of range\r\n");
  // The refused entry must not alter a single byte of the full journal.
  EXPECT_TRUE(dir.Read("data/temp/journal.dat") == full);
}

TEST_F(Entries, TheEndOfTheFileInsideAnEntryIsOneLogLineAndNoStaleText) {
  struct Case {
    const char* what;
    std::string section;  // no "blank": the file ends inside the entry
    std::vector<std::string> shown;
  } cases[] = {
      {"inside the groups", "*,0,2,1", {}},
      {"inside the action", "*,0,0,0,0,0,2", {}},
      {"inside the tail's flags", "*,0,0,0,0,0,0,3,1,1", {}},
      {"inside the texts", "*,0,0,0,0,0,0,0,3,\"one\"", {"one"}},
      {"inside a fight's texts", "*,0,0,0,0,0,22,-1,2,\"Halt!\"", {"Halt!"}},
      // inside a shop's stock: script_services_test.cpp.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    std::string idx;
    // Written without the usual helper so that no closing "blank" follows. Positions count from 1,
    // so the script map's section starts at the file's first byte.
    for (int m = 0; m < kMapCount; ++m) idx += m == kScriptMap ? "1\r\n" : "0\r\n";
    dir.Write("data/tlk.dat", c.section + "\r\n");
    dir.Write("data/tlk.idx", idx);
    NPCScript(kScriptMap, 0);
    EXPECT_EQ(shown, c.shown);
    std::string log = dir.Read("errors.log");
    EXPECT_NE(log.find(",  62, Input past end of file\r\n"), std::string::npos) << log;
    // The first read past the end has to stop the interpreter; going on would log a line for each
    // further field.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // Matters most for the case that ends inside action 2, which would otherwise remove the NPC: a
    // missing operand leaves it in place.
    EXPECT_EQ(NPCs(0).Active, 1);
    // In the fight's case two texts are announced and one exists, so the fight must not start.
    EXPECT_EQ(Calls("BattleScript").size(), 0u);
  }
}

TEST_F(Entries, AnIndexLineThatNamesNoSectionRunsNothing) {
  struct Case {
    const char* what;
    std::string idx;  // the whole text index
    std::string firstLog;
  } cases[] = {
      {"a missing line", "1\r\n", "SeekIDX,  62, Input past end of file\r\n"},
      {"a position of 0", "", "NPCScript,  1001, Malformed data record\r\n"},
      {"a position past the end", "", "NPCScript,  1001, Malformed data record\r\n"},
  };
  // A bait at position 1: were a bad index line to fall back to it, the text would show and action
  // 1 would remove NPC 0.
  const std::string file = "*,0,0,0,0,0,1,0,1,\"wrong map\"\r\nblank\r\n";
  for (int k = 0; k < 3; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.what);
    Restart();
    std::string idx = c.idx;
    // Only the first case brings its own index, one line long, which ends before the script map's
    // line. The other two get a full index here in which the script map's position alone is bad.
    if (idx.empty()) {
      for (int m = 0; m < kMapCount; ++m) {
        // Positions count from 1, so size + 1 is the first one past the last byte.
        idx += m == kScriptMap ? (k == 1 ? "0" : std::to_string(file.size() + 1)) : "1";
        idx += "\r\n";
      }
    }
    dir.Write("data/tlk.dat", file);
    dir.Write("data/tlk.idx", idx);
    NPCScript(kScriptMap, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(NPCs(0).Active, 1);
    // Just the beginning of the log is compared, so further lines may follow the first.
    EXPECT_EQ(dir.Read("errors.log").substr(0, c.firstLog.size()), c.firstLog);
  }
  Restart();
  // The index is still there, so what is tested is the missing text file by itself.
  std::filesystem::remove(dir.path() / "data/tlk.dat");
  NPCScript(kScriptMap, 0);
  EXPECT_EQ(dir.Read("errors.log"), "NPCScript,  53, File not found\r\n");
}

// The finishing step reads one more field and would run a scene if it were "%". After a refused
// payment of 10 that field is the flag count 0, so the "%,3" further on is not reached.
TEST_F(Entries, AFinishAfterAnEarlyEndReadsTheFlagCountSoNoSceneRuns) {
  // Action 8 too poor: the field after the message is the flag count.
  Scripts("tlk", "*,0,0,0,0,0,8,10,0,0\r\n%,3\r\n");
  NPCScript(kScriptMap, 0);
  EXPECT_EQ(CutSong, 0);  // no scene ran
  // The last field read was the flag count, which shows where the reading stopped.
  EXPECT_EQ(ScriptValue.text, "0");
}

}  // namespace
}  // namespace kel::test
