// MP3 streams through libmpg123's classic API: a handle reading the file's
// bytes from memory (so the audio callback never waits on the disk),
// decoding to 32-bit float stereo at the output frequency.
#include <mpg123.h>

#include <algorithm>
#include <cstring>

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

// Owns both the library handle and the memory it reads through a raw pointer. The destructor body
// runs before file_ is destroyed, so the handle is closed while its bytes still exist.
class Mp3Decoder final : public Decoder {
 public:
  Mp3Decoder(mpg123_handle* mh, std::unique_ptr<MemoryFile> file, int64_t length)
      : mh_(mh), file_(std::move(file)), length_(length) {}
  ~Mp3Decoder() override {
    mpg123_close(mh_);
    mpg123_delete(mh_);
  }

  int Read(float* out, int frames) override {
    int done = 0;
    while (done < frames) {
      size_t bytes = 0;
      int rc = mpg123_read(mh_, reinterpret_cast<unsigned char*>(out + 2 * done),
                           static_cast<size_t>(frames - done) * 2 * sizeof(float), &bytes);
      // Counted before rc is examined, so frames delivered along with an end or error code are
      // kept. A stereo float frame takes 8 bytes: 4096 bytes are 512 frames.
      done += static_cast<int>(bytes / (2 * sizeof(float)));
      if (rc == MPG123_NEW_FORMAT) continue;  // the format is fixed; go on
      if (rc != MPG123_OK || bytes == 0) break;
    }
    return done;
  }

  bool Seek(int64_t frame) override {
    // A frame equal to the length is accepted; with an unknown length (-1) the library alone
    // judges the upper end.
    if (frame < 0 || (length_ >= 0 && frame > length_)) return false;
    return mpg123_seek(mh_, static_cast<off_t>(frame), SEEK_SET) >= 0;
  }

  int64_t LengthFrames() const override { return length_; }

 private:
  mpg123_handle* mh_;
  std::unique_ptr<MemoryFile> file_;
  int64_t length_;
};

}  // namespace

std::unique_ptr<Decoder> MakeMp3Decoder(std::vector<unsigned char> data, int frequency) {
  if (data.empty()) return nullptr;
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return nullptr;
  // Held on the heap so that the address given to mpg123_open_handle stays valid when ownership
  // moves into the decoder.
  auto file = std::make_unique<MemoryFile>();
  file->data = std::move(data);
  // The order matters: all formats are cleared before the single wanted one is allowed, and the
  // reader callbacks are in place before the open uses them. The first failure skips the rest.
  bool ok = mpg123_param(mh, MPG123_FLAGS,
                         MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT | MPG123_QUIET | MPG123_GAPLESS,
                         0) == MPG123_OK &&
            mpg123_format_none(mh) == MPG123_OK &&
            mpg123_format(mh, frequency, MPG123_STEREO, MPG123_ENC_FLOAT_32) == MPG123_OK &&
            mpg123_replace_reader_handle(mh, MemRead, MemSeek, nullptr) == MPG123_OK &&
            mpg123_open_handle(mh, file.get()) == MPG123_OK;
  long rate = 0;
  int channels = 0, encoding = 0;
  // Read's frame arithmetic relies on exactly this format, so any other result is refused.
  ok = ok && mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK && rate == frequency &&
       channels == 2 && encoding == MPG123_ENC_FLOAT_32;
  // Scanning the whole stream makes the length below exact instead of an estimate.
  if (ok) ok = mpg123_scan(mh) == MPG123_OK;
  if (!ok) {
    // No Mp3Decoder owns the handle yet, so it is released by hand, before file goes out of scope.
    mpg123_close(mh);
    mpg123_delete(mh);
    return nullptr;
  }
  off_t length = mpg123_length(mh);
  return std::make_unique<Mp3Decoder>(mh, std::move(file),
                                      length < 0 ? -1 : static_cast<int64_t>(length));
}

}  // namespace kel::audio
