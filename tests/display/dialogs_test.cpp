#include "display/dialogs.h"

#include <gtest/gtest.h>

#include <cctype>

#include "display/devices.h"
#include "platform/scan_codes.h"
#include "state/globals.h"
#include "support/device_fixture.h"

namespace kel {
namespace {

using test::DeviceTest;

std::string Letters(size_t n, char c = 'a') { return std::string(n, c); }

// A word keeps its trailing blank, and a new line starts when the next word would pass 62
// characters. Five ten-letter words with blanks take 55, and a sixth would make 65, so it moves
// down. A 70-letter word doesn't fit even an empty line, so that empty line is put out first.
TEST(WrapText, LinesAsTheMessageBoxDrawsThem) {
  const std::string ten = "abcdefghij";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"62 characters without a blank: one line", Letters(62), {Letters(62)}},
      {"short text", "Hello there", {"Hello there"}},
      {"six ten-letter words: five, then the sixth",
       ten + " " + ten + " " + ten + " " + ten + " " + ten + " " + ten,
       {ten + " " + ten + " " + ten + " " + ten + " " + ten + " ", ten}},
      {"61 letters, a blank, a letter", Letters(61) + " b", {Letters(61) + " ", "b"}},
      {"70 characters without a blank: an empty first line", Letters(70), {"", Letters(70)}},
      {"a line of exactly 62 with its blank, then the last word",
       Letters(50) + " " + Letters(10, 'b') + " ccccc",
       {Letters(50) + " " + Letters(10, 'b') + " ", "ccccc"}},
      {"two blanks in a row keep an empty word",
       Letters(40) + "  " + Letters(30),
       {Letters(40) + "  ", Letters(30)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WrapText(c.text), c.lines);
  }
}

TEST(WrapText, NoLineIsLongerThan62UnlessOneWordIs) {
  std::string text;
  // The word lengths run from 1 to 13, so no single word can excuse a line over the limit.
  for (int i = 0; i < 40; ++i)
    text += Letters(static_cast<size_t>(1 + (i * 7) % 13), static_cast<char>('a' + i % 26)) + " ";
  text += "end";
  for (const std::string& line : WrapText(text)) EXPECT_LE(line.size(), 62u) << line;
}

TEST(SubstituteNames, NamesWithoutTheirTrailingBlanks) {
  Party(0).Name = "Zuziv";
  Party(1).Name = "  Syv";
  Party(2).Name = "Xatar";
  EXPECT_EQ(SubstituteNames("Hello @!"), "Hello Zuziv!");
  // "@", "$" and "^" stand for party members 0, 1 and 2. Blanks before a name are kept, and a
  // repeated mark is replaced each time.
  EXPECT_EQ(SubstituteNames("$ and ^ and @@"), "  Syv and Xatar and ZuzivZuziv");
  EXPECT_EQ(SubstituteNames("no names"), "no names");
}

// A result of 0 means that the key enters no character. Shift leaves the digits, the apostrophe
// and the blank as they are.
TEST(EntryChar, KeysOfTheTextEntry) {
  struct Case {
    int code;
    char plain;
    char shifted;
  } cases[] = {
      {2, '1', '1'},  {10, '9', '9'},   {11, '0', '0'}, {12, '-', '_'}, {13, '=', '+'},
      {16, 'q', 'Q'}, {25, 'p', 'P'},   {26, '[', '{'}, {27, ']', '}'}, {30, 'a', 'A'},
      {38, 'l', 'L'}, {40, '\'', '\''}, {44, 'z', 'Z'}, {50, 'm', 'M'}, {51, ',', '<'},
      {52, '.', '>'}, {57, ' ', ' '},   {15, 0, 0},     {39, 0, 0},     {41, 0, 0},
      {43, 0, 0},     {53, 0, 0},       {42, 0, 0},     {54, 0, 0},     {29, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(EntryChar(c.code, false), c.plain);
    EXPECT_EQ(EntryChar(c.code, true), c.shifted);
  }
}

class DialogTest : public DeviceTest {
 protected:
  // The fixture's own setup comes first because DirectXInit needs its backend. Keys and buttons
  // are program-wide, so they are cleared in case an earlier test left one down.
  void SetUp() override {
    DeviceTest::SetUp();
    DirectXInit();
    KeyState = {};
    MouseButton = 0;
  }
  // A key pressed at `ms` and held for 120 ms.
  void Press(int64_t ms, int code) { backend.KeyPressAt(ms, code, 120); }
};

TEST_F(DialogTest, KelInputKeys) {
  // "ab", Backspace, Shift+A, Shift+1, a held letter, then Enter.
  int64_t t = 100;
  Press(t, 30);
  Press(t += 300, 48);
  Press(t += 300, 14);
  backend.KeyDownAt(t += 300, 42);
  // Shift stays down over this key and the next, giving "A" and a plain "1", since digits have no
  // shifted form here.
  Press(t += 50, 30);
  Press(t += 300, 2);
  backend.KeyUpAt(t += 300, 42);
  backend.KeyPressAt(t += 300, 31, 2000);  // held two seconds: one "s"
  // The wait is longer than the two-second hold, so "s" is up again before Enter goes down.
  Press(t += 2400, 28);
  EXPECT_EQ(KelInput(10, 100, "Name: ", 20), "aA1s");
}

TEST_F(DialogTest, KelInputStopsAtTheMaximumAndEnterAloneGivesNothing) {
  int64_t t = 100;
  Press(t, 14);  // Backspace on an empty entry
  // Codes 44 to 50 are the keys z to m, repeated. Of the 22 presses the last two pass the maximum
  // of 20 and are dropped: 7 + 7 + 6 letters remain.
  for (int i = 0; i < 22; ++i) Press(t += 300, 44 + i % 7);
  Press(t += 300, 28);
  std::string got = KelInput(10, 100, "Name: ", 20);
  EXPECT_EQ(got, "zxcvbnmzxcvbnmzxcvbn");
  // The first entry has moved the clock on, so this key is timed from the present and not from t.
  Press(backend.Now() + 300, 28);
  EXPECT_EQ(KelInput(10, 120, "Name: ", 20), "");
}

// Fast typing: every key pressed and released within a few milliseconds,
// shorter than a frame, so most presses fall between two keyboard readings;
// a letter typed while another is held; Enter straight after the last
// letter. Every letter is kept, in order. (Keys down together at one
// reading cannot be told apart in order; people do not type that way.)
TEST_F(DialogTest, KelInputKeepsEveryLetterOfFastTyping) {
  struct Tap {
    int code;
    int64_t downMs, upMs;  // after the start of the name
  };
  const Tap name[] = {
      {42, 0, 50},     // Shift, up again soon after its letter
      {44, 10, 14},    // Z
      {22, 50, 54},    // u
      {44, 90, 95},    // z
      {23, 130, 170},  // i, held while
      {47, 150, 155},  // v goes down and up
      {57, 190, 192},  // Space
      {34, 230, 233},  // g
      {14, 270, 274},  // Backspace
      {32, 310, 313},  // d
      {28, 330, 332},  // Enter
  };
  for (int64_t start : {100, 1000 + 7}) {  // two phases against the frames
    for (const Tap& t : name) {
      backend.KeyDownAt(start + t.downMs, t.code);
      backend.KeyUpAt(start + t.upMs, t.code);
    }
    EXPECT_EQ(KelInput(10, 100, "Name: ", 20), "Zuziv d") << start;
    while (backend.Now() < 1000) backend.Yield();
  }
}

// Names typed by a program, as fast as a reading a frame, ended by Enter:
// every letter is kept in order, a doubled one too (its two presses fall in
// two successive readings, or in one), and a capital keeps its Shift, which
// goes down and up with the letter. Each cadence at every phase against the
// frames: a keystroke every 30 ms held half of that, and one every 16 ms
// pressed and released at once (how the events of `xdotool type --delay 30`
// reach the game, in bunches served at each reading).
TEST_F(DialogTest, KelInputKeepsEveryLetterOfANameTypedFastDoubledOnesToo) {
  auto code = [](char c) {
    for (int k = 0; k < 256; ++k) {
      if (EntryChar(k, false) == c) return k;
    }
    return 0;
  };
  struct Cadence {
    int64_t everyMs, holdMs;
  } cadences[] = {{30, 15}, {16, 0}};
  for (const char* name : {"Quickstaff", "Mirelle", "Sellamoor Tanner"}) {
    for (const Cadence& cadence : cadences) {
      for (int64_t phase = 0; phase < 17; ++phase) {
        SCOPED_TRACE(testing::Message()
                     << name << ", a key every " << cadence.everyMs << " ms, phase " << phase);
        int64_t t = backend.Now() + 100 + phase;
        for (const char* c = name; *c != 0; ++c, t += cadence.everyMs) {
          const bool capital = std::isupper(static_cast<unsigned char>(*c)) != 0;
          const int key = code(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
          if (capital) backend.KeyDownAt(t, key::kLeftShift);
          backend.KeyPressAt(t, key, cadence.holdMs);
          if (capital) backend.KeyUpAt(t + cadence.holdMs, key::kLeftShift);
        }
        backend.KeyPressAt(t, key::kEnter, cadence.holdMs);
        EXPECT_EQ(KelInput(10, 100, "Name: ", 20), name);
      }
    }
  }
}

TEST_F(DialogTest, MessageBoxClosesOnlyOnSpaceOrALeftClick) {
  int passes = 0;
  backend.ClickAt(100, 1, 100);  // right click: nothing
  Press(400, 30);                // a letter: nothing
  Press(800, 28);                // Enter: nothing
  Press(1500, 57);               // Space closes
  DisplayText("Hello @!", [&] { ++passes; });
  EXPECT_GE(backend.Now(), 1500 + 120);  // returned after Space was up again
  EXPECT_GT(passes, 10);                 // the scene under it was redrawn on every pass

  // The left button goes down after 200 ms and up after 300, and the box must wait for the
  // release.
  backend.ClickAt(backend.Now() + 200, 0, 100);
  int64_t start = backend.Now();
  DisplayText("again");
  EXPECT_GE(backend.Now(), start + 300);
  // No window sheet was loaded: the frame is missing, logged, and the box still works.
  EXPECT_NE(Log().find("DisplayText,  91, "), std::string::npos);
}

// The points sit on and just outside the button edges. Yes answers 1 from 257,303 to 317,327 and
// No answers 0 from 321,303 to 382,327, edges included; 318 falls in the gap between them.
TEST_F(DialogTest, QuitBoxAnswersOnlyOnItsButtons) {
  struct Case {
    int x, y;
    int16_t answer;  // -1: no answer
  } cases[] = {
      {257, 303, 1},  {317, 327, 1},  {321, 327, 0},  {382, 303, 0},
      {318, 315, -1}, {382, 328, -1}, {256, 310, -1}, {300, 302, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    MouseX = static_cast<int16_t>(c.x);
    MouseY = static_cast<int16_t>(c.y);
    int64_t t = backend.Now();
    backend.ClickAt(t + 100, 0, 100);
    if (c.answer < 0) {
      // A No click afterwards ends the box that gave no answer.
      backend.MouseMoveAt(t + 400, 340 - c.x, 315 - c.y);
      // The motion before this click is relative, so it takes the cursor from any starting point
      // to 340,315, inside No.
      backend.ClickAt(t + 600, 0, 100);
    }
    // A number other than 7 is set first, so the check below proves that CheckQuit changed it.
    CursorNo = 2;
    int16_t got = CheckQuit();
    EXPECT_EQ(got, c.answer < 0 ? 0 : c.answer);
    // No and a miss ended by the second click both return 0, so only the time tells them apart: a
    // miss lasts until t + 600.
    EXPECT_EQ(backend.Now() >= t + 600, c.answer < 0);
    EXPECT_EQ(CursorNo, 7);
  }
}

}  // namespace
}  // namespace kel
