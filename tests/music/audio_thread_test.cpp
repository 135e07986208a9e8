// The mixer pulled from a thread of its own, as SDL's audio callback pulls
// it, while the program side loads, plays, seeks, pauses, stops, frees and
// turns songs up and down. Every change is made under the backend's audio
// lock, so each buffer the thread mixes comes from one whole state of the
// channels: the test checks that from both sides (the positions the program
// reads against the buffers mixed, the silence of every buffer mixed while
// the song was turned down). The tsan preset runs it under ThreadSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "music_test_world.h"

namespace kel::testing_music {
namespace {

constexpr int kFrames = 512;  // one buffer of the thread
constexpr int kRamp = 256;    // the frames over which the mixer glides to a new volume

class ThreadedBackend : public platform::HeadlessBackend {
 public:
  bool AudioStart(int) override {
    running_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Pull(); });
    return true;
  }
  void AudioStop() override {}
  void AudioFree() override {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  void SetAudioSource(platform::AudioSource* s) override {
    std::lock_guard<std::recursive_mutex> g(m_);
    source_ = s;
  }
  // The lock nests, as SDL's audio device lock does.
  void LockAudio() override { m_.lock(); }
  void UnlockAudio() override { m_.unlock(); }
  ~ThreadedBackend() override { AudioFree(); }

  // Buffers mixed so far; each is counted before the lock is let go.
  std::atomic<uint64_t> buffers{0};
  // Set by the test once the song has been turned down, cleared before it
  // is turned up again: a buffer that ends while it is set was mixed whole
  // after the change.
  std::atomic<bool> silent{false};
  // Buffers mixed while silent, those of them with sound after the volume
  // glide, and buffers mixed while not silent that had sound.
  std::atomic<long> silentBuffers{0};
  std::atomic<long> silentWithSound{0};
  std::atomic<long> loudWithSound{0};

 private:
  void Pull() {
    std::vector<float> buf(2 * kFrames);
    while (running_) {
      {
        std::lock_guard<std::recursive_mutex> g(m_);
        if (source_) {
          source_->Render(buf.data(), kFrames);
          float tail = 0.0f;
          for (size_t i = 2 * kRamp; i < buf.size(); ++i) tail = std::max(tail, std::fabs(buf[i]));
          if (silent) {
            ++silentBuffers;
            if (tail != 0.0f) ++silentWithSound;
          } else if (tail != 0.0f) {
            ++loudWithSound;
          }
          ++buffers;
        }
      }
      // Far faster than the output's pace, yet slow enough that the
      // watched song does not run through between two checks.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::recursive_mutex m_;
  platform::AudioSource* source_ = nullptr;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

// Waits until the thread has mixed `n` more buffers; false after 10 s.
bool MixMore(const ThreadedBackend& b, uint64_t n) {
  const uint64_t target = b.buffers + n;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (b.buffers < target) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(AudioThread, EveryBufferIsMixedFromOneWholeStateWhileTheProgramSideChangesIt) {
  ThreadedBackend backend;
  platform::SetBackend(&backend);
  ASSERT_TRUE(audio::Init(44100));
  // The watched song: its volume, pause and place change on every round;
  // it loops, so it plays on between the rounds.
  const audio::Handle watched = audio::MusicLoad(DemoSong("Battle1.it"), audio::kLoop);
  ASSERT_NE(watched, 0u);
  ASSERT_TRUE(audio::MusicPlay(watched));
  // Silent company: songs loaded, played, stopped and freed around it, at
  // volume 0 before they play.
  const char* songs[] = {"Battle1.it", "TownA1.it", "Travel2.it"};
  std::vector<audio::Handle> others;
  bool paused = false;
  for (int i = 0; i < 120; ++i) {
    SCOPED_TRACE(i);
    audio::Handle h = audio::MusicLoad(DemoSong(songs[i % 3]), audio::kAutoFree);
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(audio::ChannelSetAttributes(h, -1, 0, (i % 201) - 100));
    audio::ChannelSetPosition(h, static_cast<uint64_t>(i) * 4410);
    ASSERT_TRUE(audio::MusicPlay(h));
    others.push_back(h);
    if (others.size() > 4) {
      const audio::Handle old = others.front();
      others.erase(others.begin());
      if (i % 2) {
        audio::ChannelStop(old);
      } else {
        audio::MusicFree(old);
      }
      EXPECT_EQ(audio::ChannelIsActive(old), audio::State::Stopped);
    }

    const bool turnedDown = i % 3 == 0;
    backend.silent = false;
    ASSERT_TRUE(audio::ChannelSetAttributes(watched, -1, turnedDown ? 0 : 250, -101));
    backend.silent = turnedDown;
    const bool pause = i % 4 == 2;
    if (pause != paused) {
      ASSERT_TRUE(pause ? audio::ChannelPause(watched) : audio::ChannelResume(watched));
      paused = pause;
    }

    // From a new place, any frame of the song's first seconds: the place
    // read later is that place plus one buffer for each buffer mixed since
    // (none while paused), counted between the calls' edges.
    const int64_t place = 4410 + (i * 7919) % 88200;
    const uint64_t beforeSet = backend.buffers;
    ASSERT_TRUE(audio::ChannelSetPosition(watched, static_cast<uint64_t>(place)));
    const uint64_t afterSet = backend.buffers;
    ASSERT_TRUE(MixMore(backend, 3));
    const uint64_t beforeGet = backend.buffers;
    const int64_t moved = audio::ChannelGetPosition(watched) - place;
    const uint64_t afterGet = backend.buffers;
    if (paused) {
      EXPECT_EQ(moved, 0);
    } else {
      EXPECT_EQ(moved % kFrames, 0) << moved;
      EXPECT_GE(moved / kFrames, static_cast<int64_t>(beforeGet - afterSet));
      EXPECT_LE(moved / kFrames, static_cast<int64_t>(afterGet - beforeSet));
    }
    EXPECT_EQ(audio::ChannelIsActive(watched),
              paused ? audio::State::Paused : audio::State::Playing);
  }
  audio::Free();
  platform::SetBackend(nullptr);
  EXPECT_EQ(backend.silentWithSound, 0) << "of " << backend.silentBuffers << " silent buffers";
  // The checks saw both kinds of buffer.
  EXPECT_GT(backend.silentBuffers, 0);
  EXPECT_GT(backend.loudWithSound, 0);
}

}  // namespace
}  // namespace kel::testing_music
