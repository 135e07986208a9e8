// Listening to a walk across a map edge: the demo world's map 21 (TownA)
// and then its east neighbour 22 (Travel) are loaded as the game loads
// them, the music service runs once per 16 ms pass on the virtual clock,
// and everything the mixer renders is kept and written as a WAV file. The
// two songs are panned apart (the old one hard left, the new one hard
// right; the player keeps a channel's pan), so `sox` can measure each on
// its own channel of the file: the old song falls away while the new one
// rises. The layer's per-channel peaks are the ground truth that sox's
// readings of the file must match.
//
// With KEL_LISTEN_DIR set the WAV file is written there to listen to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/startup.h"
#include "music_test_world.h"
#include "state/world_state.h"
#include "world/map_files.h"

namespace kel::testing_music {
namespace {

struct SoxStat {
  double rms = -1, max = 0, min = 0;
  double peak() const { return std::max(max, -min); }
};

// sox's "stat" of one channel (1 left, 2 right) of a stretch of the file.
SoxStat Sox(const std::string& wav, int channel, double from, double length) {
  std::string cmd = "sox \"" + wav + "\" -n remix " + std::to_string(channel) + " trim " +
                    std::to_string(from) + " " + std::to_string(length) + " stat 2>&1";
  SoxStat st;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return st;
  std::array<char, 256> line{};
  while (std::fgets(line.data(), static_cast<int>(line.size()), p)) {
    std::string l(line.data());
    auto value = [&](const char* key, double& into) {
      if (l.rfind(key, 0) == 0) into = std::atof(l.c_str() + l.find(':') + 1);
    };
    value("RMS     amplitude:", st.rms);
    value("Maximum amplitude:", st.max);
    value("Minimum amplitude:", st.min);
  }
  pclose(p);
  return st;
}

bool HaveSox() { return std::system("sox --version >/dev/null 2>&1") == 0; }

class Listen : public AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    ASSERT_TRUE(fs::exists(fs::path(KEL_PROGRAM_DIR) / "data" / "map.idx"))
        << "demo world not generated";
    fs::copy(fs::path(KEL_PROGRAM_DIR) / "data", dir_ / "data", fs::copy_options::recursive);
    ReadMapTable("GameInit", "\\music\\score.dat", MapSongs);
    MusicOn = 1;
    Music = std::make_shared<KelMusic>();
    backend.OnAudio(
        [this](const float* s, int frames) { heard_.insert(heard_.end(), s, s + 2 * frames); });
  }
  void TearDown() override {
    backend.OnAudio(nullptr);
    AudioWorld::TearDown();
  }
  static void Pan(uint32_t h, int32_t pan) { audio::ChannelSetAttributes(h, -1, -1, pan); }

  std::vector<float> heard_;
};

TEST_F(Listen, CrossingFromTownToTravelFadesTheOldSongOutAndTheNewOneIn) {
  ASSERT_TRUE(HaveSox()) << "sox is not installed (deps/debian-packages.txt)";
  ASSERT_EQ(MapSongs(21), 1);
  ASSERT_EQ(MapSongs(22), 3);
  constexpr int kPassMs = 16;
  constexpr int kPassesPerWindow = 32;
  constexpr double kWindow = kPassMs * kPassesPerWindow / 1000.0;  // 0.512 s
  constexpr int kWindows = 24;                                     // 12.3 s
  constexpr int kCrossWindow = 12;  // the party steps over the edge at 6.144 s
  std::array<float, kWindows> oldPeak{}, newPeak{};
  std::array<int32_t, kWindows> oldVol{}, newVol{};  // at each window's middle

  MapNo = 21;
  MapLoad(MapNo);
  ASSERT_EQ(Music->CurSong, 1);
  uint32_t oldH = Music->Songs(1).Handle;
  Pan(oldH, -100);
  int oldParts = 1;
  for (int pass = 0; pass < kWindows * kPassesPerWindow; ++pass) {
    const int w = pass / kPassesPerWindow;
    if (pass == kCrossWindow * kPassesPerWindow) {
      MapNo = 22;
      MapLoad(MapNo);
      ASSERT_EQ(Music->CurSong, 3);
      ASSERT_EQ(Music->LastSong, 1);
      Pan(Music->Songs(3).Handle, 100);
    }
    Music->CheckState();
    if (Music->Songs(1).Handle != oldH) {  // the next part of the old song
      oldH = Music->Songs(1).Handle;
      Pan(oldH, -100);
      ++oldParts;
    }
    if (pass % kPassesPerWindow == kPassesPerWindow / 2) {
      oldVol[w] = std::max(Volume(oldH), 0);
      newVol[w] = std::max(Volume(Music->Songs(3).Handle), 0);
    }
    backend.Advance(kPassMs);
    oldPeak[w] = std::max(oldPeak[w], audio::ChannelTakePeak(oldH));
    newPeak[w] = std::max(newPeak[w], audio::ChannelTakePeak(Music->Songs(3).Handle));
  }
  EXPECT_EQ(oldParts, 2);  // TownA1 ended (7.68 s) during the fade and TownA2 went on
  EXPECT_FALSE(Music->Fading);
  EXPECT_EQ(Music->LastSong, 1);
  EXPECT_EQ(audio::ChannelIsActive(Music->Songs(1).Handle), audio::State::Stopped);

  const char* dir = std::getenv("KEL_LISTEN_DIR");
  const std::string wav = (dir ? fs::path(dir) : dir_) / "crossing.wav";
  WriteWav(wav, heard_);
  ASSERT_NEAR(static_cast<double>(heard_.size()) / 2 / 44100, kWindows * kWindow, 0.02);

  std::array<SoxStat, kWindows> left{}, right{};
  std::printf("window   old: vol  peak  sox peak  sox rms | new: vol  peak  sox peak  sox rms\n");
  for (int w = 8; w < kWindows; ++w) {  // from 4.1 s on, the first fade-in over
    left[w] = Sox(wav, 1, w * kWindow, kWindow);
    right[w] = Sox(wav, 2, w * kWindow, kWindow);
    ASSERT_GE(left[w].rms, 0) << "sox gave no reading";
    std::printf("%4.1f s   %8d %.3f  %.3f    %.4f  | %8d %.3f  %.3f    %.4f\n", w * kWindow,
                oldVol[w], oldPeak[w], left[w].peak(), left[w].rms, newVol[w], newPeak[w],
                right[w].peak(), right[w].rms);
    // What sox hears on each side is that song's channel in the layer (to
    // within 16-bit rounding and the glide of a volume step).
    EXPECT_NEAR(left[w].peak(), oldPeak[w], 0.004) << w;
    EXPECT_NEAR(right[w].peak(), newPeak[w], 0.004) << w;
  }
  // The fade takes 250 passes, just short of 8 windows.
  const int before = kCrossWindow - 1, first = kCrossWindow, last = kCrossWindow + 7,
            after = kCrossWindow + 8;
  // Before the edge: the town song alone, at full volume.
  EXPECT_GT(left[before].rms, 0.02);
  EXPECT_LT(right[before].rms, 1e-4);
  // The fade: the old song's level falls from window to window of a second
  // apart and the new one's rises.
  for (int w = first; w + 2 <= last; ++w) {
    EXPECT_LT(left[w + 2].rms, left[w].rms) << w;
    EXPECT_GT(right[w + 2].rms, right[w].rms) << w;
  }
  EXPECT_LT(left[last].rms, left[before].rms * 0.25);
  EXPECT_GT(right[last].rms, 0.02);
  // After it: only the travel song.
  for (int w = after; w < kWindows; ++w) {
    EXPECT_LT(left[w].rms, 1e-4) << w;
    EXPECT_GT(right[w].rms, 0.02) << w;
  }
}

}  // namespace
}  // namespace kel::testing_music
