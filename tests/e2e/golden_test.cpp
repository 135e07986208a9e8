// Golden frames of the demo world, and runs that repeat exactly.
//
// tests/e2e/golden.timeline takes five shots (the title screen, the story
// page, the world view with its NPCs, the same with the Tab outline, the
// quit box); tests/e2e/golden_frames.txt holds a hash of each. A change to
// what any of them shows fails here: look at the frames the failure names,
// and when the change is meant, regenerate the hashes with
//   KEL_UPDATE_GOLDEN=1 build/default/tests/test_e2e --gtest_filter='Golden.*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "session_fixture.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using test::Session;

const char* const kShots[] = {"title.png", "story.png", "world.png", "outline.png", "quit.png"};

// 64-bit FNV-1a of the file's bytes, in hex.
std::string Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

const fs::path kGoldenFile = fs::path(KEL_SOURCE_DIR) / "tests" / "e2e" / "golden_frames.txt";

std::map<std::string, std::string> ReadGolden() {
  std::map<std::string, std::string> golden;
  std::ifstream in(kGoldenFile);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name, hash;
    if (words >> name >> hash) golden[name] = hash;
  }
  return golden;
}

class Golden : public Session {};

TEST_F(Golden, FramesOfTheDemoWorldAreAsRecorded) {
  session::Result r = RunFile("golden.timeline");
  ASSERT_EQ(r.end, session::Result::End::Program) << r.why;
  ASSERT_EQ(r.exitCode, 0);

  std::map<std::string, std::string> now;
  for (const char* shot : kShots) {
    const std::string bytes = dir.Read(shot);
    ASSERT_FALSE(bytes.empty()) << shot << " was not taken";
    now[shot] = Hash(bytes);
  }
  if (const char* update = std::getenv("KEL_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream out(kGoldenFile, std::ios::binary);
    out << "# FNV-1a 64 of each shot of tests/e2e/golden.timeline (see "
           "tests/e2e/golden_test.cpp)\n";
    for (const char* shot : kShots) out << shot << ' ' << now[shot] << '\n';
    std::printf("wrote %s\n", kGoldenFile.c_str());
    return;
  }
  const std::map<std::string, std::string> golden = ReadGolden();
  // The frames of a failing run are kept for a look.
  const fs::path kept = fs::path(testing::TempDir()) / ("kel-golden-" + std::to_string(::getpid()));
  for (const char* shot : kShots) {
    auto it = golden.find(shot);
    ASSERT_NE(it, golden.end()) << shot << " has no hash in " << kGoldenFile;
    if (it->second == now[shot]) continue;
    fs::create_directories(kept);
    fs::copy_file(dir.path() / shot, kept / shot, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << shot << " changed (hash " << now[shot] << ", recorded " << it->second
                  << "); the new frame is " << (kept / shot).string();
  }
}

// The same seed and timeline give the same run: byte-identical records of
// the drawn texts and byte-identical frames.
TEST_F(Golden, TheSameSeedAndTimelineGiveTheSameRunTwice) {
  const std::string timeline = test::TimelineFile("golden.timeline");
  session::Result first = RunTimeline(timeline);
  ASSERT_EQ(first.end, session::Result::End::Program) << first.why;

  test::TempProgramDir again;
  test::CopyProgramFolder(again.path());
  session::Result second = test::RunIn(again.path(), timeline);
  ASSERT_EQ(second.end, session::Result::End::Program) << second.why;
  CheckLog(again.path());

  EXPECT_EQ(first.flips, second.flips);
  EXPECT_EQ(first.timeMs, second.timeMs);
  const std::string texts = dir.Read("texts.tsv");
  EXPECT_GT(texts.size(), 1000u);
  EXPECT_TRUE(texts == again.Read("texts.tsv")) << "the drawn-text records differ";
  for (const char* shot : kShots) {
    const std::string a = dir.Read(shot);
    EXPECT_FALSE(a.empty()) << shot;
    EXPECT_TRUE(a == again.Read(shot)) << shot << " differs";
  }
}

}  // namespace
}  // namespace kel
