// Whole sessions of the real game through the session runner, each in a
// copy of the program folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/textfields.h"
#include "temp_program_dir.h"
#include "tools/session_runner/session.h"

namespace kel::test {

namespace fs = std::filesystem;

// A copy of the whole program folder (the demo world beside the
// executables, less the executables themselves) in `into`.
inline void CopyProgramFolder(const fs::path& into) {
  const fs::path program = KEL_PROGRAM_DIR;
  auto isExecutable = [&](const fs::directory_entry& e) {
    return e.path().parent_path() == program && e.is_regular_file() &&
           (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
  };
  for (const auto& e : fs::directory_iterator(program)) {
    if (isExecutable(e)) continue;
    fs::copy(e.path(), into / e.path().filename(), fs::copy_options::recursive);
  }
  // The copy is whole: every file of the program folder is there.
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(program)) {
    if (!e.is_regular_file() || isExecutable(e)) continue;
    ++files;
    ASSERT_TRUE(fs::exists(into / fs::relative(e.path(), program))) << e.path();
  }
  ASSERT_GT(files, 50) << "the demo world is not in " << program;
  ASSERT_TRUE(fs::exists(into / "Gfx" / "kelgame.pal"));
}

// Runs a timeline in `folder`, its shots and record there too.
inline session::Result RunIn(const fs::path& folder, const std::string& timeline) {
  session::Script script;
  std::string error;
  EXPECT_TRUE(session::ParseTimeline(timeline, script, error)) << error;
  session::Options opt;
  opt.programDir = folder.string();
  opt.outDir = folder.string();
  opt.textsFile = (folder / "texts.tsv").string();
  return session::Run(script, opt);
}

inline std::string TimelineFile(const std::string& name) {
  return ReadWholeFileReal(std::string(KEL_SOURCE_DIR) + "/tests/e2e/" + name);
}

// One drawn text of a session's record, with its flip, virtual time and place.
struct Drawn {
  long flip = 0;
  int64_t ms = 0;
  int x = 0, y = 0;
  std::string text;
};

// The flip of the first drawn text that `pred` holds for; -1 when none.
template <typename Pred>
long FirstFlip(const std::vector<Drawn>& texts, Pred pred) {
  auto it = std::find_if(texts.begin(), texts.end(), pred);
  return it == texts.end() ? -1L : it->flip;
}

// Every session starts from a copy of the whole program folder and may
// leave in errors.log only its first line and the lines its test expects.
class Session : public ::testing::Test {
 protected:
  void SetUp() override { CopyProgramFolder(dir.path()); }

  void TearDown() override { CheckLog(dir.path()); }

  // errors.log in `folder` holds its first line, then only lines that begin
  // with one of the expected ones, and each expected one at least once.
  void CheckLog(const fs::path& folder) const {
    std::ifstream in(folder / "errors.log", std::ios::binary);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "no errors.log in " << folder;
    EXPECT_EQ(line, "Initialized error log.\r");
    std::vector<bool> seen(expectedLog_.size());
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      bool expected = false;
      for (size_t i = 0; i < expectedLog_.size(); ++i) {
        if (line.rfind(expectedLog_[i], 0) == 0) expected = seen[i] = true;
      }
      EXPECT_TRUE(expected) << "errors.log: " << line;
    }
    for (size_t i = 0; i < expectedLog_.size(); ++i)
      EXPECT_TRUE(seen[i]) << "not logged: " << expectedLog_[i];
  }

  // errors.log is to hold lines beginning with `line` (at least one).
  void ExpectLogged(std::string line) { expectedLog_.push_back(std::move(line)); }

  session::Result RunTimeline(const std::string& text) { return RunIn(dir.path(), text); }
  session::Result RunFile(const std::string& name) { return RunTimeline(TimelineFile(name)); }
  std::string Record() const { return dir.Read("texts.tsv"); }
  // The texts of the record, one per line, without the other columns.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    std::istringstream in(Record());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("text\t", 0) == 0) out.push_back(line.substr(line.rfind('\t') + 1));
    }
    return out;
  }
  bool Drew(const std::string& needle) const {
    for (const auto& t : Texts()) {
      if (t.find(needle) != std::string::npos) return true;
    }
    return false;
  }
  // Whether a text that is exactly `text` was drawn.
  bool DrewExactly(const std::string& text) const {
    for (const auto& t : Texts()) {
      if (t == text) return true;
    }
    return false;
  }
  // The drawn texts of the record in their order (the record's columns:
  // kind, flip, ms, x, y, colour, text).
  std::vector<Drawn> Drawings() const {
    std::vector<Drawn> out;
    std::istringstream in(Record());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("text\t", 0) != 0) continue;
      std::istringstream f(line);
      std::string kind, flip, ms, x, y, colour, text;
      std::getline(f, kind, '\t');
      std::getline(f, flip, '\t');
      std::getline(f, ms, '\t');
      std::getline(f, x, '\t');
      std::getline(f, y, '\t');
      std::getline(f, colour, '\t');
      std::getline(f, text);
      out.push_back({std::stol(flip), std::stoll(ms), std::stoi(x), std::stoi(y), text});
    }
    return out;
  }
  // The virtual times at which a text starting with `start` was drawn.
  std::vector<int64_t> DrawnAt(const std::string& start) const {
    std::vector<int64_t> out;
    for (const Drawn& d : Drawings()) {
      if (d.text.rfind(start, 0) == 0) out.push_back(d.ms);
    }
    return out;
  }
  // Whether a text starting with `start` was drawn.
  bool DrewStart(const std::string& start) const { return !DrawnAt(start).empty(); }

  TempProgramDir dir;
  std::vector<std::string> expectedLog_;
};

}  // namespace kel::test
