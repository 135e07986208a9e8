// Test support: a one-second tone as an MP3 file, made at test time with
// sox (the tone) and lame (the encoding). Left 441 Hz; in a stereo file the
// right is 882 Hz, so the two sides can be told apart.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kel::testing_music {

struct ToneMp3 {
  int rate = 44100;
  int channels = 2;
  bool id3 = false;  // an ID3v2 tag in front
};

// Writes the file at `path`; a failed tool fails the test.
inline void MakeToneMp3(const std::filesystem::path& path, const ToneMp3& t) {
  const std::string wav = path.string() + ".wav";
  const std::string tones = t.channels == 1 ? "sine 441" : "sine 441 sine 882";
  const std::string sox = "sox -n -r " + std::to_string(t.rate) + " -c " +
                          std::to_string(t.channels) + " -b 16 '" + wav + "' synth 1.0 " + tones +
                          " vol 0.5 >/dev/null 2>&1";
  ASSERT_EQ(std::system(sox.c_str()), 0) << sox;
  // 64 kbit/s at the tone's own rate (--resample keeps lame from choosing
  // a lower one), with the encoder's length note, so the length is exact.
  const std::string lame = "lame --quiet -b 64 --resample " + std::to_string(t.rate / 1000.0) +
                           (t.channels == 1 ? " -m m" : " -m s") +
                           (t.id3 ? " --add-id3v2 --tt Theme" : "") + " '" + wav + "' '" +
                           path.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(lame.c_str()), 0) << lame;
  std::filesystem::remove(wav);
}

}  // namespace kel::testing_music
