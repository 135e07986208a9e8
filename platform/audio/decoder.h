// Decoders turn a song file held in memory into stereo float frames at the
// output frequency. One decoder belongs to one channel of the mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kel::audio {

class Decoder {
 public:
  virtual ~Decoder() = default;
  // Writes up to `frames` interleaved stereo frames; fewer than asked means
  // the song has ended (every later read gives 0 until a seek).
  virtual int Read(float* interleavedStereo, int frames) = 0;
  // Moves to `frame` exactly, counted from the song's start at the output
  // frequency. False (the place unchanged or undefined only on a failed
  // decoder) when the frame lies past the end.
  virtual bool Seek(int64_t frame) = 0;
  // The song's length in frames as the decoder reckons it (a module's to
  // within a few frames), or -1 when not known.
  virtual int64_t LengthFrames() const = 0;
  // For a module: the order and the row the song has reached (where the
  // last frame read lies). False for a decoder that has no such places.
  virtual bool OrderRow(int32_t* order, int32_t* row) const {
    (void)order;
    (void)row;
    return false;
  }
};

// Module songs through libopenmpt. Returns null when the data is not a
// module it can play. rampStrength: -1 the library's default, 0 off.
std::unique_ptr<Decoder> MakeModuleDecoder(std::vector<char> fileData, int frequency,
                                           int rampStrength);

// MP3 streams through libmpg123's classic reader API, reading from memory.
std::unique_ptr<Decoder> MakeMp3Decoder(std::vector<unsigned char> fileData, int frequency);

}  // namespace kel::audio
