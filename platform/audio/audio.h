// The audio layer: one output device, a mixer, MP3 streams and module songs.
//
// Everything the game asks of its audio goes through these functions, which
// work on handles. A handle is never reused: a handle whose channel has been
// freed (by a call, or by the channel itself when it ended) is stale, and
// every call given a stale or unknown handle does nothing and reports
// failure (state Stopped, position -1, no attributes).
//
// The mixer is pulled by the backend (SDL from its audio callback, headless
// from the virtual clock). The program side stays on one thread; every call
// below that touches channels takes the backend's audio lock, so the
// callback never sees a half-made change. Decoding files into channels is
// done before the lock is taken.
//
// Volumes run from 0 (silent) to the configured maximum volume value
// (MaxVolume, 250 unless set otherwise); pan from -100 (left) to 100 (right).
// Positions are counted in sample frames at the output frequency from the
// start of the song; a position read from a channel and set back lands on
// the same frame of the song.
#pragma once

#include <cstdint>
#include <string>

namespace kel::audio {

using Handle = uint32_t;

// What ChannelIsActive reports. Stalled: the channel plays, but the output
// is stopped, so nothing moves on.
enum class State : int32_t { Stopped = 0, Playing = 1, Stalled = 2, Paused = 3 };

// Settings, set before or after Init.
enum class Option : int32_t {
  MaxVolume = 3,     // the value that stands for full volume (default 250)
  StreamVolume = 5,  // global volume of MP3 streams, 0..MaxVolume (default MaxVolume)
  MusicVolume = 6,   // global volume of module songs, 0..MaxVolume (default MaxVolume)
};

// Load and play flags.
inline constexpr uint32_t kLoop = 0x4;             // start again at the end
inline constexpr uint32_t kRamp = 0x200;           // module: volume ramping
inline constexpr uint32_t kRampSensitive = 0x400;  // module: volume ramping, sensitive
inline constexpr uint32_t kAutoFree = 0x40000;     // module: freed when it ends or is stopped

// The "leave as it is" values of ChannelSetAttributes.
inline constexpr int32_t kFrequencyUnchanged = -1;
inline constexpr int32_t kVolumeUnchanged = -1;
inline constexpr int32_t kPanUnchanged = -101;

bool SetConfig(Option option, int32_t value);
int32_t GetConfig(Option option);

// Opens the output on the current backend at `frequency` Hz stereo and
// hands it the mixer. False when there is no backend, the device does not
// start, or the layer is already set up.
bool Init(int frequency);
bool IsInitialized();
// Stops and restarts the output; channels keep their state (a playing
// channel reads Stalled while the output is stopped).
bool Start();
bool Stop();
// Frees every channel and the output.
void Free();

// Module songs (Impulse Tracker and the other formats the decoder knows).
// MusicLoad returns 0 when the file cannot be read or decoded.
Handle MusicLoad(const std::string& path, uint32_t flags);
// Plays from the channel's present position (the start after a load).
bool MusicPlay(Handle music);
bool MusicFree(Handle music);

// A module's place: the order and the row it has reached (the row being
// heard at the channel's position). False for a stale handle or a stream.
bool MusicGetOrderRow(Handle music, int32_t* order, int32_t* row);

// MP3 streams. StreamPlay: flush restarts from the beginning, otherwise
// play goes on from the present position; kLoop in flags loops the stream.
Handle StreamCreateFile(const std::string& path, uint32_t flags);
bool StreamPlay(Handle stream, bool flush, uint32_t flags);
bool StreamFree(Handle stream);

// Channels: modules and streams alike.
State ChannelIsActive(Handle channel);
bool ChannelPause(Handle channel);   // only a playing channel
bool ChannelResume(Handle channel);  // only a paused channel
// Stops the channel; a module loaded with kAutoFree is freed by it.
bool ChannelStop(Handle channel);
// Frequency is the channel's playback rate (the output frequency); the
// layer does not change rates, so setting accepts only "unchanged", 0 (the
// channel's default rate) or the rate it has. A failed set changes nothing.
bool ChannelGetAttributes(Handle channel, int32_t* frequency, int32_t* volume, int32_t* pan);
bool ChannelSetAttributes(Handle channel, int32_t frequency, int32_t volume, int32_t pan);
// -1 when the handle is not a live channel.
int64_t ChannelGetPosition(Handle channel);
// False (nothing changed) for a position past the song's end.
bool ChannelSetPosition(Handle channel, uint64_t position);

// The loudest sample the channel put into the output (after its volume and
// the global volume) since the last call; 0 for a stale handle. Lets tests
// ask whether a channel was audible.
float ChannelTakePeak(Handle channel);

// How many calls the program has made of the functions above (all of them
// but GetConfig, which the mixer itself reads) since the program started.
// Lets tests tell that an operation asked nothing of the layer.
int64_t CallCount();

}  // namespace kel::audio
