// Module songs through libopenmpt.
//
// Two settings matter: the song plays once ("play.at_end" = stop, so the
// end is exact and reads give 0 afterwards), and seeking re-syncs the
// samples that are already sounding at the target ("seek.sync_samples",
// off by default in the library), without which a sustained note that
// began before the target place would be silent after a seek.
#include <libopenmpt/libopenmpt.h>

#include <cmath>

#include "platform/audio/decoder.h"

namespace kel::audio {

namespace {

class ModuleDecoder final : public Decoder {
 public:
  ModuleDecoder(openmpt_module* mod, std::vector<char> data, int frequency)
      : mod_(mod), data_(std::move(data)), rate_(frequency) {
    length_ = static_cast<int64_t>(std::llround(openmpt_module_get_duration_seconds(mod_) * rate_));
    scratch_.resize(2 * 1024);
  }
  ~ModuleDecoder() override { openmpt_module_destroy(mod_); }

  int Read(float* out, int frames) override {
    int done = 0;
    while (done < frames) {
      size_t got = openmpt_module_read_interleaved_float_stereo(
          mod_, rate_, static_cast<size_t>(frames - done), out + 2 * done);
      if (got == 0) break;
      done += static_cast<int>(got);
    }
    return done;
  }

  bool Seek(int64_t frame) override {
    if (frame < 0 || frame > length_) return false;
    // The library lands on a row's start at or after the time asked, so aim
    // earlier until the landing place is before the target, then play the
    // rest of the way silently: the position is exact to the frame. At
    // least one frame is played (past the start), so the order and row the
    // library reports are those of the last frame played, as after playing
    // there; landing on a row's first frame would report that row instead.
    const double target = static_cast<double>(frame) / rate_;
    double aim = target;
    int64_t landed = 0;
    for (int attempt = 0;; ++attempt) {
      double at = openmpt_module_set_position_seconds(mod_, aim);
      landed = static_cast<int64_t>(std::llround(at * rate_));
      if (landed < frame || (landed == 0 && frame == 0)) break;
      if (aim <= 0.0 || attempt >= 32) {
        openmpt_module_set_position_seconds(mod_, 0.0);
        landed = 0;
        break;
      }
      aim = std::max(0.0, aim - (at - aim) - 0.005 * (attempt + 1));
    }
    int64_t skip = frame - landed;
    while (skip > 0) {
      int n = static_cast<int>(std::min<int64_t>(skip, static_cast<int64_t>(scratch_.size() / 2)));
      int got = Read(scratch_.data(), n);
      if (got <= 0) break;
      skip -= got;
    }
    return true;
  }

  int64_t LengthFrames() const override { return length_; }

  bool OrderRow(int32_t* order, int32_t* row) const override {
    if (order) *order = openmpt_module_get_current_order(mod_);
    if (row) *row = openmpt_module_get_current_row(mod_);
    return true;
  }

 private:
  openmpt_module* mod_;
  std::vector<char> data_;
  int rate_;
  int64_t length_ = 0;
  std::vector<float> scratch_;
};

}  // namespace

std::unique_ptr<Decoder> MakeModuleDecoder(std::vector<char> data, int frequency,
                                           int rampStrength) {
  if (data.empty()) return nullptr;
  const openmpt_module_initial_ctl ctls[] = {
      {"seek.sync_samples", "1"},
      {"play.at_end", "stop"},
      {nullptr, nullptr},
  };
  int error = 0;
  const char* message = nullptr;
  openmpt_module* mod =
      openmpt_module_create_from_memory2(data.data(), data.size(), openmpt_log_func_silent, nullptr,
                                         nullptr, nullptr, &error, &message, ctls);
  if (message) openmpt_free_string(message);
  if (!mod) return nullptr;
  openmpt_module_set_repeat_count(mod, 0);
  openmpt_module_set_render_param(mod, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, rampStrength);
  return std::make_unique<ModuleDecoder>(mod, std::move(data), frequency);
}

}  // namespace kel::audio
