/*
 * Feeds comma-separated command blocks to the journal and checks the bytes that end up in
 * data/temp/journal.dat. The fixture writes a working copy of free records, Run passes one block
 * to a new KelJournal, and a further KelJournal, which loads as it is constructed, shows what was
 * saved. Two rules recur: a block that fails saves nothing, and the reader is left just past the
 * closing command 9 whenever the block has one. The last test instead rates difficulties against
 * the global Party levels.
 */
#include "world/journal.h"

#include <gtest/gtest.h>

#include "state/globals.h"
#include "support/temp_program_dir.h"
#include "world_fixture.h"

namespace kel {
namespace {

using test::PutI16;
using test::PutI32;

// One record's bytes written straight from the file layout.
std::string RecordBytes(int16_t id, int16_t diff, int16_t tab, int16_t mx, int16_t my, int16_t done,
                        int16_t used, const std::vector<std::string>* lines,
                        const std::string& title) {
  std::string s;
  // The two zero words between tab and marker have no parameter, so every record built here holds
  // 0 there.
  for (int16_t v : {id, diff, tab, int16_t{0}, int16_t{0}, mx, my, done, used}) PutI16(s, v);
  // A null list writes flag 0 and no counts; an empty list would write flag 1 and a count of 0, so
  // the two differ on disk.
  if (!lines) {
    PutI16(s, 0);
  } else {
    PutI16(s, 1);
    PutI32(s, static_cast<int32_t>(lines->size()));
    PutI32(s, 0);
    for (const std::string& l : *lines) {
      PutI16(s, static_cast<int16_t>(l.size()));
      s += l;
    }
  }
  PutI16(s, static_cast<int16_t>(title.size()));
  return s + title;
}

// Nine words, the flag and the title length, two bytes each, make the 22 bytes that the layout
// test multiplies by 100.
std::string FreeRecord() { return RecordBytes(0, 0, 0, 0, 0, 0, 0, nullptr, ""); }

class JournalTest : public ::testing::Test {
 protected:
  // Table loops call this again to get an untouched journal between cases. It leaves errors.log
  // alone, so tests that compare the log remove it themselves.
  void SetUp() override {
    dir.Mkdir("data/temp");
    std::string file;
    for (int i = 0; i < kJournalEntries; ++i) file += FreeRecord();
    dir.Write("data/temp/journal.dat", file);
  }
  // Runs one command block through a new journal, as the interpreters do.
  void Run(const std::string& block) {
    ScriptReader r(block);
    KelJournal j;
    j.JournalScript(r);
    // Empty means end of input or an empty field, so blocks that must show where reading stopped
    // carry an "after" field.
    rest = r.AtEnd() ? "" : r.Next().text;
  }
  KelJournal Reload() const { return KelJournal(); }
  std::string Log() const { return dir.Read("errors.log"); }

  test::TempProgramDir dir;
  std::string rest;  // the first field after the block
};

TEST_F(JournalTest, SavedFileIsByteForByteTheLayout) {
  std::vector<std::string> paras = {"First, with a comma.", "Second"};
  // Command 8 takes id, title, difficulty, marker x and y, paragraph and tab. The marker 300,200
  // is then cleared by 2,12,0,0, and tab 1 is stored as -1. The line break separates fields just
  // as a comma does.
  Run("8,12,\"The Lost Ring\",4,300,200,\"First, with a "
      "comma.\",1\r\n5,12,\"Second\",2,12,0,0,9\r\n");
  std::string want = RecordBytes(12, 4, -1, 0, 0, 0, -1, &paras, "The Lost Ring");
  for (int i = 1; i < kJournalEntries; ++i) want += FreeRecord();
  EXPECT_EQ(dir.Read("data/temp/journal.dat"), want);
  EXPECT_FALSE(dir.Exists("errors.log"));
  EXPECT_EQ(want.size(), 28 + (2 + 20) + (2 + 6) + (2 + 13) + 100 * 22u);
}

TEST_F(JournalTest, EachCommandOnItsEntry) {
  struct Case {
    const char* what;
    std::string block;
    JournalRecord want;  // entry 0 afterwards
  };
  auto Rec = [](int16_t id, int16_t diff, int16_t tab, MapPoint m, int16_t done, int16_t used,
                std::vector<std::string> lines, std::string title) {
    JournalRecord r;
    r.ID = id, r.Diff = diff, r.Tab = tab, r.Marker = m, r.Done = done, r.Used = used;
    r.Lines = std::move(lines), r.Title = std::move(title);
    return r;
  };
  // Each block ends in 9, and Run appends the "after" field. Command 4 stores -1 for exactly 1 and
  // 0 otherwise, so 1.5 turns the tab back. Command 6 also resets the difficulty to 0, the value
  // that CheckDiff rates "Completed". In the missing-id case every operand must still be consumed,
  // or the 5s and 1s would be taken for commands.
  const Case cases[] = {
      {"0 makes a used entry with one empty paragraph", "0,12,9",
       Rec(12, 0, 0, {}, 0, -1, {""}, "")},
      {"5 replaces the empty paragraph", "0,12,5,12,\"Go north.\",9",
       Rec(12, 0, 0, {}, 0, -1, {"Go north."}, "")},
      {"two 5s give two paragraphs", "0,12,5,12,\"a\",5,12,\"b\",9",
       Rec(12, 0, 0, {}, 0, -1, {"a", "b"}, "")},
      {"1 sets the difficulty", "0,12,1,12,7,9", Rec(12, 7, 0, {}, 0, -1, {""}, "")},
      {"2 sets the marker", "0,12,2,12,310,420,9", Rec(12, 0, 0, {310, 420}, 0, -1, {""}, "")},
      {"4 with 1: left tab", "0,12,4,12,1,9", Rec(12, 0, -1, {}, 0, -1, {""}, "")},
      {"4 with another value: right tab", "0,12,4,12,1,4,12,1.5,9",
       Rec(12, 0, 0, {}, 0, -1, {""}, "")},
      {"6 completes and removes the marker", "0,12,1,12,5,2,12,3,4,6,12,9",
       Rec(12, 0, 0, {}, -1, -1, {""}, "")},
      {"7 sets the title", "0,12,7,12,\"Rats, again\",9",
       Rec(12, 0, 0, {}, 0, -1, {""}, "Rats, again")},
      {"3 and unknown numbers do nothing", "0,12,3,77,9", Rec(12, 0, 0, {}, 0, -1, {""}, "")},
      {"commands for a missing id read their operands only",
       "1,5,3,2,5,1,1,4,5,1,5,5,\"x\",6,5,7,5,\"t\",9", Rec(0, 0, 0, {}, 0, 0, {}, "")},
      {"8 fills the first free record", "8,30,\"T\",-2,10,20,\"p\",0,9",
       Rec(30, -2, 0, {10, 20}, 0, -1, {"p"}, "T")},
      {"8 on an entry in use changes nothing", "0,30,8,30,\"T\",-2,10,20,\"p\",1,9",
       Rec(30, 0, 0, {}, 0, -1, {""}, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Run(c.block + ",\"after\"");
    EXPECT_EQ(rest, "after");  // the stream is left right after command 9
    KelJournal j = Reload();
    EXPECT_EQ(j.Entries(0), c.want);
    // A command must not spill into the next record; a default JournalRecord equals a free one.
    EXPECT_EQ(j.Entries(1), JournalRecord{});
  }
  EXPECT_FALSE(dir.Exists("errors.log"));
}

TEST_F(JournalTest, ALaterCommandFindsWhatAnEarlierOneCreatedAndSearchesGoInOrder) {
  // Fills records 0, 1 and 2 with IDs 4, 5 and 4; duplicates are allowed, and the title goes to
  // the first match.
  Run("0,4,0,5,0,4,7,4,\"twice\",9");
  KelJournal j;
  EXPECT_EQ(j.SeekJournal(4), 0);
  EXPECT_EQ(j.SeekJournal(5), 1);
  EXPECT_EQ(j.Entries(0).Title, "twice");  // the first record with ID 4
  EXPECT_EQ(j.Entries(2).ID, 4);
  // Free records carry ID 0, so searching for 0 finds the first free one.
  EXPECT_EQ(j.SeekJournal(0), 3);
  EXPECT_EQ(j.SeekJournal(99), -1);
  // BlankJournal must hand back a record with exactly one paragraph: extra ones are dropped, the
  // first keeps its text, and a missing one is added empty.
  j.Entries(3).Lines = {"a", "b", "c"};
  EXPECT_EQ(j.BlankJournal(), 3);
  EXPECT_EQ(j.Entries(3).Lines, std::vector<std::string>{"a"});
  j.Entries(3).Lines.clear();
  EXPECT_EQ(j.BlankJournal(), 3);
  EXPECT_EQ(j.Entries(3).Lines, std::vector<std::string>{""});
}

TEST_F(JournalTest, AFullJournalRefusesANewEntryAndKeepsTheFile) {
  std::string file;
  std::vector<std::string> one = {"p"};
  for (int i = 0; i < kJournalEntries; ++i)
    file += RecordBytes(static_cast<int16_t>(i + 1), 1, 0, 0, 0, 0, -1, &one, "t");
  dir.Write("data/temp/journal.dat", file);
  // In the second block the fields after the failing 8 are 1,1,9,9. The first 9 is the difficulty
  // for command 1, so skipping must still parse operands; stopping at the first 9 would leave "9"
  // as the rest.
  for (const char* block : {"1,1,9,0,500,5,1,\"lost\",9", "8,500,\"T\",1,2,3,\"x\",1,1,1,9,9"}) {
    SCOPED_TRACE(block);
    std::remove((dir.path() / "errors.log").c_str());
    Run(std::string(block) + ",\"after\"");
    EXPECT_EQ(Log(), "JournalScript error #9, Subscript out of range\r\n");
    EXPECT_EQ(dir.Read("data/temp/journal.dat"), file);  // nothing of the block saved
    EXPECT_EQ(rest, "after");  // the rest of the block was read through, not shown
  }
}

TEST_F(JournalTest, FailuresLogOneLineSaveNothingAndLeaveTheStreamAfterTheBlock) {
  struct Case {
    const char* what;
    std::string block;
    std::string log;
    std::string rest;
  } cases[] = {
      {"the file ends inside the block", "0,12,5,12",
       "JournalScript error #62, Input past end of file\r\n", ""},
      {"an operand too big for 16 bits", "0,12,1,12,99999,7,12,\"t\",9,\"after\"",
       "JournalScript error #6, Overflow\r\n", "after"},
      {"a command number too big, its operands unknown", "0,12,70000,9,\"after\"",
       "JournalScript error #6, Overflow\r\n", "after"},
  };
  std::string before = dir.Read("data/temp/journal.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove((dir.path() / "errors.log").c_str());
    Run(c.block);
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(rest, c.rest);
    EXPECT_EQ(dir.Read("data/temp/journal.dat"), before);
  }
}

TEST_F(JournalTest, AParagraphForAnEntryWithoutParagraphsIsTheBlocksFailure) {
  std::string file = RecordBytes(3, 0, 0, 0, 0, 0, -1, nullptr, "old");
  for (int i = 1; i < kJournalEntries; ++i) file += FreeRecord();
  dir.Write("data/temp/journal.dat", file);
  // The title change succeeds in memory before command 5 fails, so the old title on disk proves
  // the block is dropped whole.
  Run("7,3,\"new\",5,3,\"text\",9,\"after\"");
  EXPECT_EQ(Log(), "JournalScript error #9, Subscript out of range\r\n");
  EXPECT_EQ(dir.Read("data/temp/journal.dat"), file);
  EXPECT_EQ(rest, "after");
}

TEST_F(JournalTest, AMissingOrDamagedWorkingCopyChangesNothing) {
  struct Case {
    const char* what;
    std::string file;  // empty: no file
    int32_t code;
  } cases[] = {
      {"missing", "", 53},
      {"short", FreeRecord() + FreeRecord(), 62},
      {"a paragraph count beyond the file",
       [] {
         std::string s;
         // Ten words: ID 1, used -1 and paragraph flag 1, so the huge count is read next.
         for (int16_t v : {1, 0, 0, 0, 0, 0, 0, 0, -1, 1}) PutI16(s, v);
         PutI32(s, 2000000000);
         PutI32(s, 0);
         return s;
       }(),
       1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove((dir.path() / "errors.log").c_str());
    std::remove((dir.path() / "data/temp/journal.dat").c_str());
    if (!c.file.empty()) dir.Write("data/temp/journal.dat", c.file);
    KelJournal probe;
    EXPECT_TRUE(probe.LoadFailed());
    // The block must be read through even without a loaded journal, and nothing saved, or an
    // almost empty journal would replace the damaged file.
    Run("0,12,9,\"after\"");
    EXPECT_EQ(rest, "after");
    EXPECT_NE(Log().find("JournalScript error #" + std::to_string(c.code) + ", "),
              std::string::npos)
        << Log();
    EXPECT_EQ(dir.Exists("data/temp/journal.dat"), !c.file.empty());
    if (!c.file.empty()) {
      EXPECT_EQ(dir.Read("data/temp/journal.dat"), c.file);
    }
  }
}

TEST_F(JournalTest, AFailedSaveKeepsTheOldJournalAndIsLogged) {
  std::string before = dir.Read("data/temp/journal.dat");
  // A directory where the new file would be written makes the write fail.
  dir.Mkdir("data/temp/journal.dat.tmp~");
  // The block itself succeeds; only the save fails.
  Run("0,12,9");
  EXPECT_EQ(dir.Read("data/temp/journal.dat"), before);
  EXPECT_NE(Log().find("SaveJournal, "), std::string::npos);
}

// Makes CheckDiff callable from the test through a public using-declaration.
class RatingProbe : public KelJournal {
 public:
  using KelJournal::CheckDiff;
};

TEST_F(JournalTest, DifficultyRatingsFromThePartysLevels) {
  // Ratings depend on the party: 9 is already "Deadly" at levels 3,4,4, while 15 is only
  // "Dangerous" at 10,10,12. Zero gives "Completed" at both level sets tried, so it is no point on
  // the scale between "Trying" and "Cautious".
  struct Case {
    int16_t l1, l2, l3, diff;
    const char* text;
    uint8_t color;
  } cases[] = {
      {3, 4, 4, 9, "Deadly", 39},     {3, 4, 4, 6, "Dangerous", 152},
      {3, 4, 4, 8, "Dangerous", 152}, {3, 4, 4, 5, "Trying", 232},
      {3, 4, 4, 1, "Trying", 232},    {3, 4, 4, -1, "Cautious", 119},
      {3, 4, 4, -3, "Cautious", 119}, {3, 4, 4, -4, "Harmless", 72},
      {3, 4, 4, 0, "Completed", 168}, {1, 1, 1, 0, "Completed", 168},
      {10, 10, 12, 17, "Deadly", 39}, {10, 10, 12, 15, "Dangerous", 152},
  };
  RatingProbe j;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.l1 << "," << c.l2 << "," << c.l3 << " diff " << c.diff);
    Party(0).Level = c.l1, Party(1).Level = c.l2, Party(2).Level = c.l3;
    DiffRating r = j.CheckDiff(c.diff);
    EXPECT_EQ(r.Text, c.text);
    EXPECT_EQ(r.Color, c.color);
  }
}

}  // namespace
}  // namespace kel
