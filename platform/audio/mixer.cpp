/*
 * Keeps channels in a table keyed by handle and sums the playing ones into the buffer the backend
 * asks for. Render clears that buffer, lets RenderChannel decode each playing channel into the
 * shared scratch_ and add it with its gains, then clamps the sum. A channel that runs out is only
 * marked ended there; if self-freeing, Find hides it at once and a later Remove hands it to the
 * caller for destruction.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kel::audio {

Handle Mixer::Add(std::unique_ptr<Channel> channel) {
  // Handles count up and are never handed out twice (0 is never a handle).
  Handle h = nextHandle_++;
  if (nextHandle_ == 0) nextHandle_ = 1;
  channel->handle = h;
  channels_[h] = std::move(channel);
  return h;
}

Channel* Mixer::Find(Handle h) {
  auto it = channels_.find(h);
  if (it == channels_.end()) return nullptr;
  Channel* c = it->second.get();
  if (c->ended && c->autoFree) return nullptr;
  return c;
}

void Mixer::Remove(Handle h, std::vector<std::unique_ptr<Channel>>& out) {
  for (auto it = channels_.begin(); it != channels_.end();) {
    if (it->first == h || (it->second->ended && it->second->autoFree)) {
      out.push_back(std::move(it->second));
      it = channels_.erase(it);
    } else {
      ++it;
    }
  }
}

void Mixer::RemoveAll(std::vector<std::unique_ptr<Channel>>& out) {
  for (auto& [h, c] : channels_) out.push_back(std::move(c));
  channels_.clear();
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  if (scratch_.size() < 2 * static_cast<size_t>(frames))
    scratch_.resize(2 * static_cast<size_t>(frames));
  for (auto& [h, c] : channels_) {
    if (c->run == Channel::Run::Playing && !c->ended) RenderChannel(*c, out, frames);
  }
  // Clamping waits for the full sum: 0.8 + 0.6 is cut to 1.0, but 0.8 - 0.6 keeps its 0.2.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::RenderChannel(Channel& c, float* out, int frames) {
  float* buf = scratch_.data();
  int done = 0;
  bool restarted = false;
  while (done < frames) {
    int got = c.decoder->Read(buf + 2 * done, frames - done);
    c.position += got;
    done += got;
    if (done >= frames) break;
    // Any decoded frame permits another restart, so a looping 100-frame song fills 512 frames with
    // five restarts in one call.
    if (got > 0) restarted = false;
    // The song has ended: a looping channel starts again at its beginning
    // (once per read: a song with nothing in it ends), any other one ends
    // and, when self-freeing, is gone for the program.
    if (c.loop && !restarted && c.decoder->Seek(0)) {
      c.position = 0;
      restarted = true;
      continue;
    }
    c.ended = true;
    c.run = Channel::Run::Stopped;
    break;
  }
  // The gain loop reads all the frames, and scratch_ may still hold another channel's samples.
  std::fill(buf + 2 * done, buf + 2 * frames, 0.0f);

  const float maxVol = static_cast<float>(std::max(1, GetConfig(Option::MaxVolume)));
  const int32_t globalVol =
      GetConfig(c.kind == ChannelKind::Music ? Option::MusicVolume : Option::StreamVolume);
  // With a maximum of 250, volume 125 and global volume 200 give 0.5 * 0.8 = 0.4; pan 40 then
  // lowers only the left side, to 0.24.
  float gain = std::clamp(static_cast<float>(c.volume) / maxVol, 0.0f, 1.0f) *
               std::clamp(static_cast<float>(globalVol) / maxVol, 0.0f, 1.0f);
  float left = gain * (c.pan > 0 ? static_cast<float>(100 - c.pan) / 100.0f : 1.0f);
  float right = gain * (c.pan < 0 ? static_cast<float>(100 + c.pan) / 100.0f : 1.0f);
  // A negative gain means nothing was rendered yet, so the first block starts at its target
  // without a glide.
  if (c.gainL < 0.0f) {
    c.gainL = left;
    c.gainR = right;
  }
  // Volume changes glide over a few milliseconds instead of clicking.
  const int ramp = std::min(frames, 256);
  float peak = c.peak;
  for (int i = 0; i < frames; ++i) {
    float gl = left, gr = right;
    if (i < ramp) {
      // t reaches exactly 1 on the ramp's last frame, so the steady gain follows without a step.
      float t = static_cast<float>(i + 1) / static_cast<float>(ramp);
      gl = c.gainL + (left - c.gainL) * t;
      gr = c.gainR + (right - c.gainR) * t;
    }
    float l = buf[2 * i] * gl;
    float r = buf[2 * i + 1] * gr;
    out[2 * i] += l;
    out[2 * i + 1] += r;
    peak = std::max(peak, std::max(std::fabs(l), std::fabs(r)));
  }
  c.gainL = left;
  c.gainR = right;
  c.peak = peak;
}

}  // namespace kel::audio
