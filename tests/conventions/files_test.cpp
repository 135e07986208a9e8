/*
 * Tests the text field reader and writer, the path lookup, the little-endian byte buffer and the
 * real-path file readers against literal values. Text goes out through FormatRecord or TextWriter
 * and comes back through TextReader, and one test runs that loop over a file on disk. Tests that
 * touch the disk construct a TempProgramDir first, because program paths such as \data\x resolve
 * inside it. The readers at the end take a full file system path instead. Failures arrive as
 * KelError, and the code is compared where the kind of failure matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "base/errors.h"
#include "platform/files/binfile.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"
#include "support/error_code.h"
#include "support/temp_program_dir.h"

namespace kel {
namespace {

// The number is the longest numeric start after leading blanks. An exponent mark without digits is
// left out, so "1e" gives 1 while "1e3" gives 1000. The found flag tells a real 0 from text with
// no number, which also yields 0.
TEST(LeadingNumber, TheNumberAFieldBeginsWith) {
  struct Case {
    const char* text;
    double value;
    bool found;
  };
  for (auto c : {Case{"42", 42, true}, Case{"  -7abc", -7, true}, Case{"3.5kg", 3.5, true},
                 Case{".25", 0.25, true}, Case{"1e3", 1000, true}, Case{"1e", 1, true},
                 Case{"+8", 8, true}, Case{"abc", 0, false}, Case{"", 0, false},
                 Case{"-", 0, false}, Case{".", 0, false}, Case{"12 34", 12, true}}) {
    // Starts as true so that a call that forgets to clear it for "abc" or "-" fails the test.
    bool found = true;
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text, &found), c.value) << c.text;
    EXPECT_EQ(found, c.found) << c.text;
  }
}

TEST(TextReader, FieldsSplitOnCommasAndLineEndsWithQuotedStrings) {
  TextReader r("1, \"Zuziv  \" ,2.5\r\n\"a,b\"x,  -3 \n\n7,,8\r\n");
  EXPECT_EQ(r.ReadI16(), 1);
  // ReadField is used here because it also reports the quotes, which ReadString does not. The
  // blanks between the closing quote and the comma belong to no field.
  TextField name = r.ReadField();
  EXPECT_TRUE(name.quoted);
  EXPECT_EQ(name.text, "Zuziv  ");   // padding inside the quotes is kept
  EXPECT_EQ(r.ReadI16(), 2);         // 2.5 rounds to even
  EXPECT_EQ(r.ReadString(), "a,b");  // text after the closing quote is dropped
  EXPECT_EQ(r.ReadI16(), -3);
  EXPECT_EQ(r.ReadI16(), 7);      // blank lines are skipped
  EXPECT_EQ(r.ReadString(), "");  // an empty field between two commas
  EXPECT_EQ(r.ReadI16(), 8);
  EXPECT_TRUE(r.AtEnd());
  // The last CR LF closes the record and opens no empty field, so one more read raises.
  EXPECT_THROW(r.ReadField(), KelError);
}

TEST(TextReader, NumbersOutOfRangeOverflowAndGarbageReadsAsZero) {
  TextReader r("40000,abc,2147483647,3.5\r\n");
  try {
    r.ReadI16();
    FAIL();
  } catch (const KelError& e) {
    EXPECT_EQ(e.code(), ErrorCode::Overflow);
  }
  // The overflowing 40000 has already been consumed although its read raised. Otherwise this read
  // would meet it again and raise instead of giving 0 for "abc".
  EXPECT_EQ(r.ReadI16(), 0);
  EXPECT_EQ(r.ReadI32(), 2147483647);
  EXPECT_DOUBLE_EQ(r.ReadNumber(), 3.5);  // compared values stay unrounded
}

TEST(TextReader, LinesAndSeeking) {
  TextReader r("first line\r\nsecond\nthird");
  EXPECT_EQ(r.ReadLine(), "first line");
  // Ten characters plus CR and LF: the position counts bytes and stands after the line end.
  EXPECT_EQ(r.Position(), 12u);
  EXPECT_EQ(r.ReadLine(), "second");
  EXPECT_EQ(r.ReadLine(), "third");
  EXPECT_THROW(r.ReadLine(), KelError);
  // Offset 6 is just past "first ", so the field read from there is the rest of that line.
  r.Seek(6);
  EXPECT_EQ(r.ReadString(), "line");
  // The text has 24 bytes. A seek beyond them is accepted and simply counts as the end.
  r.Seek(1000);
  EXPECT_TRUE(r.AtEnd());
}

TEST(TextWriter, RecordsAreCommaSeparatedQuotedAndEndInCrLf) {
  EXPECT_EQ(
      FormatRecord({int64_t{1}, std::string("Zuziv               "), int64_t{-5}, int64_t{0}}),
      "1,\"Zuziv               \",-5,0\r\n");
  // An empty string keeps its pair of quotes, so the field still takes its place in the record.
  EXPECT_EQ(FormatRecord({std::string("")}), "\"\"\r\n");
}

TEST(TextWriter, RoundTripsThroughTheReader) {
  test::TempProgramDir dir;
  // The folder must exist before Commit, since a write into a missing folder raises.
  dir.Mkdir("data");
  TextWriter w;
  w.Record({int64_t{32767}, std::string("Syven"), int64_t{-32768}});
  w.Record({std::string("x y"), int64_t{2147483647}});
  w.Record({std::string("say \"hi\""), int64_t{7}});  // a quote would cut the field
  w.Commit("\\DATA\\out.txt");
  TextReader r = TextReader::Open("\\data\\OUT.TXT");
  EXPECT_EQ(r.ReadI16(), 32767);
  EXPECT_EQ(r.ReadString(), "Syven");
  EXPECT_EQ(r.ReadI16(), -32768);
  EXPECT_EQ(r.ReadString(), "x y");
  EXPECT_EQ(r.ReadI32(), 2147483647);
  // Double quotes come back as single ones, the one change this round trip makes to the text.
  EXPECT_EQ(r.ReadString(), "say 'hi'");
  EXPECT_EQ(r.ReadI16(), 7);
}

TEST(AtomicWrite, AFailedWriteKeepsTheOldFile) {
  test::TempProgramDir dir;
  dir.Write("data/Prefs.dat", "old!");
  // The folder does not exist: nothing is written and nothing is lost.
  EXPECT_THROW(WriteFileAtomically("\\nofolder\\Prefs.dat", "new"), KelError);
  // Writing over an existing file replaces it whole, keeping its spelling.
  WriteFileAtomically("\\data\\prefs.dat", "new!");
  EXPECT_EQ(dir.Read("data/Prefs.dat"), "new!");
  EXPECT_FALSE(dir.Exists("data/prefs.dat.tmp~"));
}

TEST(Paths, ComponentsMatchWithoutRegardToCase) {
  test::TempProgramDir dir;
  dir.Write("Gfx/Cursors.BMP", "x");
  dir.Write("data/temp/npc.dat", "y");
  EXPECT_TRUE(platform::FileExists("\\gfx\\cursors.bmp"));
  EXPECT_TRUE(platform::FileExists("\\GFX\\CURSORS.bmp"));
  EXPECT_TRUE(platform::FileExists("/Data/Temp/NPC.DAT"));
  EXPECT_FALSE(platform::FileExists("\\gfx\\missing.bmp"));
  // An existing file yields its spelling on disk. For a new one, below, only the folder takes the
  // disk's spelling and the file name stays as asked.
  EXPECT_EQ(platform::PathForWrite("\\gfx\\CURSORS.bmp"),
            (dir.path() / "Gfx/Cursors.BMP").string());
  EXPECT_EQ(platform::PathForWrite("\\GFX\\new.bmp"), (dir.path() / "Gfx/new.bmp").string());
  try {
    platform::PathForRead("\\gfx\\missing.bmp");
    FAIL();
  } catch (const KelError& e) {
    EXPECT_EQ(e.code(), ErrorCode::FileNotFound);
  }
  try {
    platform::PathForWrite("\\nofolder\\x.dat");
    FAIL();
  } catch (const KelError& e) {
    EXPECT_EQ(e.code(), ErrorCode::PathNotFound);
  }
}

// A folder's reading is remembered while the folder is unchanged; a file
// added or removed afterwards is seen at once.
TEST(Paths, ARememberedFolderStillSeesFilesAddedAndRemoved) {
  test::TempProgramDir dir;
  dir.Write("music/TownA1.it", "x");
  const auto music = dir.path() / "music";
  // Sets the access and modification times, in that order, to 60 seconds ago.
  auto age = [&] {  // the folder last changed a minute ago: its reading is kept
    struct timespec t[2] = {{std::time(nullptr) - 60, 0}, {std::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, music.c_str(), t, 0), 0);
  };
  age();
  for (int pass = 0; pass < 3; ++pass) EXPECT_FALSE(platform::FileExists("\\music\\TownA2.it"));
  EXPECT_TRUE(platform::FileExists("\\MUSIC\\towna1.IT"));
  // Adding the file renews the folder's modification time, so the remembered reading no longer
  // matches.
  dir.Write("music/TOWNA2.IT", "y");
  EXPECT_TRUE(platform::FileExists("\\music\\TownA2.it"));
  EXPECT_EQ(platform::PathForRead("\\music\\towna2.it"), (music / "TOWNA2.IT").string());
  // Aged again so that the reading which includes the new file is kept, and the removal is tested
  // against it.
  age();
  EXPECT_TRUE(platform::FileExists("\\music\\towna2.it"));
  std::filesystem::remove(music / "TOWNA2.IT");
  EXPECT_FALSE(platform::FileExists("\\music\\towna2.it"));
}

TEST(Paths, NamesFromDataFilesCannotLeaveTheProgramFolder) {
  test::TempProgramDir dir;
  for (const char* bad : {"\\..\\etc\\passwd", "\\data\\..\\..\\x", "C:\\x.bmp", "\\gfx\\a\0b"}) {
    EXPECT_THROW(platform::PathForWrite(bad), KelError) << bad;
  }
}

TEST(Paths, CopyAndRename) {
  test::TempProgramDir dir;
  dir.Write("data/obj.dat", "master");
  dir.Write("data/temp/OBJ.DAT", "old");
  platform::CopyFileOver("\\data\\obj.dat", "\\data\\temp\\obj.dat");
  EXPECT_EQ(dir.Read("data/temp/OBJ.DAT"), "master");
  platform::RenameOver("\\data\\temp\\obj.dat", "\\data\\temp\\moved.dat");
  EXPECT_EQ(dir.Read("data/temp/moved.dat"), "master");
  EXPECT_THROW(platform::CopyFileOver("\\data\\none.dat", "\\data\\x.dat"), KelError);
}

TEST(BinFile, LittleEndianAtOffsetsAndShortReadsRaise) {
  BinFile f;
  f.WriteI16(0, -2);
  f.WriteI32(2, 0x01020304);
  f.WriteText(6, "Potion of Healing that is too long", 25);
  // The text starts at 6 and is cut to its 25 bytes, so the size is 6 + 25 = 31.
  EXPECT_EQ(f.Size(), 31u);
  EXPECT_EQ(f.bytes()[0], 0xFE);
  EXPECT_EQ(f.bytes()[1], 0xFF);
  EXPECT_EQ(f.bytes()[2], 0x04);
  EXPECT_EQ(f.ReadI16(0), -2);
  EXPECT_EQ(f.ReadI32(2), 0x01020304);
  EXPECT_EQ(f.ReadText(6, 25), "Potion of Healing that is");
  BinFile g;
  g.WriteText(0, "Ab", 4);
  // Text shorter than its field is filled up with blanks.
  EXPECT_EQ(g.ReadText(0, 4), "Ab  ");
  // Two bytes at 30 would need byte 31, but the last one is 30. Four bytes at 29 would reach 32.
  EXPECT_THROW(f.ReadI16(30), KelError);
  EXPECT_THROW(f.ReadI32(29), KelError);
  EXPECT_THROW(f.ReadI16(static_cast<size_t>(-1)), KelError);  // no wrap-around past the end
  f.WriteI16(40, 1);  // writing past the end extends with zeros
  // The write at 40 takes two bytes, giving 42, and bytes 31 to 39 become zeros.
  EXPECT_EQ(f.Size(), 42u);
  EXPECT_EQ(f.ReadI16(32), 0);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

TEST(FileReads, RangesSizesAndWholeFilesByRealPath) {
  test::TempProgramDir dir;
  dir.Write("f.bin", "0123456789");
  const std::string f = (dir.path() / "f.bin").string();
  EXPECT_EQ(FileSizeReal(f), 10u);
  EXPECT_EQ(ReadWholeFileReal(f), "0123456789");
  EXPECT_EQ(ReadFileRangeReal(f, 3, 4), "3456");
  EXPECT_EQ(ReadFileRangeReal(f, 10, 0), "");  // the very end
  // 8 + 3 is 11, one past the 10 bytes: a short range raises rather than returning "89".
  EXPECT_EQ(test::CodeOf([&] { ReadFileRangeReal(f, 8, 3); }), ErrorCode::InputPastEnd);
  // A start beyond the end raises even when no bytes are asked for, unlike offset 10 above.
  EXPECT_EQ(test::CodeOf([&] { ReadFileRangeReal(f, 11, 0); }), ErrorCode::InputPastEnd);
  const std::string missing = (dir.path() / "none.bin").string();
  // Each lambda has a type of its own, so std::function gives the list one common element type.
  for (auto read : {std::function<void()>([&] { ReadWholeFileReal(missing); }),
                    std::function<void()>([&] { FileSizeReal(missing); }),
                    std::function<void()>([&] { ReadFileRangeReal(missing, 0, 0); })}) {
    EXPECT_EQ(test::CodeOf(read), ErrorCode::FileNotFound);
  }
}

}  // namespace
}  // namespace kel
