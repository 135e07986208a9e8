// The credits: the lines' structure, the roll's first and last frames, the
// centring and clipping, input ignored, the time it takes, and the scene
// song going on (or silence).
#include "world/credits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "music/kel_music.h"
#include "scene_fixture.h"
#include "world/cutscene_state.h"

namespace kel::test {
namespace {

// One running index walks the whole table, so a line added or dropped anywhere shifts every later
// check.
TEST(CreditLines, TitleSectionsEmptyLinesAndTheClosingLine) {
  const auto& lines = CreditLines();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(lines[static_cast<size_t>(i)].empty()) << i;
  EXPECT_EQ(lines[1].find(' '), std::string_view::npos);  // a one-word by-line
  EXPECT_TRUE(lines[3].empty());
  EXPECT_TRUE(lines[4].empty());
  size_t at = 5;
  const int names[] = {1, 2, 2, 1, 2, 1, 1, 3, 2};
  for (int s = 0; s < 9; ++s) {
    SCOPED_TRACE(s);
    EXPECT_FALSE(lines[at++].empty());  // the role
    for (int n = 0; n < names[s]; ++n) EXPECT_FALSE(lines[at++].empty());
    // The ninth section has no separator of its own; the blank run checked below follows it
    // directly.
    if (s < 8) {
      EXPECT_TRUE(lines[at++].empty());
    }
  }
  // 5 opening lines + 9 roles + 15 names + 8 separators = 37.
  EXPECT_EQ(at, 37u);
  for (; at < 48; ++at) EXPECT_TRUE(lines[at].empty()) << at;
  EXPECT_FALSE(lines[48].empty());
  // 80 characters at 8 pixels each fill the 640-pixel screen exactly.
  for (auto l : lines) EXPECT_LE(l.size(), 80u);
}

TEST(CreditLines, CentredByLengthAtEightPixelsACharacter) {
  EXPECT_EQ(CreditX(""), 320);
  EXPECT_EQ(CreditX("KELGAME"), 320 - 28);
  EXPECT_EQ(CreditX(std::string(80, 'x')), 0);
  // An overlong line gets a negative x instead of being held at 0: 320 - 81 * 4 = -4.
  EXPECT_EQ(CreditX(std::string(81, 'x')), -4);
}

class CreditsTest : public SceneWorld {};

TEST_F(CreditsTest, RollsFromBelowTheScreenToTheLastLineAtTheTop) {
  // Frames shown before the roll are left out of the count.
  const size_t first = backend.Frames().size();
  const int64_t start = backend.Now();
  // Keys and buttons during the roll change nothing: it reads no input.
  backend.KeyPressAt(start + 500, 57, 100);
  backend.ClickAt(start + 900, 0, 100);
  backend.KeyPressAt(start + 2000, 1, 100);
  Credits();
  const auto& frames = backend.Frames();
  ASSERT_EQ(frames.size() - first, 1201u);
  const auto& lines = CreditLines();
  // Empty lines leave no text record, so k counts records while i keeps the line's place in the
  // 15-pixel spacing. Lines off the screen are still expected in the record.
  auto expectFrame = [&](const platform::FrameRecord& f, int top) {
    SCOPED_TRACE(top);
    size_t k = 0;
    for (int i = 0; i < kCreditLines; ++i) {
      if (lines[static_cast<size_t>(i)].empty()) continue;
      ASSERT_LT(k, f.texts.size());
      EXPECT_EQ(f.texts[k].text, lines[static_cast<size_t>(i)]);
      EXPECT_EQ(f.texts[k].x, CreditX(lines[static_cast<size_t>(i)]));
      EXPECT_EQ(f.texts[k].y, top + 15 * i);
      ++k;
    }
    EXPECT_EQ(k, f.texts.size());
  };
  expectFrame(frames[first], 480);
  expectFrame(frames[first + 1], 479);
  expectFrame(frames.back(), -720);
  // At least 30 ms of waiting after each of the 1,201 frames.
  EXPECT_GE(backend.Now() - start, 1201 * 30);
  EXPECT_EQ(KeyState[57], 0);
  EXPECT_EQ(MouseButton, 0);
  EXPECT_EQ(Log(), "");
}

TEST_F(CreditsTest, TheLastFrameShowsOnlyTheClosingLineAtTheTop) {
  Credits();
  const platform::Surface& f = *backend.LastFrame();
  int lit = 0, lowest = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (f.At(x, y) != 0) {
        ++lit;
        // Rows are scanned downwards, so the last assignment holds the lowest lit row.
        lowest = y;
      }
  EXPECT_GT(lit, 0);
  EXPECT_LT(lowest, 15);
}

TEST_F(SceneAudio, TheSceneSongGoesOnOnlyWhenSetAndMusicIsOn) {
  struct Case {
    int16_t song, on;
    bool plays;
  } cases[] = {{0, 1, false}, {1, 0, false}, {1, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "CutSong " << c.song << " MusicOn " << c.on);
    // Song 5 is stopped before each case, so finding it playing afterwards can only be the work of
    // Credits().
    Music->KillSong(5);
    CutSong = c.song;
    MusicOn = c.on;
    Credits();
    EXPECT_EQ(Music->CheckSong(5), c.plays);
  }
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace kel::test
