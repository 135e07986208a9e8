// The music service runs once per exploration pass, and the mixer inside
// the audio callback: both must stay far below their time budgets.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "music/kel_music.h"
#include "platform/audio/audio.h"
#include "platform/files/paths.h"
#include "platform/headless_backend.h"
#include "program_copy.h"

namespace {

struct MusicBench {
  MusicBench() {
    kel::platform::SetProgramDir(kel::bench::ProgramCopy());
    kel::platform::SetBackend(&backend);
    kel::AudioStartUp();
    kel::Music = std::make_shared<kel::KelMusic>();
  }
  ~MusicBench() {
    kel::Music.reset();
    kel::audio::Free();
    kel::platform::SetBackend(nullptr);
  }
  // No runaway budget: a long benchmark run spends hours of virtual time.
  kel::platform::HeadlessBackend backend{
      {.budgetMs = int64_t{1} << 50, .budgetFlips = int64_t{1} << 50}};
};

// One pass's CheckState during a cross-fade (the busiest case), the audio
// of the pass (16 ms, two songs) rendered on the way.
void BM_CheckStateCrossFading(benchmark::State& state) {
  MusicBench b;
  kel::Music->ChangeSong(1);
  for (int i = 0; i < 300; ++i) kel::Music->CheckState();
  int n = 0;
  for (auto _ : state) {
    if (n++ % 200 == 0) kel::Music->ChangeSong(kel::Music->CurSong == 1 ? 3 : 1);
    kel::Music->CheckState();
    b.backend.Advance(16);
  }
}
BENCHMARK(BM_CheckStateCrossFading);

// The mixer filling one 1024-frame callback buffer with two module songs
// and the title theme (about 23 ms of sound).
void BM_MixerCallbackBuffer(benchmark::State& state) {
  MusicBench b;
  kel::MusicInit();
  kel::Music->LoadSong(1, "\\music\\TownA1.it", 0, false);
  kel::Music->LoadSong(3, "\\music\\Travel1.it", 0, false);
  for (auto _ : state) {
    b.backend.Advance(23);
    benchmark::DoNotOptimize(b.backend.TakeAudioPeak());
    if (!kel::Music->CheckSong(1)) kel::Music->LoadSong(1, "\\music\\TownA1.it", 0, false);
    if (!kel::Music->CheckSong(3)) kel::Music->LoadSong(3, "\\music\\Travel1.it", 0, false);
  }
}
BENCHMARK(BM_MixerCallbackBuffer);

}  // namespace

namespace {

// The mixer rendering two module songs at once (a cross-fade's load, both
// at part volume), 100 ms of sound per iteration pulled through the
// headless backend. "x_realtime" is seconds of sound rendered per second
// of work: the goal is at least 200 on one core.
void BM_MixerTwoModules(benchmark::State& state) {
  MusicBench b;
  kel::Music->LoadSong(1, "\\music\\TownA1.it", 0, false);
  kel::Music->LoadSong(3, "\\music\\Travel1.it", 0, false);
  kel::audio::ChannelSetAttributes(kel::Music->Songs(1).Handle, -1, 150, -101);
  kel::audio::ChannelSetAttributes(kel::Music->Songs(3).Handle, -1, 100, -101);
  const int64_t before = b.backend.AudioFramesRendered();
  for (auto _ : state) {
    b.backend.Advance(100);
    benchmark::DoNotOptimize(b.backend.TakeAudioPeak());
    if (!kel::Music->CheckSong(1)) kel::Music->LoadSong(1, "\\music\\TownA1.it", 0, false);
    if (!kel::Music->CheckSong(3)) kel::Music->LoadSong(3, "\\music\\Travel1.it", 0, false);
  }
  const double seconds = static_cast<double>(b.backend.AudioFramesRendered() - before) / 44100.0;
  state.counters["x_realtime"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixerTwoModules)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// One pass's CheckState while the current song's parts are missing from a
// music folder of 3,000 files: every pass tries to load the next part.
void BM_CheckStateMissingPartBigFolder(benchmark::State& state) {
  MusicBench b;
  const auto music = kel::bench::ProgramCopy() / "music";
  for (int i = 0; i < 3000; ++i)
    std::ofstream(music / ("filler" + std::to_string(i) + ".it")) << "x";
  kel::Music->Songs(4).Parts = 2;
  for (const char* part : {"Dungeon1.it", "Dungeon2.it"})
    std::filesystem::rename(music / part, music / (std::string(part) + ".away"));
  // A folder installed long ago: its listing is old enough to be kept.
  const struct timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0},
                                      {std::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, music.c_str(), hourAgo, 0);
  kel::Music->ChangeSong(4);
  for (int i = 0; i < 300; ++i) kel::Music->CheckState();
  for (auto _ : state) {
    kel::Music->CheckState();
    b.backend.Advance(16);
  }
  for (const char* part : {"Dungeon1.it", "Dungeon2.it"})
    std::filesystem::rename(music / (std::string(part) + ".away"), music / part);
  for (int i = 0; i < 3000; ++i)
    std::filesystem::remove(music / ("filler" + std::to_string(i) + ".it"));
}
BENCHMARK(BM_CheckStateMissingPartBigFolder)->Unit(benchmark::kMicrosecond);

}  // namespace
