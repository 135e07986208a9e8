/*
 * Runs small lambdas through a Guard and compares the errors.log they leave in a temporary program
 * folder byte for byte, so wording, blanks and line ends all count. Step turns a raised error into
 * a false result plus a log line, while Test turns it into true. InitErrorLog starts the log with
 * a heading line; tests that skip it expect no such line. FormatErrorLine and RangedArray are also
 * checked directly.
 */
#include "platform/files/guard.h"

#include <gtest/gtest.h>

#include "base/checked.h"
#include "base/ranged_array.h"
#include "support/temp_program_dir.h"

namespace kel {
namespace {

TEST(ErrorLine, FormatPutsABlankBeforeNonNegativeCodes) {
  // The extra blank stands where a minus sign would go: 9 gives two blanks after the comma,
  // -2005532222 gives one and its sign.
  EXPECT_EQ(FormatErrorLine("Flip", 9, "Subscript out of range"),
            "Flip,  9, Subscript out of range");
  EXPECT_EQ(FormatErrorLine("Flip", 0, "x"), "Flip,  0, x");
  EXPECT_EQ(FormatErrorLine("Flip", -2005532222, "Surface lost"),
            "Flip, -2005532222, Surface lost");
}

TEST(Guard, FailedStepIsLoggedSkippedAndTheProcedureGoesOn) {
  test::TempProgramDir dir;
  InitErrorLog();
  Guard g("MapLoad");
  int reached = 0;
  EXPECT_FALSE(g.Step([&] {
    Raise(ErrorCode::OutOfRange);
    ++reached;  // skipped
  }));
  // The raise above left its lambda before the increment, so this is the only step that adds to
  // reached.
  EXPECT_TRUE(g.Step([&] { ++reached; }));
  // 32767 + 1 does not fit in 16 bits, so the checked addition raises Overflow, logged as code 6.
  EXPECT_FALSE(g.Step([&] { (void)Add16(32767, 1); }));
  // The log line carries the path but not the detail "bit depth".
  EXPECT_FALSE(g.Step([&] { RaiseAbout("/game/Gfx/1.bmp", ErrorCode::BadRecord, "bit depth"); }));
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(g.failures(), 3);
  EXPECT_EQ(dir.Read("errors.log"),
            "Initialized error log.\r\n"
            "MapLoad,  9, Subscript out of range\r\n"
            "MapLoad,  6, Overflow\r\n"
            "MapLoad,  1001, Malformed data record: /game/Gfx/1.bmp\r\n");
}

// A step that fails the same way on every frame writes its line a few
// times, not once per frame; other lines still get in; a new start of the
// log counts afresh.
TEST(Guard, ARepeatingLineIsWrittenABoundedNumberOfTimes) {
  test::TempProgramDir dir;
  InitErrorLog();
  Guard g("WorldRender");
  for (int frame = 0; frame < 10000; ++frame) g.Step([] { Raise(ErrorCode::OutOfRange); });
  g.Step([] { Raise(ErrorCode::Overflow); });
  // The same error under another guard name is a different line, so the cap reached by WorldRender
  // does not hold it back. It also leaves g.failures() alone: 10000 + 1 = 10001.
  Guard("RenderIn").Step([] { Raise(ErrorCode::OutOfRange); });
  std::string once = "WorldRender,  9, Subscript out of range\r\n";
  std::string expected = "Initialized error log.\r\n";
  for (int i = 0; i < kMaxRepeats; ++i) expected += once;
  expected += "WorldRender,  6, Overflow\r\nRenderIn,  9, Subscript out of range\r\n";
  EXPECT_EQ(dir.Read("errors.log"), expected);
  EXPECT_EQ(g.failures(), 10001);  // every failure still counts as failed
  InitErrorLog();
  g.Step([] { Raise(ErrorCode::OutOfRange); });
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n" + once);
}

TEST(Guard, InitErrorLogEmptiesTheOldLog) {
  test::TempProgramDir dir;
  dir.Write("errors.log", "old junk\r\n");
  InitErrorLog();
  EXPECT_EQ(dir.Read("errors.log"), "Initialized error log.\r\n");
}

TEST(Guard, FailedConditionTestCountsAsHeld) {
  test::TempProgramDir dir;
  RangedArray<int16_t, 0, 299> flags;
  Guard g("NPCScript");
  EXPECT_TRUE(g.Test([&] { return flags(300) == 1; }));  // out of range: held
  EXPECT_FALSE(g.Test([&] { return flags(0) == 1; }));
  EXPECT_EQ(dir.Read("errors.log"), "NPCScript,  9, Subscript out of range\r\n");
}

TEST(Guard, EndOfProgramAndRunawayAbortPassThrough) {
  test::TempProgramDir dir;
  Guard g("Main");
  EXPECT_THROW(g.Step([] { throw ProgramEnd{3}; }), ProgramEnd);
  EXPECT_THROW(g.Step([] { throw RunawayAbort{"budget"}; }), RunawayAbort);
  // The unreachable return gives the lambda its bool result type; without it the type would be
  // void.
  EXPECT_THROW(g.Test([] {
    throw ProgramEnd{0};
    return true;
  }),
               ProgramEnd);
  // InitErrorLog was not called, so a log file here could only come from an exception wrongly
  // logged on its way through.
  EXPECT_FALSE(dir.Exists("errors.log"));
}

TEST(Guard, StandardLibraryFailuresAreLoggedToo) {
  test::TempProgramDir dir;
  Guard g("ItemLoad");
  EXPECT_FALSE(g.Step([] { throw std::bad_alloc(); }));
  // at(5) on a two-character string throws std::out_of_range, which is logged with the same code
  // and text as a raised OutOfRange.
  EXPECT_FALSE(g.Step([] { (void)std::string("ab").at(5); }));
  EXPECT_EQ(dir.Read("errors.log"),
            "ItemLoad,  7, Out of memory\r\nItemLoad,  9, Subscript out of range\r\n");
}

TEST(Guard, LogWithoutWritableFolderIsSilent) {
  test::TempProgramDir dir;
  platform::SetProgramDir(dir.path() / "missing");
  Guard g("X");
  EXPECT_FALSE(g.Step([] { Raise(ErrorCode::Overflow); }));  // no throw from logging
  platform::SetProgramDir(dir.path());
}

TEST(RangedArray, IndexesOutsideTheDeclaredRangeRaise) {
  // Both bounds belong to the range, so -1 to 29 holds 31 elements, and 30 and -2 are the nearest
  // indexes outside.
  RangedArray<int, -1, 29> list;
  list(-1) = 5;
  list(29) = 7;
  EXPECT_EQ(list[-1], 5);
  EXPECT_EQ(list[29], 7);
  try {
    list(30) = 1;
    FAIL();
  } catch (const KelError& e) {
    EXPECT_EQ(e.code(), ErrorCode::OutOfRange);
  }
  EXPECT_THROW(list(-2), KelError);
}

}  // namespace
}  // namespace kel
