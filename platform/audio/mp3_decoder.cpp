// MP3 streams through libmpg123's classic API: a handle reading the file's
// bytes from memory (so the audio callback never waits on the disk),
// decoding to 32-bit float stereo (a mono file on both sides) at the file's
// own rate, which the decoder brings to the output frequency.
#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/audio/decoder.h"

namespace kel::audio {

namespace {

// The file's bytes and the read place shared by MemRead and MemSeek. pos stays within
// 0..data.size(), so the subtraction in MemRead cannot wrap.
struct MemoryFile {
  std::vector<unsigned char> data;
  size_t pos = 0;
};

// Copies what is left when less than count remains; at the end it returns 0, which libmpg123 takes
// as end of file.
mpg123_ssize_t MemRead(void* handle, void* buf, size_t count) {
  auto* f = static_cast<MemoryFile*>(handle);
  size_t n = std::min(count, f->data.size() - f->pos);
  std::memcpy(buf, f->data.data() + f->pos, n);
  f->pos += n;
  return static_cast<mpg123_ssize_t>(n);
}

// Returns the new place, or -1 with pos unmoved when the target lies outside the data; the end
// itself is allowed. In a 1000-byte file, SEEK_END with -128 gives 872.
off_t MemSeek(void* handle, off_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(handle);
  int64_t base = whence == SEEK_SET   ? 0
                 : whence == SEEK_CUR ? static_cast<int64_t>(f->pos)
                                      : static_cast<int64_t>(f->data.size());
  int64_t to = base + static_cast<int64_t>(offset);
  if (to < 0 || to > static_cast<int64_t>(f->data.size())) return -1;
  f->pos = static_cast<size_t>(to);
  return static_cast<off_t>(to);
}

// Output frame n is the file's frame n * rate / frequency, taken between
// the two frames around it (linear interpolation), so every output frame
// depends only on its place: a seek lands on exactly what playing on would
// give. At the output frequency itself the frames pass unchanged.
class Mp3Decoder final : public Decoder {
 public:
  Mp3Decoder(mpg123_handle* mh, std::unique_ptr<MemoryFile> file, int64_t fileLength, long rate,
             int frequency)
      : mh_(mh), file_(std::move(file)), rate_(rate), frequency_(frequency) {
    length_ = fileLength < 0 ? -1 : (fileLength * frequency_ + rate_ - 1) / rate_;
  }
  ~Mp3Decoder() override {
    mpg123_close(mh_);
    mpg123_delete(mh_);
  }

  int Read(float* out, int frames) override {
    int done = 0;
    for (; done < frames; ++done, ++next_) {
      const int64_t place = next_ * rate_;
      const int64_t at = place / frequency_;
      const int64_t part = place % frequency_;
      if (!Have(at)) break;  // the file's end
      const bool between = part != 0 && Have(at + 1);
      const float* a = Frame(at);
      float* o = out + 2 * done;
      if (!between) {
        o[0] = a[0];
        o[1] = a[1];
        continue;
      }
      const float* b = a + 2;
      const float t = static_cast<float>(static_cast<double>(part) / frequency_);
      o[0] = a[0] + (b[0] - a[0]) * t;
      o[1] = a[1] + (b[1] - a[1]) * t;
    }
    return done;
  }

  bool Seek(int64_t frame) override {
    if (frame < 0 || (length_ >= 0 && frame > length_)) return false;
    if (frame > std::numeric_limits<int64_t>::max() / rate_) return false;
    const int64_t at = frame * rate_ / frequency_;
    if (mpg123_seek(mh_, static_cast<off_t>(at), SEEK_SET) < 0) return false;
    buffer_.clear();
    bufferStart_ = at;
    fileEnded_ = false;
    next_ = frame;
    return true;
  }

  int64_t LengthFrames() const override { return length_; }

 private:
  static constexpr size_t kChunkFrames = 4096;

  const float* Frame(int64_t at) const {
    return buffer_.data() + 2 * static_cast<size_t>(at - bufferStart_);
  }
  int64_t BufferEnd() const { return bufferStart_ + static_cast<int64_t>(buffer_.size() / 2); }

  // Decodes on until the file's frame `at` is in the buffer (false at the
  // file's end). Frames before the one before `at` are let go first.
  bool Have(int64_t at) {
    while (at >= BufferEnd()) {
      if (fileEnded_) return false;
      const int64_t keep = std::max(bufferStart_, std::min(at - 1, BufferEnd()));
      buffer_.erase(buffer_.begin(), buffer_.begin() + 2 * (keep - bufferStart_));
      bufferStart_ = keep;
      const size_t had = buffer_.size();
      buffer_.resize(had + 2 * kChunkFrames);
      size_t bytes = 0;
      int rc = mpg123_read(mh_, reinterpret_cast<unsigned char*>(buffer_.data() + had),
                           kChunkFrames * 2 * sizeof(float), &bytes);
      buffer_.resize(had + 2 * (bytes / (2 * sizeof(float))));
      // MPG123_NEW_FORMAT comes once, at the start: the format is fixed.
      if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) fileEnded_ = true;
      if (rc == MPG123_OK && bytes == 0) fileEnded_ = true;
    }
    return true;
  }

  mpg123_handle* mh_;
  std::unique_ptr<MemoryFile> file_;
  int64_t rate_;       // the file's frames a second
  int64_t frequency_;  // the output's
  int64_t length_ = -1;
  int64_t next_ = 0;           // the next output frame
  std::vector<float> buffer_;  // decoded stereo frames of the file ...
  int64_t bufferStart_ = 0;    // ... from this one on
  bool fileEnded_ = false;
};

}  // namespace

std::unique_ptr<Decoder> MakeMp3Decoder(std::vector<unsigned char> data, int frequency) {
  if (data.empty() || frequency <= 0) return nullptr;
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return nullptr;
  auto file = std::make_unique<MemoryFile>();
  file->data = std::move(data);
  // Any of the rates MPEG audio has, as float stereo; the first frame
  // decides, and the format is then fixed to it.
  bool ok = mpg123_param(mh, MPG123_FLAGS,
                         MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT | MPG123_QUIET | MPG123_GAPLESS,
                         0) == MPG123_OK &&
            mpg123_format_none(mh) == MPG123_OK;
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; ok && i < rateCount; ++i)
    ok = mpg123_format(mh, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK;
  ok = ok && mpg123_replace_reader_handle(mh, MemRead, MemSeek, nullptr) == MPG123_OK &&
       mpg123_open_handle(mh, file.get()) == MPG123_OK;
  long rate = 0;
  int channels = 0, encoding = 0;
  ok = ok && mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK && rate > 0 &&
       rate <= 192000 && channels == 2 && encoding == MPG123_ENC_FLOAT_32;
  ok = ok && mpg123_format_none(mh) == MPG123_OK &&
       mpg123_format(mh, rate, MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK;
  if (ok) ok = mpg123_scan(mh) == MPG123_OK;
  if (!ok) {
    mpg123_close(mh);
    mpg123_delete(mh);
    return nullptr;
  }
  off_t length = mpg123_length(mh);
  return std::make_unique<Mp3Decoder>(
      mh, std::move(file), length < 0 ? -1 : static_cast<int64_t>(length), rate, frequency);
}

}  // namespace kel::audio
