// The mixer pulled from a thread of its own, as SDL's audio callback pulls
// it, while the program side loads, plays, seeks, stops and frees songs:
// every change is made under the backend's audio lock, so the two sides
// never meet half-way (run it under the sanitizers).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "music_test_world.h"

namespace kel::testing_music {
namespace {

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
    std::lock_guard<std::mutex> g(m_);
    source_ = s;
  }
  void LockAudio() override { m_.lock(); }
  void UnlockAudio() override { m_.unlock(); }
  ~ThreadedBackend() override { AudioFree(); }
  std::atomic<long> buffers{0};

 private:
  void Pull() {
    std::vector<float> buf(2 * 512);
    while (running_) {
      {
        std::lock_guard<std::mutex> g(m_);
        if (source_) source_->Render(buf.data(), 512);
      }
      ++buffers;
      std::this_thread::yield();
    }
  }
  std::mutex m_;
  platform::AudioSource* source_ = nullptr;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

TEST(AudioThread, ProgramSideChangesWhileTheCallbackMixes) {
  ThreadedBackend backend;
  platform::SetBackend(&backend);
  ASSERT_TRUE(audio::Init(44100));
  const char* songs[] = {"Battle1.it", "TownA1.it", "Travel2.it"};
  std::vector<audio::Handle> live;
  for (int i = 0; i < 60; ++i) {
    audio::Handle h = audio::MusicLoad(DemoSong(songs[i % 3]), audio::kAutoFree);
    ASSERT_NE(h, 0u);
    audio::MusicPlay(h);
    live.push_back(h);
    audio::ChannelSetAttributes(h, -1, i % 250, (i % 201) - 100);
    audio::ChannelSetPosition(h, static_cast<uint64_t>(i) * 4410);
    if (live.size() > 4) {
      audio::Handle old = live.front();
      live.erase(live.begin());
      if (i % 2)
        audio::ChannelStop(old);
      else
        audio::MusicFree(old);
      EXPECT_EQ(audio::ChannelIsActive(old), audio::State::Stopped);
    }
    audio::ChannelPause(live.back());
    audio::ChannelResume(live.back());
    audio::ChannelGetPosition(live.front());
  }
  long before = backend.buffers;
  while (backend.buffers < before + 20) std::this_thread::yield();
  audio::Free();
  platform::SetBackend(nullptr);
}

}  // namespace
}  // namespace kel::testing_music
