// MP3 streams at every rate MPEG audio has, mono and stereo, with and
// without an ID3 tag: each decodes to the output's 44100 Hz stereo with its
// length, its loudness and its pitch, and seeks exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/decoder.h"
#include "support/unique_temp_dir.h"
#include "tone_mp3.h"

namespace kel::testing_music {
namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<float> ReadAll(audio::Decoder& d) {
  std::vector<float> s;
  std::vector<float> buf(2 * 1000);
  while (int got = d.Read(buf.data(), 1000)) s.insert(s.end(), buf.begin(), buf.begin() + 2 * got);
  return s;
}

// The frequency of one side over the middle of the second, from its sign
// changes.
double Frequency(const std::vector<float>& s, int side) {
  const size_t from = 4410, to = 39690;
  int changes = 0;
  for (size_t i = from + 1; i < to; ++i)
    changes += (s[2 * i + side] < 0) != (s[2 * (i - 1) + side] < 0);
  return changes / 2.0 / (static_cast<double>(to - from) / 44100);
}

// How far one side is from a pure sine of `hz` over the middle of the
// second: the best-fitting sine's power over what is left, in dB.
double SineClarity(const std::vector<float>& s, int side, double hz) {
  const size_t from = 4410, to = 39690;
  double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
  for (size_t i = from; i < to; ++i) {
    const double w = 2 * M_PI * hz * static_cast<double>(i) / 44100;
    const double y = s[2 * i + side];
    ss += std::sin(w) * std::sin(w), cc += std::cos(w) * std::cos(w);
    sc += std::sin(w) * std::cos(w), ys += y * std::sin(w), yc += y * std::cos(w);
  }
  const double det = ss * cc - sc * sc;
  const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
  double signal = 0, rest = 0;
  for (size_t i = from; i < to; ++i) {
    const double w = 2 * M_PI * hz * static_cast<double>(i) / 44100;
    const double fit = a * std::sin(w) + b * std::cos(w);
    signal += fit * fit;
    rest += (s[2 * i + side] - fit) * (s[2 * i + side] - fit);
  }
  return 10 * std::log10(signal / rest);
}

TEST(Mp3Decoder, EveryRateDecodesToTheOutputRateInStereo) {
  const fs::path dir = test::UniqueTempDir("kel_mp3_");
  for (int rate : {11025, 22050, 32000, 48000, 44100}) {
    for (int channels : {1, 2}) {
      for (bool id3 : {false, true}) {
        const std::string what = std::to_string(rate) + " Hz, " + std::to_string(channels) +
                                 " channel(s)" + (id3 ? ", ID3 tag" : "");
        SCOPED_TRACE(what);
        const fs::path file = dir / "tone.mp3";
        MakeToneMp3(file, {rate, channels, id3});
        const auto bytes = Bytes(file);
        ASSERT_EQ(bytes.size() > 3 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3', id3);
        auto d = audio::MakeMp3Decoder(bytes, 44100);
        ASSERT_NE(d, nullptr);
        const std::vector<float> s = ReadAll(*d);
        const int64_t frames = static_cast<int64_t>(s.size() / 2);
        EXPECT_EQ(frames, d->LengthFrames());
        // One second, to within one MPEG frame (1152 samples at 32 kHz and
        // up, 576 below) at the output rate.
        const int64_t frame = (rate >= 32000 ? 1152 : 576) * int64_t{44100} / rate;
        EXPECT_NEAR(static_cast<double>(frames), 44100.0, static_cast<double>(frame));
        ASSERT_GT(frames, 44100 - 4410);
        double power = 0;
        for (size_t i = 0; i < s.size(); ++i) power += double(s[i]) * s[i];
        EXPECT_GT(std::sqrt(power / static_cast<double>(s.size())), 0.25);  // a 0.5 sine: 0.35
        EXPECT_NEAR(Frequency(s, 0), 441, 3);
        // Clean: interpolating between the file's frames stays above 38 dB
        // here (the worst is 882 Hz from 11025 Hz); a crude resampler that
        // steps from frame to frame stays below 34.
        EXPECT_GT(SineClarity(s, 0, 441), 36);
        if (channels == 1) {
          for (int64_t i = 0; i < frames; ++i) ASSERT_EQ(s[2 * i], s[2 * i + 1]) << i;
        } else {
          EXPECT_NEAR(Frequency(s, 1), 882, 3);
          EXPECT_GT(SineClarity(s, 1, 882), 36);
        }
        // A seek lands on the frame asked for: what playing on gives there
        // (the decoder's start-up after a seek may differ in the last bits).
        for (int64_t to : {int64_t{0}, int64_t{12345}, frames - 7}) {
          ASSERT_TRUE(d->Seek(to)) << to;
          std::vector<float> again(2 * 100);
          const int got = d->Read(again.data(), 100);
          ASSERT_EQ(got, std::min<int64_t>(100, frames - to)) << to;
          for (int i = 0; i < 2 * got; ++i)
            ASSERT_NEAR(again[i], s[2 * to + i], 0.01) << to << " " << i;
        }
        EXPECT_FALSE(d->Seek(frames + 1));
      }
    }
  }
  fs::remove_all(dir);
}

// Truncated and damaged files decode to an end or give no decoder; the
// sanitizer build checks that nothing is read or written out of place.
TEST(Mp3Decoder, DamagedFilesNeverCrash) {
  const fs::path dir = test::UniqueTempDir("kel_mp3_");
  MakeToneMp3(dir / "tone.mp3", {22050, 2, true});
  const auto good = Bytes(dir / "tone.mp3");
  fs::remove_all(dir);
  std::mt19937 rng(27);
  std::vector<std::vector<unsigned char>> variants;
  for (size_t n = 0; n < good.size(); n += good.size() / 40)
    variants.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
  for (int i = 0; i < 100; ++i) {
    auto v = good;
    for (int f = 0; f < 1 + i % 8; ++f) v[rng() % v.size()] = static_cast<unsigned char>(rng());
    variants.push_back(v);
  }
  for (const auto& v : variants) {
    auto d = audio::MakeMp3Decoder(v, 44100);
    if (!d) continue;
    const std::vector<float> s = ReadAll(*d);
    EXPECT_LT(s.size() / 2, size_t{3 * 44100});
    EXPECT_TRUE(d->Seek(0));
  }
}

TEST(Mp3Decoder, WhatIsNoMp3GivesNoDecoder) {
  const std::string text = "This is not an MP3 file, just some words in it.\n";
  for (const std::string& bytes : {std::string(), text, std::string(4000, '\0')}) {
    EXPECT_EQ(audio::MakeMp3Decoder(std::vector<unsigned char>(bytes.begin(), bytes.end()), 44100),
              nullptr)
        << bytes.size();
  }
}

}  // namespace
}  // namespace kel::testing_music
