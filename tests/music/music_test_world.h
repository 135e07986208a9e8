// Test support: a headless backend with the audio layer set up, and a
// program folder of its own holding a copy of the generated demo world's
// music (so a test may remove or add files and the music note lands there).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "music/kel_music.h"
#include "platform/audio/audio.h"
#include "platform/backend.h"
#include "platform/files/paths.h"
#include "platform/headless_backend.h"
#include "state/music_state.h"
#include "support/unique_temp_dir.h"

namespace kel::testing_music {

namespace fs = std::filesystem;

inline fs::path DemoMusicDir() { return fs::path(KEL_PROGRAM_DIR) / "music"; }

inline std::string DemoSong(const std::string& file) { return (DemoMusicDir() / file).string(); }

// Interleaved stereo float samples as a 16-bit 44100 Hz WAV file.
inline void WriteWav(const std::string& path, const std::vector<float>& s) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  f << "RIFF";
  u32(36 + bytes);
  f << "WAVEfmt ";
  u32(16), u16(1), u16(2), u32(44100), u32(44100 * 4), u16(4), u16(16);
  f << "data";
  u32(bytes);
  for (float v : s)
    u16(static_cast<uint16_t>(
        static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
}

class AudioWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = test::UniqueTempDir(std::string("kelmusic_") + info->test_suite_name() + "_" +
                               info->name() + "_");
    fs::create_directories(dir_ / "music");
    for (const auto& e : fs::directory_iterator(DemoMusicDir()))
      fs::copy_file(e.path(), dir_ / "music" / e.path().filename());
    platform::SetProgramDir(dir_);
    platform::SetBackend(&backend);
    ASSERT_TRUE(AudioStartUp());
  }

  void TearDown() override {
    Music.reset();
    ThemeStream = 0;
    MusicOn = 0;
    audio::Free();
    platform::SetBackend(nullptr);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // One exploration pass of `ms` virtual milliseconds with the music service.
  void Passes(int n, int ms = 8) {
    for (int i = 0; i < n; ++i) {
      Music->CheckState();
      backend.Advance(ms);
    }
  }

  static int32_t Volume(uint32_t h) {
    int32_t f = 0, v = -99, p = 0;
    audio::ChannelGetAttributes(h, &f, &v, &p);
    return v;
  }

  static constexpr int64_t FramesOfMs(int64_t ms) { return ms * 44100 / 1000; }

  fs::path dir_;
  platform::HeadlessBackend backend;
};

}  // namespace kel::testing_music
