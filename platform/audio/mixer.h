// The mixer: the table of channels and the sum of the ones that play.
//
// It is the backend's audio source. Render runs wherever the backend pulls
// it (SDL's audio thread, or the headless clock on the program thread); the
// program side changes channels only while holding the backend's audio
// lock (audio.cpp takes it), so both sides see the table whole.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/decoder.h"
#include "platform/backend.h"

namespace kel::audio {

enum class ChannelKind { Music, Stream };

struct Channel {
  Handle handle = 0;
  ChannelKind kind = ChannelKind::Music;
  std::unique_ptr<Decoder> decoder;
  enum class Run { Stopped, Playing, Paused } run = Run::Stopped;
  bool loop = false;
  bool autoFree = false;
  bool ended = false;    // played to its end; freed at once when autoFree
  int32_t volume = 0;    // 0..MaxVolume
  int32_t pan = 0;       // -100..100
  int64_t position = 0;  // frames from the song's start
  float gainL = -1.0f;   // the gains applied last (-1 = none yet)
  float gainR = -1.0f;
  float peak = 0.0f;
};

class Mixer final : public platform::AudioSource {
 public:
  explicit Mixer(int frequency) : frequency_(frequency) {}

  int frequency() const { return frequency_; }
  bool outputRunning = false;

  // --- program side, with the audio lock held ---
  Handle Add(std::unique_ptr<Channel> channel);
  // A live channel, or null for a stale handle (an ended self-freeing
  // channel counts as freed).
  Channel* Find(Handle h);
  // Takes channels out of the table: the one given (0 = none) and every
  // self-freeing one that has ended. The caller destroys them after
  // releasing the lock.
  void Remove(Handle h, std::vector<std::unique_ptr<Channel>>& out);
  void RemoveAll(std::vector<std::unique_ptr<Channel>>& out);

  // --- the audio side ---
  void Render(float* interleavedStereo, int frames) override;

 private:
  void RenderChannel(Channel& c, float* out, int frames);

  int frequency_;
  Handle nextHandle_ = 1;
  std::map<Handle, std::unique_ptr<Channel>> channels_;
  std::vector<float> scratch_;
};

}  // namespace kel::audio
