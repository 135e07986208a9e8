#include "menus/prefs.h"

#include <gtest/gtest.h>

#include "display/devices.h"
#include "state/globals.h"
#include "support/device_fixture.h"
#include "support/full_disk.h"
#include "world/credits.h"

namespace kel {
namespace {

using test::DeviceTest;

// Builds the file's four bytes, low byte first in each word: -3 becomes FD FF.
std::string Words(int16_t a, int16_t b) {
  std::string s(4, '\0');
  s[0] = static_cast<char>(a & 0xFF);
  s[1] = static_cast<char>((a >> 8) & 0xFF);
  s[2] = static_cast<char>(b & 0xFF);
  s[3] = static_cast<char>((b >> 8) & 0xFF);
  return s;
}

TEST_F(DeviceTest, PrefsFileCases) {
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
    int16_t shot, spare;
  } cases[] = {
      {"17 and 5", true, Words(17, 5), 17, 5},
      {"250 is taken as read", true, Words(250, 0), 250, 0},
      {"negative values as read", true, Words(-3, -32768), -3, -32768},
      {"missing file", false, "", 0, 0},
      {"empty file", true, "", 0, 0},
      {"three bytes: the second word is missing", true, Words(9, 1).substr(0, 3), 9, 0},
      {"one byte: nothing whole", true, "\x07", 0, 0},
      {"longer file: the rest ignored", true, Words(4, 6) + "xyz", 4, 6},
  };
  dir.Mkdir("data");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir.path() / "data/Prefs.dat");
    if (c.present) dir.Write("data/Prefs.dat", c.bytes);
    // 99 occurs in no case, so a word that LoadPrefs left untouched would show up. Half a word
    // counts as missing: the single byte 7 loads as 0.
    ShotNo = 99;
    PrefsSpare = 99;
    LoadPrefs();
    EXPECT_EQ(ShotNo, c.shot);
    EXPECT_EQ(PrefsSpare, c.spare);
    EXPECT_TRUE(dir.Exists("data/Prefs.dat"));  // a missing file is created
  }
  // Missing and short files are normal here and must not be logged.
  EXPECT_FALSE(dir.Exists("errors.log")) << Log();
}

TEST_F(DeviceTest, SavePrefsWritesFourBytesAndTwoShotsLater) {
  dir.Write("data/prefs.dat", Words(17, 5));
  LoadPrefs();
  // Both words are rewritten, so the spare 5 must come through unchanged while 17 becomes 19.
  ShotNo += 2;
  SavePrefs();
  EXPECT_EQ(dir.Read("data/prefs.dat"), Words(19, 5));
  // The file keeps the name it had on disk; no second file beside it.
  EXPECT_FALSE(dir.Exists("data/Prefs.dat"));
}

TEST_F(DeviceTest, AFullDiskKeepsTheOldPrefsWholeAndIsLogged) {
  dir.Write("data/Prefs.dat", Words(17, 5));
  ShotNo = 19;
  PrefsSpare = 5;
  {
    // The inner block ends the full disk before the checks. The old four bytes must remain and the
    // temporary file must be gone, so a failed save costs only the new values.
    test::FullDisk disk(2);
    SavePrefs();
  }
  EXPECT_EQ(dir.Read("data/Prefs.dat"), Words(17, 5));
  EXPECT_FALSE(dir.Exists("data/Prefs.dat.tmp~"));
  EXPECT_NE(Log().find("SavePrefs,  57, Device I/O error"), std::string::npos) << Log();
}

TEST_F(DeviceTest, PrefsWithoutTheDataFolderAreLoggedNotFatal) {
  ShotNo = 12;
  LoadPrefs();
  // A failed load still resets the number, from 12 to 0.
  EXPECT_EQ(ShotNo, 0);
  SavePrefs();
  std::string log = Log();
  EXPECT_NE(log.find("LoadPrefs, "), std::string::npos);
  EXPECT_NE(log.find("SavePrefs,  76, "), std::string::npos);
}

TEST_F(DeviceTest, ClosingScreenEndsOnEscEnterSpaceOrAnyButton) {
  dir.Mkdir("data");
  struct Case {
    const char* what;
    bool key;
    int code;  // scan code or button
  } cases[] = {
      {"Esc", true, 1},          {"Enter", true, 28},        {"Space", true, 57},
      {"left button", false, 0}, {"right button", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // GameDone releases the display, so each case has to set it up again. Keys and buttons are
    // cleared too, or input left from the previous case could end the screen early.
    DirectXInit();
    KeyState = {};
    MouseButton = 0;
    int64_t t = backend.Now();
    backend.KeyPressAt(t + 100, 30, 100);  // A: does not end it
    backend.KeyPressAt(t + 300, 16, 100);  // Q: nor this
    if (c.key)
      backend.KeyPressAt(t + 800, c.code, 100);
    else
      backend.ClickAt(t + 800, c.code, 100);
    GameDone();
    EXPECT_GE(backend.Now(), t + 800);
    // The press comes at t + 800 and its release at t + 900, so ending between them shows that the
    // press alone is enough.
    EXPECT_LT(backend.Now(), t + 900);  // at once, without waiting for the release
    EXPECT_EQ(DD, nullptr);             // the display is released
    // The loop below runs the clock past the release, keeping that event out of the next case.
    EXPECT_EQ(dir.Read("data/Prefs.dat").size(), 4u);
    while (backend.Now() < t + 1000) backend.NowMs();
  }
}

// The credits read no input, so a key tapped while they roll was never
// read when the closing screen comes: it was long ago and does not end the
// screen the player has not seen yet. A tap in the roll's last frame, just
// before the screen's first reading, does.
TEST_F(DeviceTest, OnlyARecentTapEndsTheClosingScreenAfterTheCredits) {
  dir.Mkdir("data");
  struct Case {
    const char* what;
    int64_t tapAtFrame;  // of the roll's 1,201; pressed and released at once
    bool endsAtOnce;
  } cases[] = {
      {"Space tapped while the credits roll", 600, false},
      {"Space tapped on the roll's last frame", 1201, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DirectXInit();
    KeyState = {};
    MouseButton = 0;
    const int64_t first = backend.Flips();
    for (bool down : {true, false}) {
      backend.Schedule(
          {down ? platform::InputEvent::Kind::KeyDown : platform::InputEvent::Kind::KeyUp,
           platform::InputEvent::Due::AtFlip, first + c.tapAtFrame, 57, 0});
    }
    Credits();
    ASSERT_EQ(backend.Flips(), first + 1201);
    const int64_t end = backend.Now();
    backend.KeyPressAt(end + 1000, 1, 100);  // Esc, a second later
    GameDone();
    if (c.endsAtOnce) {
      EXPECT_EQ(backend.Flips(), first + 1202);  // at its first reading
    } else {
      EXPECT_GE(backend.Now(), end + 1000);
    }
    EXPECT_EQ(DD, nullptr);
    while (backend.Now() < end + 1200) backend.NowMs();
  }
}

TEST(ClosingScreen, LinesAtTheirPlacesAndColours) {
  // Lines are 15 pixels apart within a paragraph and 30 between paragraphs, as from 85 to 115.
  const int16_t ys[] = {10, 40, 55, 70, 85, 115, 130, 160, 190, 205, 235};
  const uint8_t colours[] = {40, 15, 15, 15, 15, 15, 15, 120, 15, 15, 56};
  for (size_t i = 0; i < kClosingLines.size(); ++i) {
    EXPECT_EQ(kClosingLines[i].y, ys[i]);
    EXPECT_EQ(kClosingLines[i].colour, colours[i]);
  }
  EXPECT_STREQ(kClosingLines[8].text, "We could use your help! Please distribute this game or");
  EXPECT_STREQ(kClosingLines[9].text, "our webpage to as many people as possible.");
  for (int i : {2, 3, 4}) EXPECT_EQ(std::string(kClosingLines[i].text).substr(0, 2), "  ");
}

// The credits' maker and the closing screen name one team.
TEST(ClosingScreen, NamesTheTeamOfTheCredits) {
  EXPECT_EQ(CreditLines()[2], "The Kelgame Linux Team");
  EXPECT_STREQ(kClosingLines[0].text, "Kelgame - a re-creation by the Kelgame Linux Team");
  EXPECT_STREQ(kClosingLines[1].text, "The Kelgame Linux Team:");
}

}  // namespace
}  // namespace kel
