// The audio layer's calls: the one mixer, the settings, and the channel
// operations, each done under the backend's audio lock.
#include "platform/audio/audio.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "base/errors.h"
#include "base/run_state.h"
#include "platform/audio/mixer.h"
#include "platform/backend.h"
#include "platform/files/textfields.h"

namespace kel::audio {

namespace {

// Plain values, so they outlive every static object that may still call in
// while the program ends.
std::atomic<int32_t> gMaxVolume{250};
// While negative, GetConfig answers with the current gMaxVolume, so a later change of the maximum
// is followed. SetConfig refuses negative values, so only a reset brings this state back.
std::atomic<int32_t> gStreamVolume{-1};  // -1: full (MaxVolume)
std::atomic<int32_t> gMusicVolume{-1};
// Counts calls to the layer, refused ones included; GetConfig and CallCount leave it alone.
// Relaxed order is enough, as no other data depends on the number.
std::atomic<int64_t> gCalls{0};
// Owned: Init creates it and Free deletes it. Non-null means set up, but not that the backend is
// still there.
Mixer* gMixer = nullptr;
// Borrowed from the platform and set together with gMixer. Locked uses it unchecked, so Ready must
// hold first.
platform::Backend* gBackend = nullptr;

// Holds the backend's audio lock; channels taken out of the table while it
// was held are destroyed after it is released.
class Locked {
 public:
  Locked() { gBackend->LockAudio(); }
  ~Locked() {
    gBackend->UnlockAudio();
    doomed.clear();
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  std::vector<std::unique_ptr<Channel>> doomed;
};

// Runs f(channel) under the lock for a live channel; `fail` otherwise.
// Self-freeing channels that have ended are reaped on the way.
// The layer is usable while it is set up on the backend still in use (a
// call that comes while the program is ending, after the backend has gone,
// does nothing).
void Counted() { gCalls.fetch_add(1, std::memory_order_relaxed); }

// The tests run left to right, so CurrentBackend is asked only when there is one; comparing
// addresses turns away a backend other than the one Init used.
bool Ready() { return gMixer && platform::HasBackend() && &platform::CurrentBackend() == gBackend; }

// A new run finds the layer as the program starts it: not set up (a run
// that ended without shutting it down leaves its mixer behind), volumes at
// their defaults.
[[maybe_unused]] const bool kResets = (OnRunReset([] {
                                         Free();
                                         gMaxVolume = 250;
                                         gStreamVolume = -1;
                                         gMusicVolume = -1;
                                       }),
                                       true);

template <class R, class F>
R WithChannel(Handle h, R fail, F&& f) {
  // Checked before the lock, since Locked goes through gBackend. 0 is what the loaders return on
  // failure, and Remove takes it as the request to reap.
  if (!Ready() || h == 0) return fail;
  Locked lock;
  gMixer->Remove(0, lock.doomed);
  Channel* c = gMixer->Find(h);
  if (!c) return fail;
  // `c` may be used only while the lock is held. f can remove its own channel, because lock.doomed
  // keeps it alive until f has returned.
  return f(*c, lock);
}

// A file the caller reports missing or unreadable by its own result.
template <class T>
bool ReadFile(const std::string& path, std::vector<T>& out) {
  try {
    const std::string bytes = ReadWholeFileReal(path);
    out.assign(bytes.begin(), bytes.end());
    return true;
  } catch (const KelError&) {
    return false;
  }
}

Handle AddChannel(std::unique_ptr<Decoder> decoder, ChannelKind kind, uint32_t flags) {
  auto c = std::make_unique<Channel>();
  c->kind = kind;
  c->decoder = std::move(decoder);
  c->loop = (flags & kLoop) != 0;
  // Only music can free itself; a stream stays until StreamFree or Free.
  c->autoFree = kind == ChannelKind::Music && (flags & kAutoFree) != 0;
  c->volume = GetConfig(Option::MaxVolume);
  // The channel is complete before the lock is taken, so the audio side waits only for the table
  // change.
  Locked lock;
  gMixer->Remove(0, lock.doomed);
  return gMixer->Add(std::move(c));
}

bool Play(Channel& c) {
  if (c.ended) {  // played to its end before: from the start again
    if (!c.decoder->Seek(0)) return false;
    c.ended = false;
    c.position = 0;
  }
  c.run = Channel::Run::Playing;
  return true;
}

}  // namespace

bool SetConfig(Option option, int32_t value) {
  Counted();
  switch (option) {
    case Option::MaxVolume:
      if (value < 1) return false;
      gMaxVolume = value;
      return true;
    case Option::StreamVolume:
    case Option::MusicVolume:
      // With the maximum at 250, 0 to 250 pass and 251 is refused. Lowering the maximum later does
      // not pull down a volume already stored.
      if (value < 0 || value > gMaxVolume) return false;
      (option == Option::StreamVolume ? gStreamVolume : gMusicVolume) = value;
      return true;
  }
  return false;
}

int32_t GetConfig(Option option) {
  switch (option) {
    case Option::MaxVolume: return gMaxVolume;
    case Option::StreamVolume: return gStreamVolume < 0 ? gMaxVolume.load() : gStreamVolume.load();
    case Option::MusicVolume: return gMusicVolume < 0 ? gMaxVolume.load() : gMusicVolume.load();
  }
  return 0;
}

bool Init(int frequency) {
  Counted();
  // A second Init is refused until Free has run.
  if (gMixer || !platform::HasBackend() || frequency < 8000 || frequency > 192000) return false;
  platform::Backend& b = platform::CurrentBackend();
  if (!b.AudioStart(frequency)) return false;
  gBackend = &b;
  gMixer = new Mixer(frequency);
  // Set before the mixer is handed to the backend, which may pull from it from then on, so no lock
  // is needed here.
  gMixer->outputRunning = true;
  b.SetAudioSource(gMixer);
  return true;
}

bool IsInitialized() {
  Counted();
  return gMixer != nullptr;
}

bool Start() {
  Counted();
  if (!Ready()) return false;
  // Output already running counts as success. After Stop the same mixer goes back in, so its
  // channels and handles carry over.
  if (!gMixer->outputRunning) {
    if (!gBackend->AudioStart(gMixer->frequency())) return false;
    gBackend->SetAudioSource(gMixer);
    Locked lock;
    gMixer->outputRunning = true;
  }
  return true;
}

bool Stop() {
  Counted();
  if (!Ready()) return false;
  {
    // The lock ends with this block, so AudioStop is not called while holding it. Channels keep
    // their run state, and one left playing reports Stalled until Start.
    Locked lock;
    gMixer->outputRunning = false;
  }
  gBackend->AudioStop();
  return true;
}

void Free() {
  Counted();
  if (!gMixer) return;
  if (!Ready()) {  // the backend has gone: nothing is pulling the mixer any more
    delete gMixer;
    gMixer = nullptr;
    gBackend = nullptr;
    return;
  }
  // Declared outside the locked block so that the channels are destroyed only after the source is
  // detached and the output freed. gBackend is cleared at the end because the lock and the calls
  // before it go through it.
  std::vector<std::unique_ptr<Channel>> doomed;
  {
    Locked lock;
    gMixer->RemoveAll(doomed);
  }
  gBackend->SetAudioSource(nullptr);
  gBackend->AudioFree();
  doomed.clear();
  delete gMixer;
  gMixer = nullptr;
  gBackend = nullptr;
}

Handle MusicLoad(const std::string& path, uint32_t flags) {
  Counted();
  if (!Ready()) return 0;
  std::vector<char> data;
  if (!ReadFile(path, data)) return 0;
  int ramp = (flags & (kRamp | kRampSensitive)) ? -1 : 0;
  // The decoder is made for the mixer's rate, which is why the attributes report that one rate for
  // every channel.
  auto decoder = MakeModuleDecoder(std::move(data), gMixer->frequency(), ramp);
  if (!decoder) return 0;
  return AddChannel(std::move(decoder), ChannelKind::Music, flags);
}

bool MusicPlay(Handle music) {
  Counted();
  // Streams and music share one handle table, so the kind is tested before playing.
  return WithChannel(music, false,
                     [](Channel& c, Locked&) { return c.kind == ChannelKind::Music && Play(c); });
}

bool MusicFree(Handle music) {
  Counted();
  return WithChannel(music, false, [&](Channel& c, Locked& lock) {
    if (c.kind != ChannelKind::Music) return false;
    gMixer->Remove(music, lock.doomed);
    return true;
  });
}

bool MusicGetOrderRow(Handle music, int32_t* order, int32_t* row) {
  Counted();
  return WithChannel(music, false, [&](Channel& c, Locked&) {
    return c.kind == ChannelKind::Music && c.decoder->OrderRow(order, row);
  });
}

Handle StreamCreateFile(const std::string& path, uint32_t flags) {
  Counted();
  if (!Ready()) return 0;
  std::vector<unsigned char> data;
  if (!ReadFile(path, data)) return 0;
  auto decoder = MakeMp3Decoder(std::move(data), gMixer->frequency());
  if (!decoder) return 0;
  return AddChannel(std::move(decoder), ChannelKind::Stream, flags & kLoop);
}

bool StreamPlay(Handle stream, bool flush, uint32_t flags) {
  Counted();
  return WithChannel(stream, false, [&](Channel& c, Locked&) {
    if (c.kind != ChannelKind::Stream) return false;
    // Flush starts over from frame 0; without it a paused stream goes on from where it was. Play
    // rewinds an ended one either way.
    if (flush) {
      if (!c.decoder->Seek(0)) return false;
      c.ended = false;
      c.position = 0;
    }
    // Replaces the loop setting given at creation, so a looping stream needs kLoop on each play.
    c.loop = (flags & kLoop) != 0;
    return Play(c);
  });
}

bool StreamFree(Handle stream) {
  Counted();
  return WithChannel(stream, false, [&](Channel& c, Locked& lock) {
    if (c.kind != ChannelKind::Stream) return false;
    gMixer->Remove(stream, lock.doomed);
    return true;
  });
}

State ChannelIsActive(Handle channel) {
  Counted();
  return WithChannel(channel, State::Stopped, [](Channel& c, Locked&) {
    switch (c.run) {
      case Channel::Run::Playing: return gMixer->outputRunning ? State::Playing : State::Stalled;
      case Channel::Run::Paused: return State::Paused;
      case Channel::Run::Stopped: break;
    }
    return State::Stopped;
  });
}

bool ChannelPause(Handle channel) {
  Counted();
  return WithChannel(channel, false, [](Channel& c, Locked&) {
    if (c.run != Channel::Run::Playing) return false;
    c.run = Channel::Run::Paused;
    return true;
  });
}

bool ChannelResume(Handle channel) {
  Counted();
  return WithChannel(channel, false, [](Channel& c, Locked&) {
    // A stopped channel is refused here and has to go through a play call.
    if (c.run != Channel::Run::Paused) return false;
    c.run = Channel::Run::Playing;
    return true;
  });
}

bool ChannelStop(Handle channel) {
  Counted();
  return WithChannel(channel, false, [&](Channel& c, Locked& lock) {
    // Nothing is rewound, so playing again goes on from here unless the channel had ended. A
    // self-freeing one is removed instead, and its handle stops working.
    c.run = Channel::Run::Stopped;
    if (c.autoFree) gMixer->Remove(channel, lock.doomed);
    return true;
  });
}

bool ChannelGetAttributes(Handle channel, int32_t* frequency, int32_t* volume, int32_t* pan) {
  Counted();
  return WithChannel(channel, false, [&](Channel& c, Locked&) {
    if (frequency) *frequency = gMixer->frequency();
    if (volume) *volume = c.volume;
    if (pan) *pan = c.pan;
    return true;
  });
}

bool ChannelSetAttributes(Handle channel, int32_t frequency, int32_t volume, int32_t pan) {
  Counted();
  return WithChannel(channel, false, [&](Channel& c, Locked&) {
    // All three values are judged before any is stored: volume 300 under a maximum of 250 also
    // leaves a valid pan unset. The frequency is checked but not stored, as it cannot differ from
    // the mixer's.
    bool freqOk =
        frequency == kFrequencyUnchanged || frequency == 0 || frequency == gMixer->frequency();
    bool volOk =
        volume == kVolumeUnchanged || (volume >= 0 && volume <= GetConfig(Option::MaxVolume));
    bool panOk = pan == kPanUnchanged || (pan >= -100 && pan <= 100);
    if (!freqOk || !volOk || !panOk) return false;
    if (volume != kVolumeUnchanged) c.volume = volume;
    if (pan != kPanUnchanged) c.pan = pan;
    return true;
  });
}

int64_t ChannelGetPosition(Handle channel) {
  Counted();
  // -1 tells a dead handle from a channel at its start, which gives 0.
  return WithChannel(channel, int64_t{-1}, [](Channel& c, Locked&) { return c.position; });
}

bool ChannelSetPosition(Handle channel, uint64_t position) {
  Counted();
  return WithChannel(channel, false, [&](Channel& c, Locked&) {
    // A negative length sets no upper bound. The unsigned test comes first so that the casts
    // cannot turn a huge position negative. The length itself is accepted: for 1000 frames, 1000
    // passes and 1001 fails.
    int64_t length = c.decoder->LengthFrames();
    if (position > static_cast<uint64_t>(INT64_MAX) ||
        (length >= 0 && static_cast<int64_t>(position) > length))
      return false;
    if (!c.decoder->Seek(static_cast<int64_t>(position))) return false;
    c.position = static_cast<int64_t>(position);
    // Left set, this flag would make Play seek back to 0 and lose the new position.
    c.ended = false;
    return true;
  });
}

float ChannelTakePeak(Handle channel) {
  Counted();
  return WithChannel(channel, 0.0f, [](Channel& c, Locked&) {
    // Reading clears the peak, so two callers on one channel would take values from each other.
    float p = c.peak;
    c.peak = 0.0f;
    return p;
  });
}

int64_t CallCount() { return gCalls.load(std::memory_order_relaxed); }

}  // namespace kel::audio
