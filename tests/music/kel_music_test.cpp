// The music player on the virtual clock: its song table, cross-fades, part
// chaining, pausing, the battle and cut-scene slots, the M key, and its
// failures reaching the caller's guard.
#include "music/kel_music.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "base/errors.h"
#include "music_test_world.h"
#include "platform/files/guard.h"
#include "support/full_disk.h"
#include "tone_mp3.h"

namespace kel::testing_music {
namespace {

using audio::State;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class Player : public AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    Music = std::make_shared<KelMusic>();
  }
  KelMusic& M() { return *Music; }
  uint32_t H(int16_t slot) { return M().Songs(slot).Handle; }
  // Runs passes until `done` holds, at most `limit` of them; returns how many ran.
  template <class F>
  int PassesUntil(F done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      Passes(1);
      ++n;
    }
    return n;
  }
};

TEST_F(Player, ConstructorSetsTheSongTableAndWritesTheNote) {
  const struct {
    const char* name;
    int16_t parts;
  } want[6] = {{"Battle", 0}, {"TownA", 3}, {"TownB", 2}, {"Travel", 3}, {"Dungeon", 2}, {"", 0}};
  for (int16_t s = 0; s <= 5; ++s) {
    SCOPED_TRACE(s);
    const SongSlot& slot = M().Songs(s);
    EXPECT_EQ(slot.Handle, 0u);
    EXPECT_EQ(slot.Part, 1);
    EXPECT_EQ(slot.Position, 0);
    EXPECT_EQ(slot.Parts, want[s].parts);
    EXPECT_EQ(slot.NameWithoutBlanks(), want[s].name);
    EXPECT_EQ(std::string(slot.Name.begin(), slot.Name.end()).size(), 8u);
  }
  EXPECT_EQ(M().CurSong, -1);
  EXPECT_EQ(M().LastSong, -1);
  EXPECT_FALSE(M().Fading);
  EXPECT_EQ(ReadAll(dir_ / "music.txt"), "Music object initialized\r\n");

  // A new player replaces whatever the note held.
  {
    std::ofstream(dir_ / "music.txt", std::ios::binary)
        << "an older and much longer note\r\nwith two lines\r\n";
  }
  Music = std::make_shared<KelMusic>();
  EXPECT_EQ(ReadAll(dir_ / "music.txt"), "Music object initialized\r\n");
}

// A note that cannot be written is logged; the player is made all the same.
TEST_F(Player, AMusicNoteThatCannotBeWrittenIsLogged) {
  const std::string old = "an older note\r\n";
  { std::ofstream(dir_ / "music.txt", std::ios::binary) << old; }
  {
    kel::test::FullDisk disk(3);
    Music = std::make_shared<KelMusic>();
  }
  EXPECT_EQ(ReadAll(dir_ / "music.txt"), old);
  EXPECT_EQ(M().CurSong, -1);
  EXPECT_NE(ReadAll(dir_ / "errors.log").find("KelMusic,  57, Device I/O error"),
            std::string::npos);
}

TEST_F(Player, NothingHappensBeforeTheFirstSong) {
  Passes(20);
  for (int16_t s = 0; s <= 5; ++s) EXPECT_EQ(H(s), 0u);
  EXPECT_EQ(M().CurSong, -1);
}

TEST_F(Player, FirstSongFadesInFromSilenceIn251Passes) {
  M().ChangeSong(1);
  uint32_t h = H(1);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(M().CurSong, 1);
  EXPECT_EQ(M().LastSong, -1);
  EXPECT_TRUE(M().Fading);
  EXPECT_EQ(audio::ChannelIsActive(h), State::Playing);
  EXPECT_EQ(Volume(h), 0);
  backend.Advance(300);
  EXPECT_EQ(audio::ChannelTakePeak(h), 0.0f);  // loaded silent

  Passes(1);
  EXPECT_EQ(Volume(h), 1);
  Passes(249);
  EXPECT_EQ(Volume(h), 250);
  EXPECT_TRUE(M().Fading);
  Passes(1);
  EXPECT_EQ(Volume(h), 250);
  EXPECT_FALSE(M().Fading);
  EXPECT_EQ(H(1), h);
  audio::ChannelTakePeak(h);
  backend.Advance(500);
  EXPECT_GT(audio::ChannelTakePeak(h), 0.05f);
}

TEST_F(Player, ChangeSongToTheCurrentSlotDoesNothing) {
  M().ChangeSong(2);
  Passes(251);
  uint32_t h = H(2);
  int64_t calls = audio::CallCount();
  M().ChangeSong(2);
  EXPECT_EQ(audio::CallCount(), calls);  // not a single call of the layer
  EXPECT_EQ(H(2), h);
  EXPECT_FALSE(M().Fading);
  EXPECT_EQ(M().LastSong, -1);
  EXPECT_EQ(Volume(h), 250);
}

TEST_F(Player, CrossFadeSavesTheOldPlaceAndResumesThereLater) {
  M().ChangeSong(1);
  Passes(251);
  uint32_t town = H(1);

  M().ChangeSong(3);
  uint32_t travel = H(3);
  EXPECT_EQ(Volume(travel), 0);
  EXPECT_EQ(M().LastSong, 1);
  EXPECT_EQ(M().CurSong, 3);
  Passes(249);
  EXPECT_EQ(Volume(town), 1);
  EXPECT_EQ(Volume(travel), 249);
  int64_t placeAtStop = audio::ChannelGetPosition(town);
  Passes(1);
  EXPECT_EQ(audio::ChannelIsActive(town), State::Stopped);  // stopped, and so freed
  EXPECT_EQ(M().Songs(1).Position, placeAtStop);
  EXPECT_GT(M().Songs(1).Position, 0);
  EXPECT_EQ(Volume(travel), 250);
  EXPECT_FALSE(M().Fading);

  Passes(40);
  M().ChangeSong(1);
  uint32_t back = H(1);
  EXPECT_NE(back, town);
  EXPECT_EQ(audio::ChannelGetPosition(back), placeAtStop);  // the same place of the song
  EXPECT_EQ(M().Songs(1).Position, placeAtStop);            // handed back as it was kept
  EXPECT_EQ(Volume(back), 0);
  EXPECT_EQ(M().Songs(1).Part, 1);
  Passes(10);
  EXPECT_EQ(Volume(back), 10);
  EXPECT_EQ(Volume(travel), 240);
}

TEST_F(Player, ChangingBackToTheSongFadingOutFadesItInFromWhereItIs) {
  M().ChangeSong(1);
  Passes(251);
  uint32_t town = H(1);
  M().ChangeSong(4);
  uint32_t dungeon = H(4);
  Passes(100);
  ASSERT_EQ(Volume(town), 150);
  ASSERT_EQ(Volume(dungeon), 100);

  M().ChangeSong(1);
  EXPECT_EQ(H(1), town);  // still active: not reloaded
  EXPECT_EQ(M().LastSong, 4);
  EXPECT_EQ(Volume(town), 150);
  Passes(1);
  EXPECT_EQ(Volume(town), 151);
  EXPECT_EQ(Volume(dungeon), 99);
  int64_t dungeonPlace = 0;
  Passes(98);
  dungeonPlace = audio::ChannelGetPosition(dungeon);
  Passes(1);
  EXPECT_EQ(audio::ChannelIsActive(dungeon), State::Stopped);
  EXPECT_EQ(M().Songs(4).Position, dungeonPlace);
  EXPECT_FALSE(M().Fading);
  EXPECT_EQ(Volume(town), 250);
}

TEST_F(Player, ThirdPartOfTownAEndsAndTheFirstPlaysAtFullVolume) {
  M().Songs(1).Part = 3;
  M().ChangeSong(1);
  Passes(251);
  uint32_t third = H(1);
  int n = PassesUntil([&] { return H(1) != third; }, 2000);
  EXPECT_GT(n * 8 + 251 * 8, 7300);  // TownA3 lasts 7.38 s
  EXPECT_EQ(M().Songs(1).Part, 1);
  EXPECT_EQ(M().Songs(1).Position, 0);
  EXPECT_EQ(audio::ChannelIsActive(H(1)), State::Playing);
  EXPECT_LE(audio::ChannelGetPosition(H(1)), FramesOfMs(8) + 1);  // from its start, one pass ago
  EXPECT_EQ(Volume(H(1)), 250);
  EXPECT_EQ(audio::ChannelIsActive(third), State::Stopped);
}

TEST_F(Player, APartThatCannotBeLoadedIsPassedOver) {
  fs::remove(dir_ / "music" / "TownA2.it");
  M().ChangeSong(1);
  Passes(251);
  PassesUntil([&] { return M().Songs(1).Part != 1; }, 2000);
  EXPECT_EQ(M().Songs(1).Part, 2);
  EXPECT_EQ(H(1), 0u);
  EXPECT_FALSE(M().CheckSong(1));
  Passes(1);
  EXPECT_EQ(M().Songs(1).Part, 3);
  EXPECT_TRUE(M().CheckSong(1));
}

TEST_F(Player, SlotZeroAsAMapSongPlaysBattle1OverAndOver) {
  M().ChangeSong(0);
  Passes(251);
  std::vector<uint32_t> seen{H(0)};
  for (int round = 0; round < 2; ++round) {
    uint32_t before = H(0);
    PassesUntil([&] { return H(0) != before; }, 1500);
    seen.push_back(H(0));
    EXPECT_EQ(M().Songs(0).Part, 1);
    EXPECT_TRUE(M().CheckSong(0));
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
}

TEST_F(Player, PauseAndResumeTouchOnlyWhatIsPlayingOrPaused) {
  M().ChangeSong(1);
  Passes(251);
  M().LoadSong(0, "\\music\\Battle1.it", 0, false);
  M().LoadSong(3, "\\music\\Travel1.it", 0, false);
  audio::ChannelStop(H(3));
  M().LoadSong(4, "\\music\\Dungeon1.it", 0, false);
  audio::ChannelPause(H(4));  // paused by someone else before
  M().PauseMusic();
  const State paused[6] = {State::Paused,  State::Paused, State::Stopped,
                           State::Stopped, State::Paused, State::Stopped};
  for (int16_t s = 0; s <= 5; ++s) EXPECT_EQ(audio::ChannelIsActive(H(s)), paused[s]) << s;
  int64_t p0 = audio::ChannelGetPosition(H(0)), p1 = audio::ChannelGetPosition(H(1));
  int32_t v1 = Volume(H(1));
  backend.Advance(1500);
  EXPECT_EQ(audio::ChannelGetPosition(H(0)), p0);
  EXPECT_EQ(audio::ChannelGetPosition(H(1)), p1);

  M().ResumeMusic();
  const State resumed[6] = {State::Playing, State::Playing, State::Stopped,
                            State::Stopped, State::Playing, State::Stopped};
  for (int16_t s = 0; s <= 5; ++s) EXPECT_EQ(audio::ChannelIsActive(H(s)), resumed[s]) << s;
  EXPECT_EQ(Volume(H(1)), v1);
  backend.Advance(100);
  EXPECT_EQ(audio::ChannelGetPosition(H(1)), p1 + 4410);
}

TEST_F(Player, BattleAndCutSceneSongsComeAndGo) {
  EXPECT_FALSE(M().CheckSong(0));
  M().LoadSong(0, "\\MUSIC\\battle1.IT", 0, false);  // names match without regard to case
  EXPECT_TRUE(M().CheckSong(0));
  EXPECT_EQ(Volume(H(0)), 250);
  M().KillSong(0);
  EXPECT_FALSE(M().CheckSong(0));

  M().LoadSong(5, "\\music\\CutScene1.it", 0, false);
  EXPECT_TRUE(M().CheckSong(5));
  backend.Advance(9000);
  EXPECT_TRUE(M().CheckSong(5));
  backend.Advance(1000);  // 9.6 s: it has ended, so a cut-scene frame would load it again
  EXPECT_FALSE(M().CheckSong(5));
  M().KillSong(5);  // freeing a song that has freed itself is harmless
  M().KillSong(2);  // so is a slot that never had one
}

TEST_F(Player, ASongNumberOutsideTheTableFailsBeforeAnyChangeAndReachesTheCallersGuard) {
  M().ChangeSong(1);
  Passes(30);
  uint32_t h = H(1);
  for (int16_t bad : {int16_t{6}, int16_t{-2}, int16_t{500}}) {
    SCOPED_TRACE(bad);
    try {
      M().ChangeSong(bad);
      ADD_FAILURE() << "no failure";
    } catch (const KelError& e) {
      EXPECT_EQ(e.code(), ErrorCode::OutOfRange);
    }
    EXPECT_EQ(M().CurSong, 1);
    EXPECT_EQ(M().LastSong, -1);
    EXPECT_EQ(H(1), h);
    EXPECT_TRUE(M().Fading);
  }
  InitErrorLog();
  Guard g("MapLoad");
  g.Step([&] { M().ChangeSong(7); });
  EXPECT_EQ(ReadAll(dir_ / "errors.log"),
            "Initialized error log.\r\nMapLoad,  9, Subscript out of range\r\n");
  Passes(5);
  EXPECT_EQ(Volume(h), 35);  // the current song plays on
}

TEST_F(Player, TheMKeySwitchesOffAndOnAgainWithANewPlayer) {
  MapSongs(21) = 2;
  MusicOn = 1;
  M().ChangeSong(MapSongs(21));
  Passes(251);
  uint32_t before = H(2);
  MusicKey(21);
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(Music, nullptr);
  EXPECT_EQ(audio::ChannelIsActive(before), State::Stopped);  // all songs freed

  fs::remove(dir_ / "music.txt");
  MusicKey(21);
  EXPECT_EQ(MusicOn, 1);
  ASSERT_NE(Music, nullptr);
  EXPECT_EQ(ReadAll(dir_ / "music.txt"), "Music object initialized\r\n");
  EXPECT_EQ(M().CurSong, 2);
  EXPECT_NE(H(2), before);
  EXPECT_EQ(audio::ChannelGetPosition(H(2)), 0);  // a new player starts the song afresh
  EXPECT_EQ(Volume(H(2)), 0);
  Passes(251);
  EXPECT_EQ(Volume(H(2)), 250);
}

TEST_F(Player, ChannelSetPositionWidensTheValueAndReportsTheResult) {
  M().LoadSong(2, "\\music\\TownB1.it", 0, false);
  EXPECT_EQ(ChannelSetPosition(H(2), 44100), 1);
  EXPECT_EQ(audio::ChannelGetPosition(H(2)), 44100);
  EXPECT_EQ(ChannelSetPosition(H(2), -1), 0);  // 4294967295 frames: past the end
  EXPECT_EQ(audio::ChannelGetPosition(H(2)), 44100);
  EXPECT_EQ(ChannelSetPosition(0, 10), 0);
}

class StartAndEnd : public AudioWorld {};

TEST_F(StartAndEnd, MusicInitPlaysTheThemeLoopedAndCreatesThePlayer) {
  InitErrorLog();
  MusicInit();
  ASSERT_NE(ThemeStream, 0u);
  ASSERT_NE(Music, nullptr);
  EXPECT_EQ(audio::ChannelIsActive(ThemeStream), State::Playing);
  backend.Advance(12000);  // longer than the theme
  EXPECT_EQ(audio::ChannelIsActive(ThemeStream), State::Playing);
  EXPECT_GT(audio::ChannelTakePeak(ThemeStream), 0.05f);
  ThemeFree();
  EXPECT_EQ(audio::ChannelIsActive(ThemeStream), State::Stopped);
  Music->ChangeSong(1);
  uint32_t h = Music->Songs(1).Handle;
  MusicDone();
  EXPECT_EQ(Music, nullptr);
  EXPECT_EQ(audio::ChannelIsActive(h), State::Stopped);
  EXPECT_EQ(ReadAll(dir_ / "errors.log"), "Initialized error log.\r\n");
}

// A theme at another rate than the output's plays at the title; one that
// is there but does not decode leaves it silent, with one log line that
// names the file.
TEST_F(StartAndEnd, AThemeAtAnyRatePlaysAndOneThatDoesNotDecodeIsNamed) {
  const fs::path theme = dir_ / "music" / "theme.mp3";
  struct Case {
    const char* what;
    std::function<void()> write;
    std::string log;
  } cases[] = {
      {"22050 Hz mono",
       [&] {
         MakeToneMp3(theme, {22050, 1, false});
       },
       ""},
      {"48000 Hz stereo with a tag",
       [&] {
         MakeToneMp3(theme, {48000, 2, true});
       },
       ""},
      {"no MP3", [&] { std::ofstream(theme, std::ios::binary) << "no sound in here\r\n"; },
       "MusicInit,  1001, Malformed data record: " + theme.string() + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    InitErrorLog();
    MusicInit();
    EXPECT_NE(Music, nullptr);
    EXPECT_EQ(ThemeStream != 0, c.log.empty());
    audio::ChannelTakePeak(ThemeStream);
    backend.Advance(200);
    EXPECT_EQ(audio::ChannelTakePeak(ThemeStream) > 0.1f, c.log.empty());
    ThemeFree();
    MusicDone();
    EXPECT_EQ(ReadAll(dir_ / "errors.log"), "Initialized error log.\r\n" + c.log);
  }
}

TEST_F(StartAndEnd, AMissingThemeLeavesTheTitleSilentAndLogsNothing) {
  fs::remove(dir_ / "music" / "theme.mp3");
  InitErrorLog();
  MusicInit();
  EXPECT_EQ(ThemeStream, 0u);
  EXPECT_NE(Music, nullptr);
  backend.Advance(200);
  EXPECT_EQ(backend.TakeAudioPeak(), 0.0f);
  ThemeFree();
  EXPECT_EQ(ReadAll(dir_ / "errors.log"), "Initialized error log.\r\n");
}

}  // namespace
}  // namespace kel::testing_music

namespace kel::testing_music {
namespace {

// A third map song chosen while a fade runs: the song fading out is stopped
// with its place saved (not left playing, unserved), and the new song fades
// in all the way to full volume even though the one it replaces started low.
TEST_F(Player, AChangeInTheMiddleOfAFadeLeavesNoSongBehind) {
  M().ChangeSong(1);
  Passes(251);
  uint32_t town = H(1);
  M().ChangeSong(3);
  uint32_t travel = H(3);
  Passes(100);
  ASSERT_EQ(Volume(town), 150);
  int64_t townPlace = audio::ChannelGetPosition(town);

  M().ChangeSong(4);
  uint32_t dungeon = H(4);
  EXPECT_EQ(audio::ChannelIsActive(town), State::Stopped);
  EXPECT_EQ(M().Songs(1).Position, townPlace);
  EXPECT_EQ(M().LastSong, 3);
  EXPECT_EQ(M().CurSong, 4);

  Passes(100);
  EXPECT_EQ(audio::ChannelIsActive(travel), State::Stopped);  // faded out from 100
  EXPECT_GT(M().Songs(3).Position, 0);
  EXPECT_TRUE(M().Fading);
  EXPECT_EQ(Volume(dungeon), 100);
  Passes(150);
  EXPECT_EQ(Volume(dungeon), 250);
  Passes(1);
  EXPECT_FALSE(M().Fading);
  EXPECT_EQ(H(3), travel);  // the stopped song was not reloaded meanwhile
  EXPECT_EQ(H(1), town);
}

// The song fading out reaches the end of its part: its next part goes on
// at the volume the fade had reached and the fade carries on from there, so
// the song neither comes back loud nor drops out at once.
TEST_F(Player, ASongWhosePartEndsWhileFadingOutGoesOnAtTheFadesVolume) {
  M().ChangeSong(1);
  Passes(251);
  uint32_t town = H(1);
  // Let the part come close to its end (7.68 s), then change the map.
  backend.Advance(7680 - 251 * 8 - 400);
  M().ChangeSong(2);
  int n = PassesUntil([&] { return H(1) != town; }, 200);
  ASSERT_NE(H(1), town);
  EXPECT_GT(n, 30);
  EXPECT_EQ(M().Songs(1).Part, 2);
  EXPECT_EQ(M().Songs(1).Position, 0);
  EXPECT_LE(audio::ChannelGetPosition(H(1)), FramesOfMs(8) + 1);  // from its start, one pass ago
  EXPECT_EQ(Volume(H(1)), 250 - n);
  EXPECT_EQ(Volume(H(2)), n);
  uint32_t second = H(1);

  // Heard at that volume: against the same stretch of the part at full
  // volume on a channel of its own.
  audio::ChannelTakePeak(second);
  Passes(20);
  float fading = audio::ChannelTakePeak(second);
  EXPECT_EQ(Volume(second), 250 - n - 20);
  audio::Handle full = audio::MusicLoad((dir_ / "music" / "TownA2.it").string(), audio::kAutoFree);
  ASSERT_TRUE(audio::ChannelSetPosition(full, FramesOfMs(8)));
  ASSERT_TRUE(audio::MusicPlay(full));
  backend.Advance(20 * 8);
  float loud = audio::ChannelTakePeak(full);
  audio::MusicFree(full);
  ASSERT_GT(loud, 0.02f);
  EXPECT_GT(fading, loud * (250 - n - 20) / 250 * 0.9f);
  EXPECT_LT(fading, loud * (250 - n) / 250 * 1.1f);

  PassesUntil([&] { return !M().Fading; }, 300);
  EXPECT_EQ(Volume(H(2)), 250);
  EXPECT_EQ(H(1), second);
  EXPECT_EQ(audio::ChannelIsActive(second), State::Stopped);
  EXPECT_GT(M().Songs(1).Position, 0);  // its place in part 2 is kept
  EXPECT_EQ(M().Songs(1).Part, 2);
}

// A song that is silent when it starts fading out (chosen and replaced
// before a single pass) is stopped on the next pass with its place saved:
// its volume goes to 0, never to -1, which the layer reads as "unchanged".
TEST_F(Player, ASilentSongFadingOutIsStoppedAtOnce) {
  M().ChangeSong(1);
  uint32_t town = H(1);
  backend.Advance(100);
  M().ChangeSong(3);
  ASSERT_EQ(M().LastSong, 1);
  ASSERT_EQ(Volume(town), 0);
  Passes(1);
  EXPECT_EQ(audio::ChannelIsActive(town), State::Stopped);
  EXPECT_EQ(M().Songs(1).Position, FramesOfMs(100));
  EXPECT_EQ(Volume(H(3)), 1);
  EXPECT_TRUE(M().Fading);
  Passes(249);
  EXPECT_EQ(Volume(H(3)), 250);
  EXPECT_TRUE(M().Fading);
  Passes(1);
  EXPECT_FALSE(M().Fading);
  EXPECT_EQ(H(1), town);  // not reloaded meanwhile
}

}  // namespace
}  // namespace kel::testing_music
