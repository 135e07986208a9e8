/*
 * These tests feed ScriptReader short texts and check the fields it hands out in file order, each
 * with its raw text and an unrounded number. Rounding happens only when a field is asked for an
 * integer, so a range error shows up there and not during the read. The other tests cover byte
 * positions, the two-step behaviour at the end of the input, and opening a file by a program path.
 */
#include "platform/files/script_reader.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/error_code.h"
#include "support/temp_program_dir.h"

namespace kel {
namespace {

TEST(ScriptReader, KeepsEachFieldsRawTextBesideItsUnroundedValue) {
  struct Case {
    const char* field;
    const char* text;
    double value;
    int16_t rounded;
  };
  // One field per line; a quoted field keeps commas and blanks.
  ScriptReader r(
      "050\r\n2.5\r\n3.5\r\n-2.5\r\n\"Hi, @ and $.  \"\r\n7 apples\r\nblank\r\n\"12\"\r\n,\r\n");
  // One reader serves all the cases, so their order must match the lines above. Halves round to
  // the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A leading number counts even
  // with words after it, and text without one has the value 0.
  for (auto c : {Case{"050", "050", 50, 50}, Case{"2.5", "2.5", 2.5, 2}, Case{"3.5", "3.5", 3.5, 4},
                 Case{"-2.5", "-2.5", -2.5, -2}, Case{"quoted", "Hi, @ and $.  ", 0, 0},
                 Case{"trailing words", "7 apples", 7, 7}, Case{"blank", "blank", 0, 0},
                 Case{"quoted number", "12", 12, 12}, Case{"empty", "", 0, 0}}) {
    ScriptField f;
    r.Read(f);
    EXPECT_EQ(f.text, c.text) << c.field;
    EXPECT_DOUBLE_EQ(f.value, c.value) << c.field;
    EXPECT_EQ(f.I16(), c.rounded) << c.field;
  }
}

TEST(ScriptReader, RoundingOutsideTheTypeIsAnOverflow) {
  ScriptReader r("40000,3000000000,0.5,1.5\r\n");
  ScriptField a = r.Next(), b = r.Next(), c = r.Next(), d = r.Next();
  // 40000 is above the 16-bit limit of 32,767 but fits 32 bits, so the same field still converts
  // with I32 after the failure.
  EXPECT_EQ(test::CodeOf([&] { (void)a.I16(); }), ErrorCode::Overflow);
  EXPECT_EQ(a.I32(), 40000);
  EXPECT_EQ(test::CodeOf([&] { (void)b.I32(); }), ErrorCode::Overflow);
  EXPECT_EQ(c.I32(), 0);  // halves to even
  EXPECT_EQ(d.I32(), 2);
  EXPECT_TRUE(c == "0.5");
}

TEST(ScriptReader, SeeksOneBasedBytesAndRefusesPositionsOutsideTheFile) {
  const std::string content = "first\r\n*,3\r\n";
  ScriptReader r(content);
  ASSERT_TRUE(r.SeekByte(8));  // the 8th byte is the "*" after "first" CR LF
  EXPECT_EQ(r.Next().text, "*");
  EXPECT_TRUE(r.SeekByte(1));
  EXPECT_EQ(r.Next().text, "first");
  // The content is 12 bytes long, so 13 is the first position past it.
  for (int64_t bad : {int64_t{0}, int64_t{-1}, static_cast<int64_t>(content.size()) + 1}) {
    ScriptReader s(content);
    EXPECT_FALSE(s.SeekByte(bad)) << bad;
    EXPECT_TRUE(s.AtEnd()) << bad;  // nothing can be read from a refused position
  }
  EXPECT_TRUE(r.SeekByte(static_cast<int64_t>(content.size())));  // the last byte is allowed
}

TEST(ScriptReader, TheEndIsReportedOnceAndMissingFieldsReadEmpty) {
  ScriptReader r("\"last text\"\r\n\r\n  \r\n");
  ScriptField f;
  r.Read(f);
  EXPECT_EQ(f.text, "last text");
  EXPECT_TRUE(r.AtEnd());  // blank lines after the last field count as the end
  // AtEnd looks ahead, while Exhausted turns true only after a read has actually gone past the
  // end.
  EXPECT_FALSE(r.Exhausted());
  // The first read past the end clears the field and then raises the error, so a caller that
  // carries on sees an empty field.
  EXPECT_EQ(test::CodeOf([&] { r.Read(f); }), ErrorCode::InputPastEnd);
  EXPECT_EQ(f.text, "");  // never the stale "last text"
  EXPECT_EQ(f.value, 0);
  EXPECT_TRUE(r.Exhausted());
  f.text = "stale";
  // A second read past the end raises nothing, but it still clears the field.
  EXPECT_EQ(test::CodeOf([&] { r.Read(f); }), static_cast<ErrorCode>(0));
  EXPECT_EQ(f.text, "");
}

TEST(ScriptReader, OpensProgramFolderFilesCaseInsensitively) {
  test::TempProgramDir dir;
  dir.Write("data/TLK.dat", "blank\r\n");
  // The path is spelled in lower case with backslashes and still finds TLK.dat below the program
  // folder.
  ScriptReader r = ScriptReader::Open("\\data\\tlk.dat");
  EXPECT_EQ(r.Next().text, "blank");
  EXPECT_EQ(test::CodeOf([] { ScriptReader::Open("\\data\\osc.dat"); }), ErrorCode::FileNotFound);
}

}  // namespace
}  // namespace kel
