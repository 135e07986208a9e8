// Module files read by libopenmpt itself, not by our layer: the demo
// world's generated songs have the orders, rows, speed and tempo that were
// written into them, and on those and on real tracker files made by other
// people a position read from a channel and set on another lands on the
// same order and row.
//
// The real files come from Debian game-data packages installed by the
// test set-up (tomatoes-data: an Impulse Tracker module; tecnoballz-data:
// ProTracker modules); the tests that need them skip when they are absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <libopenmpt/libopenmpt.hpp>
#include <sstream>
#include <vector>

#include "music_test_world.h"

namespace kel::testing_music {
namespace {

std::vector<char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every song of the demo world with the tempo it was written with and
// whether it has a drum channel besides its lead and bass; all use speed 6
// and two 32-row patterns played once each.
const struct {
  const char* name;
  int tempo;
  bool drums;
} kGenerated[] = {
    {"TownA1", 125, true},   {"TownA2", 125, true},  {"TownA3", 130, false},
    {"TownB1", 110, false},  {"TownB2", 115, true},  {"Travel1", 140, true},
    {"Travel2", 145, true},  {"Travel3", 135, true}, {"Dungeon1", 95, false},
    {"Dungeon2", 90, false}, {"Battle1", 170, true}, {"CutScene1", 100, false},
};

TEST(GeneratedModules, LibopenmptReadsTheOrdersRowsAndTimingWritten) {
  for (const auto& song : kGenerated) {
    SCOPED_TRACE(song.name);
    std::ostringstream log;
    openmpt::module m(Bytes(DemoMusicDir() / (std::string(song.name) + ".it")), log);
    EXPECT_EQ(m.get_metadata("type"), "it");
    EXPECT_EQ(m.get_metadata("title"), song.name);
    ASSERT_EQ(m.get_num_orders(), 2);  // the end marker is no order
    for (int32_t o = 0; o < 2; ++o) {
      EXPECT_EQ(m.get_order_pattern(o), o);
      EXPECT_EQ(m.get_pattern_num_rows(o), 32);
    }
    EXPECT_EQ(m.get_num_patterns(), 2);
    EXPECT_EQ(m.get_num_channels(), song.drums ? 3 : 2);  // the channels that hold notes
    EXPECT_EQ(m.get_current_speed(), 6);
    EXPECT_EQ(m.get_current_tempo(), song.tempo);
    // A row lasts speed ticks of 2.5 / tempo seconds (the library counts
    // whole samples to the tick).
    EXPECT_NEAR(m.get_duration_seconds(), 64 * 6 * 2.5 / song.tempo, 0.01);
  }
}

class ModulePlaces : public AudioWorld {
 protected:
  struct Place {
    int32_t order = -1, row = -1;
    bool operator==(const Place& o) const { return order == o.order && row == o.row; }
  };
  static Place PlaceOf(audio::Handle h) {
    Place p;
    EXPECT_TRUE(audio::MusicGetOrderRow(h, &p.order, &p.row));
    return p;
  }
  // Libopenmpt's own place after playing `frames` from the start.
  static Place LibraryPlaceAfter(const std::vector<char>& bytes, int64_t frames) {
    std::ostringstream log;
    openmpt::module m(bytes, log, {{"play.at_end", "stop"}});
    std::vector<float> buf(2 * 4096);
    while (frames > 0) {
      size_t n = m.read_interleaved_stereo(
          44100, static_cast<size_t>(std::min<int64_t>(frames, 4096)), buf.data());
      if (n == 0) break;
      frames -= static_cast<int64_t>(n);
    }
    return {m.get_current_order(), m.get_current_row()};
  }
  // Plays the file on one channel for `ms`, hands its position to a second
  // channel of the same file, and checks that both stand on the order and
  // row that libopenmpt reaches by playing there, then and a second later.
  void CheckRoundTrip(const fs::path& file, int64_t ms, bool exact = true) {
    SCOPED_TRACE(::testing::Message() << file.filename().string() << " at " << ms << " ms");
    audio::Handle a = audio::MusicLoad(file.string(), audio::kAutoFree);
    ASSERT_NE(a, 0u);
    const int64_t from = FramesOfMs(backend.Now());
    ASSERT_TRUE(audio::MusicPlay(a));
    backend.Advance(ms);
    int64_t pos = audio::ChannelGetPosition(a);
    ASSERT_EQ(pos, FramesOfMs(backend.Now()) - from);
    Place played = PlaceOf(a);
    EXPECT_EQ(played, LibraryPlaceAfter(Bytes(file), pos)) << played.order << ":" << played.row;

    audio::Handle b = audio::MusicLoad(file.string(), audio::kAutoFree);
    ASSERT_NE(b, 0u);
    ASSERT_TRUE(audio::ChannelSetPosition(b, static_cast<uint64_t>(pos)));
    EXPECT_EQ(audio::ChannelGetPosition(b), pos);
    Place sought = PlaceOf(b);
    if (exact) {
      EXPECT_EQ(sought, played) << sought.order << ":" << sought.row << " against " << played.order
                                << ":" << played.row;
    } else if (!(sought == played)) {
      // Libopenmpt's seek reckons some songs' row times a few milliseconds
      // apart from its playing; the place may then be the next row.
      ++nextRow_;
      EXPECT_TRUE(sought.order == played.order ? sought.row == played.row + 1 : sought.row == 0)
          << sought.order << ":" << sought.row << " against " << played.order << ":" << played.row;
    }
    ASSERT_TRUE(audio::MusicPlay(b));
    backend.Advance(1000);
    EXPECT_EQ(audio::ChannelGetPosition(b), audio::ChannelGetPosition(a));
    if (exact) {
      EXPECT_EQ(PlaceOf(b), PlaceOf(a));
    }
    audio::MusicFree(a);
    audio::MusicFree(b);
  }
  int nextRow_ = 0;  // places found one row on
};

TEST_F(ModulePlaces, GeneratedSongsLandOnTheRowTheirTimingGives) {
  for (const auto& song : kGenerated) {
    fs::path file = dir_ / "music" / (std::string(song.name) + ".it");
    const double rowMs = 6 * 2500.0 / song.tempo;
    // In the middle of a row of each pattern, far from any row's edge.
    for (int k : {5, 40}) {
      SCOPED_TRACE(::testing::Message() << song.name << " row " << k);
      audio::Handle h = audio::MusicLoad(file.string(), audio::kAutoFree);
      ASSERT_NE(h, 0u);
      auto at = static_cast<uint64_t>(std::llround((k + 0.5) * rowMs * 44.1));
      ASSERT_TRUE(audio::ChannelSetPosition(h, at));
      Place p = PlaceOf(h);
      EXPECT_EQ(p.order, k / 32);
      EXPECT_EQ(p.row, k % 32);
      audio::MusicFree(h);
    }
    CheckRoundTrip(file, std::lround(45.5 * rowMs));
  }
}

std::vector<fs::path> RealTrackerFiles() {
  std::vector<fs::path> files;
  for (const char* dir : {"/usr/share/tomatoes/music", "/usr/share/games/tecnoballz/musics"}) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      std::string ext = e.path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      if (ext == ".it" || ext == ".xm" || ext == ".s3m" || ext == ".mod") files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(ModulePlaces, RealTrackerFilesLoadAndPositionsLandOnTheSameOrderAndRow) {
  std::vector<fs::path> files = RealTrackerFiles();
  ASSERT_FALSE(files.empty()) << "no tracker files installed (tomatoes-data, tecnoballz-data)";
  bool sawIt = false;
  int places = 0;
  for (const fs::path& file : files) {
    sawIt |= file.extension() == ".it";
    std::ostringstream log;
    openmpt::module m(Bytes(file), log);
    const double seconds = m.get_duration_seconds();
    SCOPED_TRACE(::testing::Message() << file.filename().string() << ", " << m.get_num_orders()
                                      << " orders, " << seconds << " s");
    ASSERT_GT(seconds, 5.0);
    audio::Handle h = audio::MusicLoad(file.string(), audio::kAutoFree);
    ASSERT_NE(h, 0u);
    // The layer's song length is the library's.
    EXPECT_TRUE(audio::ChannelSetPosition(h, static_cast<uint64_t>(seconds * 44100) - 441));
    EXPECT_FALSE(audio::ChannelSetPosition(h, static_cast<uint64_t>(seconds * 44100) + 441));
    audio::MusicFree(h);
    // 17.6 s is a row's first frame in several of these songs.
    for (double at : {2.345, 17.6}) {
      if (at < seconds - 2) CheckRoundTrip(file, std::lround(at * 1000), false), ++places;
    }
  }
  std::printf("real tracker files: %zu, places %d, one row on %d\n", files.size(), places,
              nextRow_);
  EXPECT_LE(nextRow_ * 4, places);
  EXPECT_TRUE(sawIt || !fs::exists("/usr/share/tomatoes/music"));
}

}  // namespace
}  // namespace kel::testing_music
