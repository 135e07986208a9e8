// The audio layer's channel semantics on the headless backend, where the
// mixer is pulled by the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "music_test_world.h"
#include "platform/audio/decoder.h"

namespace kel::testing_music {
namespace {

using audio::State;

class AudioLayer : public AudioWorld {
 protected:
  audio::Handle LoadPlaying(const char* file, uint32_t flags = audio::kAutoFree) {
    audio::Handle h = audio::MusicLoad(DemoSong(file), flags);
    EXPECT_NE(h, 0u);
    EXPECT_TRUE(audio::MusicPlay(h));
    return h;
  }
};

TEST_F(AudioLayer, ChannelStatesThroughTheirLife) {
  audio::Handle h = audio::MusicLoad(DemoSong("TownA1.it"), audio::kAutoFree);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(audio::ChannelIsActive(h), State::Stopped);  // loaded, not started
  EXPECT_TRUE(audio::MusicPlay(h));
  EXPECT_EQ(audio::ChannelIsActive(h), State::Playing);
  EXPECT_TRUE(audio::ChannelPause(h));
  EXPECT_EQ(audio::ChannelIsActive(h), State::Paused);
  EXPECT_FALSE(audio::ChannelPause(h));  // only a playing channel pauses
  EXPECT_TRUE(audio::ChannelResume(h));
  EXPECT_FALSE(audio::ChannelResume(h));  // only a paused one resumes
  EXPECT_EQ(audio::ChannelIsActive(h), State::Playing);

  // With the output stopped a playing channel stalls and does not move on.
  backend.Advance(100);
  int64_t before = audio::ChannelGetPosition(h);
  EXPECT_TRUE(audio::Stop());
  EXPECT_EQ(audio::ChannelIsActive(h), State::Stalled);
  backend.Advance(500);
  EXPECT_EQ(audio::ChannelGetPosition(h), before);
  EXPECT_TRUE(audio::Start());
  EXPECT_EQ(audio::ChannelIsActive(h), State::Playing);

  // Stopping a self-freeing module frees it.
  EXPECT_TRUE(audio::ChannelStop(h));
  EXPECT_EQ(audio::ChannelIsActive(h), State::Stopped);
  EXPECT_EQ(audio::ChannelGetPosition(h), -1);
  EXPECT_FALSE(audio::MusicFree(h));
}

TEST_F(AudioLayer, PositionFollowsVirtualTimeAndPauseKeepsPositionAndVolume) {
  audio::Handle h = LoadPlaying("TownA1.it");
  backend.Advance(1000);
  EXPECT_EQ(audio::ChannelGetPosition(h), 44100);
  ASSERT_TRUE(
      audio::ChannelSetAttributes(h, audio::kFrequencyUnchanged, 100, audio::kPanUnchanged));
  audio::ChannelTakePeak(h);
  ASSERT_TRUE(audio::ChannelPause(h));
  backend.Advance(2000);
  EXPECT_EQ(audio::ChannelGetPosition(h), 44100);
  EXPECT_EQ(audio::ChannelTakePeak(h), 0.0f);  // nothing was heard while paused
  ASSERT_TRUE(audio::ChannelResume(h));
  backend.Advance(500);
  EXPECT_EQ(audio::ChannelGetPosition(h), 44100 + 22050);
  EXPECT_EQ(Volume(h), 100);
  EXPECT_GT(audio::ChannelTakePeak(h), 0.01f);
}

TEST_F(AudioLayer, AttributeValuesAndTheUnchangedMarkers) {
  audio::Handle h = LoadPlaying("TownB1.it");
  ASSERT_TRUE(audio::ChannelSetAttributes(h, -1, 200, 30));
  struct Case {
    int32_t freq, vol, pan;
    bool ok;
    int32_t wantVol, wantPan;
  } cases[] = {
      {-1, -1, -101, true, 200, 30},    // everything unchanged
      {-1, 120, -101, true, 120, 30},   // volume only
      {-1, -1, -40, true, 120, -40},    // pan only
      {0, 250, 100, true, 250, 100},    // 0 = the default rate; the limits
      {44100, 0, -100, true, 0, -100},  // the rate it has
      {22050, 50, 0, false, 0, -100},   // the layer changes no rates
      {-1, 251, 0, false, 0, -100},     // above the maximum volume value
      {-1, -2, 0, false, 0, -100},     {-1, 10, 101, false, 0, -100},
      {-1, 10, -102, false, 0, -100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.freq << "," << c.vol << "," << c.pan);
    EXPECT_EQ(audio::ChannelSetAttributes(h, c.freq, c.vol, c.pan), c.ok);
    int32_t f = 0, v = 0, p = 0;
    ASSERT_TRUE(audio::ChannelGetAttributes(h, &f, &v, &p));
    EXPECT_EQ(f, 44100);
    EXPECT_EQ(v, c.wantVol);
    EXPECT_EQ(p, c.wantPan);
  }
}

TEST_F(AudioLayer, VolumeScalesWhatIsHeard) {
  // The same stretch of the song at three volumes, replayed through a
  // position round trip: silent at 0, half as loud at 125 as at 250.
  audio::Handle h = LoadPlaying("Travel1.it");
  backend.Advance(500);
  int64_t from = audio::ChannelGetPosition(h);
  float peaks[3];
  const int32_t vols[3] = {250, 125, 0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(audio::ChannelSetPosition(h, static_cast<uint64_t>(from)));
    ASSERT_TRUE(audio::ChannelSetAttributes(h, -1, vols[i], -101));
    backend.Advance(20);  // the volume glides over the first few milliseconds
    audio::ChannelTakePeak(h);
    ASSERT_TRUE(audio::ChannelSetPosition(h, static_cast<uint64_t>(from)));
    backend.Advance(2000);
    peaks[i] = audio::ChannelTakePeak(h);
  }
  EXPECT_GT(peaks[0], 0.02f);
  EXPECT_NEAR(peaks[1] / peaks[0], 0.5f, 0.02f);
  EXPECT_EQ(peaks[2], 0.0f);
}

TEST_F(AudioLayer, PositionRoundTripLandsOnTheSameFrame) {
  audio::Handle a = LoadPlaying("TownA2.it");
  backend.Advance(2345);
  int64_t pos = audio::ChannelGetPosition(a);
  ASSERT_GT(pos, 0);
  audio::Handle b = audio::MusicLoad(DemoSong("TownA2.it"), audio::kAutoFree);
  ASSERT_TRUE(audio::ChannelSetPosition(b, static_cast<uint64_t>(pos)));
  EXPECT_EQ(audio::ChannelGetPosition(b), pos);
  ASSERT_TRUE(audio::MusicPlay(b));
  backend.Advance(1000);
  EXPECT_EQ(audio::ChannelGetPosition(b), pos + 44100);
  EXPECT_EQ(audio::ChannelGetPosition(a), pos + 44100);
  // Past the end: refused, nothing changed.
  EXPECT_FALSE(audio::ChannelSetPosition(b, 44100ull * 3600));
  EXPECT_EQ(audio::ChannelGetPosition(b), pos + 44100);
}

// The decoder after a seek plays what it would have played had it got there
// by playing: the same loudness, window by window, notes already sounding
// at the target included (without the library's sample sync they are
// silent after a seek and the loudness is far off).
TEST(ModuleSeek, SoundsLikePlayingThere) {
  std::vector<char> bytes;
  {
    FILE* f = std::fopen(DemoSong("TownB1.it").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
  }
  for (int64_t at :
       {int64_t{44100 * 1 + 1234}, int64_t{44100 * 3 + 20000}, int64_t{44100 * 5 + 777}}) {
    SCOPED_TRACE(at);
    auto played = audio::MakeModuleDecoder(bytes, 44100, 0);
    auto sought = audio::MakeModuleDecoder(bytes, 44100, 0);
    ASSERT_TRUE(played && sought);
    std::vector<float> skip(2 * static_cast<size_t>(at));
    ASSERT_EQ(played->Read(skip.data(), static_cast<int>(at)), at);
    ASSERT_TRUE(sought->Seek(at));
    const int window = 441, windows = 10;  // the next tenth of a second
    std::vector<float> x(2 * window * windows), y(2 * window * windows);
    ASSERT_EQ(played->Read(x.data(), window * windows), window * windows);
    ASSERT_EQ(sought->Read(y.data(), window * windows), window * windows);
    double off = 0, total = 0;
    for (int w = 0; w < windows; ++w) {
      double ex = 0, ey = 0;
      for (int i = 2 * w * window; i < 2 * (w + 1) * window; ++i)
        ex += double(x[i]) * x[i], ey += double(y[i]) * y[i];
      off += std::fabs(std::sqrt(ex / window) - std::sqrt(ey / window));
      total += std::sqrt(ex / window);
    }
    ASSERT_GT(total, 0.1);
    EXPECT_LT(off / total, 0.15);
  }
}

TEST_F(AudioLayer, SongEndFreesASelfFreeingModuleAndStopsAnOtherOne) {
  audio::Handle freeing = LoadPlaying("Battle1.it", audio::kAutoFree);
  audio::Handle keeping = LoadPlaying("Battle1.it", 0);
  backend.Advance(5000);
  EXPECT_EQ(audio::ChannelIsActive(freeing), State::Playing);
  backend.Advance(1000);  // the song is 5.64 s long
  EXPECT_EQ(audio::ChannelIsActive(freeing), State::Stopped);
  EXPECT_EQ(audio::ChannelGetPosition(freeing), -1);
  EXPECT_FALSE(audio::MusicFree(freeing));

  EXPECT_EQ(audio::ChannelIsActive(keeping), State::Stopped);
  int64_t end = audio::ChannelGetPosition(keeping);
  EXPECT_NEAR(static_cast<double>(end), 5.64 * 44100, 44100 * 0.01);
  EXPECT_TRUE(audio::MusicPlay(keeping));  // from the start again
  backend.Advance(100);
  EXPECT_EQ(audio::ChannelGetPosition(keeping), 4410);
  EXPECT_TRUE(audio::MusicFree(keeping));
}

TEST_F(AudioLayer, StaleAndUnknownHandlesAreHarmless) {
  audio::Handle old = LoadPlaying("TownA1.it");
  ASSERT_TRUE(audio::MusicFree(old));
  audio::Handle now = LoadPlaying("TownA1.it");
  EXPECT_NE(now, old);  // never reused
  ASSERT_TRUE(audio::ChannelSetAttributes(now, -1, 77, -101));
  for (audio::Handle h : {old, audio::Handle{0}, audio::Handle{987654}}) {
    SCOPED_TRACE(h);
    int32_t f = 1, v = 2, p = 3;
    EXPECT_EQ(audio::ChannelIsActive(h), State::Stopped);
    EXPECT_FALSE(audio::MusicPlay(h));
    EXPECT_FALSE(audio::ChannelPause(h));
    EXPECT_FALSE(audio::ChannelResume(h));
    EXPECT_FALSE(audio::ChannelStop(h));
    EXPECT_FALSE(audio::ChannelGetAttributes(h, &f, &v, &p));
    EXPECT_EQ(v, 2);  // left as it was
    EXPECT_FALSE(audio::ChannelSetAttributes(h, -1, 0, -101));
    EXPECT_EQ(audio::ChannelGetPosition(h), -1);
    EXPECT_FALSE(audio::ChannelSetPosition(h, 0));
    EXPECT_FALSE(audio::MusicFree(h));
    EXPECT_FALSE(audio::StreamFree(h));
    EXPECT_EQ(audio::ChannelTakePeak(h), 0.0f);
  }
  EXPECT_EQ(audio::ChannelIsActive(now), State::Playing);
  EXPECT_EQ(Volume(now), 77);
  // A handle of one kind is no handle of the other.
  EXPECT_FALSE(audio::StreamFree(now));
  EXPECT_FALSE(audio::StreamPlay(now, false, 0));
}

TEST_F(AudioLayer, FilesThatAreNoSongGiveHandleZero) {
  EXPECT_EQ(audio::MusicLoad((dir_ / "music" / "nothing.it").string(), 0), 0u);
  EXPECT_EQ(audio::MusicLoad((dir_ / "music" / "score.dat").string(), 0), 0u);
  EXPECT_EQ(audio::StreamCreateFile((dir_ / "music" / "nothing.mp3").string(), 0), 0u);
  EXPECT_EQ(audio::StreamCreateFile((dir_ / "music" / "score.dat").string(), 0), 0u);
}

TEST_F(AudioLayer, StreamLoopsWhenAskedAndEndsOtherwise) {
  audio::Handle looped = audio::StreamCreateFile((dir_ / "music" / "theme.mp3").string(), 0);
  audio::Handle once = audio::StreamCreateFile((dir_ / "music" / "theme.mp3").string(), 0);
  ASSERT_NE(looped, 0u);
  ASSERT_NE(once, 0u);
  ASSERT_TRUE(audio::StreamPlay(looped, false, audio::kLoop));
  ASSERT_TRUE(audio::StreamPlay(once, false, 0));
  backend.Advance(1000);
  EXPECT_GT(audio::ChannelTakePeak(looped), 0.05f);
  backend.Advance(10000);  // the theme is 9.6 s long
  EXPECT_EQ(audio::ChannelIsActive(looped), State::Playing);
  int64_t pos = audio::ChannelGetPosition(looped);
  EXPECT_GT(pos, 0);
  EXPECT_LT(pos, 44100 * 2);  // came round again
  EXPECT_EQ(audio::ChannelIsActive(once), State::Stopped);
  EXPECT_TRUE(audio::StreamPlay(once, true, 0));  // a stream stays until freed
  EXPECT_EQ(audio::ChannelIsActive(once), State::Playing);
  EXPECT_TRUE(audio::StreamFree(once));
  EXPECT_TRUE(audio::StreamFree(looped));
  EXPECT_EQ(audio::ChannelIsActive(looped), State::Stopped);
}

TEST(AudioLayerNotSetUp, EveryCallFailsQuietly) {
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);
  EXPECT_FALSE(audio::IsInitialized());
  EXPECT_EQ(audio::MusicLoad(DemoSong("TownA1.it"), 0), 0u);
  EXPECT_EQ(audio::ChannelIsActive(1), State::Stopped);
  EXPECT_FALSE(audio::Stop());
  backend.FailAudioStart(true);
  EXPECT_FALSE(audio::Init(44100));
  EXPECT_FALSE(audio::IsInitialized());
  platform::SetBackend(nullptr);
}

}  // namespace
}  // namespace kel::testing_music
