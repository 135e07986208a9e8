// The generated demo world's music: every module the player can ask for
// loads, each song sounds and sounds unlike the others, the title theme
// decodes, and the map-song table has its 500 fields.
//
// With KEL_LISTEN_DIR set, each song's rendering is also written there as
// a WAV file to listen to.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

#include "music_test_world.h"
#include "platform/audio/decoder.h"
#include "platform/files/textfields.h"

namespace kel::testing_music {
namespace {

// Songs are read whole into memory, decoded to interleaved stereo floats at 44100 Hz and judged by
// numbers: RMS for loudness, peak for clipping, and one pitch per tenth of a second for the tune.
// Only the first test brings up a backend and the audio layer; the others call the decoders or the
// text reader directly. The array here drives both module tests, so a song left out of it is
// neither loaded nor compared.
const char* const kSongs[] = {"TownA1",  "TownA2",  "TownA3",   "TownB1",   "TownB2",  "Travel1",
                              "Travel2", "Travel3", "Dungeon1", "Dungeon2", "Battle1", "CutScene1"};

// A file that cannot be opened gives an empty vector, not an error.
template <class T>
std::vector<T> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<T>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One Read call fills the buffer, which is then cut to the frames delivered, so the result's
// length shows where the song ended. A song longer than maxFrames is cut off there.
std::vector<float> RenderAll(audio::Decoder& d, int maxFrames) {
  std::vector<float> out(2 * static_cast<size_t>(maxFrames));
  int got = d.Read(out.data(), maxFrames);
  out.resize(2 * static_cast<size_t>(got));
  return out;
}

// The strongest note (MIDI 36..95) in each tenth of a second, by Goertzel
// filters on the mono mix; -1 where it is quiet.
std::vector<int> NoteTrack(const std::vector<float>& s) {
  const int rate = 44100, win = 2048, hop = 4410;
  std::vector<int> track;
  size_t frames = s.size() / 2;
  // Each window covers 2048 of every 4410 frames, about 46 ms in 100; a tail shorter than a window
  // is dropped.
  for (size_t at = 0; at + win <= frames; at += hop) {
    double energy = 0;
    for (int i = 0; i < win; ++i) {
      double m = 0.5 * (s[2 * (at + i)] + s[2 * (at + i) + 1]);
      energy += m * m;
    }
    // A mean square of 1e-5 is an RMS of about 0.003.
    if (energy / win < 1e-5) {
      track.push_back(-1);
      continue;
    }
    int best = -1;
    double bestPower = 0;
    // A window this short resolves about 21.5 Hz, wider than a semitone at the low end (65.4 to
    // 69.3 Hz), so the track serves as a fingerprint for comparing songs, not as an exact
    // transcription.
    for (int note = 36; note < 96; ++note) {
      double f = 440.0 * std::pow(2.0, (note - 69) / 12.0);
      double c = 2 * std::cos(2 * M_PI * f / rate), s1 = 0, s2 = 0;
      for (int i = 0; i < win; ++i) {
        double m = 0.5 * (s[2 * (at + i)] + s[2 * (at + i) + 1]);
        double s0 = m + c * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      // The last two filter states alone give the squared magnitude at f.
      double power = s1 * s1 + s2 * s2 - c * s1 * s2;
      if (power > bestPower) bestPower = power, best = note;
    }
    track.push_back(best);
  }
  return track;
}

TEST(DemoMusic, EveryModuleLoadsInTheLayerAndTheDecoder) {
  platform::HeadlessBackend backend;
  platform::SetBackend(&backend);
  ASSERT_TRUE(audio::Init(44100));
  for (const char* name : kSongs) {
    SCOPED_TRACE(name);
    std::string path = DemoSong(std::string(name) + ".it");
    audio::Handle h = audio::MusicLoad(path, audio::kAutoFree);
    EXPECT_NE(h, 0u);
    EXPECT_TRUE(audio::MusicFree(h));
    auto d = audio::MakeModuleDecoder(ReadBytes<char>(path), 44100, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_GT(d->LengthFrames(), 44100 * 4);
    EXPECT_LT(d->LengthFrames(), 44100 * 30);
  }
  // The layer is shut down while the local backend is still set and alive.
  audio::Free();
  platform::SetBackend(nullptr);
}

TEST(DemoMusic, SongsAreAudibleAndATuneOfTheirOwn) {
  const char* listen = std::getenv("KEL_LISTEN_DIR");
  std::map<std::string, std::vector<int>> tracks;
  for (const char* name : kSongs) {
    SCOPED_TRACE(name);
    auto d =
        audio::MakeModuleDecoder(ReadBytes<char>(DemoSong(std::string(name) + ".it")), 44100, -1);
    ASSERT_NE(d, nullptr);
    std::vector<float> s = RenderAll(*d, 44100 * 30);
    EXPECT_NEAR(static_cast<double>(s.size() / 2), static_cast<double>(d->LengthFrames()), 441);
    double sum = 0;
    float peak = 0;
    for (float v : s) sum += double(v) * v, peak = std::max(peak, std::fabs(v));
    double rms = std::sqrt(sum / static_cast<double>(s.size()));
    EXPECT_GT(rms, 0.03);
    EXPECT_LT(peak, 0.99f);  // no clipping
    if (listen) WriteWav(std::string(listen) + "/" + name + ".wav", s);
    std::vector<int> t = NoteTrack(s);
    // A shorter track would be padded with 0, which NoteTrack never returns.
    t.resize(50);  // the first five seconds
    tracks[name] = t;
  }
  for (auto a = tracks.begin(); a != tracks.end(); ++a) {
    // Starting after a compares each pair once and no song with itself.
    for (auto b = std::next(a); b != tracks.end(); ++b) {
      int differ = 0;
      for (size_t i = 0; i < a->second.size(); ++i) differ += a->second[i] != b->second[i];
      // Up to 15 of the 50 slots may agree, counting those where both are quiet.
      EXPECT_GE(differ, 35) << a->first << " and " << b->first << " sound alike";
    }
  }
}

TEST(DemoMusic, TheThemeDecodesAndIsAudible) {
  auto d = audio::MakeMp3Decoder(ReadBytes<unsigned char>(DemoSong("theme.mp3")), 44100);
  ASSERT_NE(d, nullptr);
  std::vector<float> s = RenderAll(*d, 44100 * 60);
  EXPECT_NEAR(static_cast<double>(s.size() / 2) / 44100.0, 9.6, 0.1);
  EXPECT_EQ(static_cast<int64_t>(s.size() / 2), d->LengthFrames());
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.03);
  if (const char* listen = std::getenv("KEL_LISTEN_DIR"))
    WriteWav(std::string(listen) + "/theme.wav", s);
}

TEST(DemoMusic, TheMapSongTableGivesTheStartMapAndItsNeighboursOtherSongs) {
  TextReader r = TextReader::OpenReal(DemoSong("score.dat"));
  std::vector<int16_t> songs;
  while (!r.AtEnd()) songs.push_back(r.ReadI16());
  ASSERT_EQ(songs.size(), 500u);
  for (int16_t s : songs) {
    EXPECT_GE(s, 1);
    EXPECT_LE(s, 4);
  }
  // The neighbours of map 21 are one away sideways and 20 away up or down.
  for (int n : {20, 22, 1, 41}) EXPECT_NE(songs[static_cast<size_t>(n)], songs[21]) << n;
}

}  // namespace
}  // namespace kel::testing_music
