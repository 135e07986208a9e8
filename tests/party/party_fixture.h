// A program folder of its own for each party test: a fresh temporary folder
// with data\, data\temp\ and data\save1\, and the party state cleared.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "state/party_state.h"

namespace kel::test {

// The tables are globals shared by all tests in the program, so whatever is left out here leaks
// from one test into the next.
inline void ClearPartyState() {
  Party.Fill(PartyMember{});
  Equipment.Fill(EquipSet{});
  PartyItems.Fill(0);
  Items.Fill(Item{});
  Spells.Fill(Spell{});
  // -1 marks an empty place; 0 would not do, since it is a valid spell number.
  SpellList.Fill(-1);
  Gold = 0;
}

// A file that does not exist gives an empty string, the same as an empty file.
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  // Binary mode keeps the \r\n pairs and raw bytes exactly as given.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class PartyFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test name and process id together keep tests that run at the same time out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("kel_party_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    // Clears what an interrupted run may have left under the same name.
    std::filesystem::remove_all(dir_);
    for (const char* sub : {"data/temp", "data/save1"})
      std::filesystem::create_directories(dir_ / sub);
    platform::SetProgramDir(dir_);
    ClearPartyState();
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a failed clean-up cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path File(const std::string& rel) const { return dir_ / rel; }
  void Put(const std::string& rel, const std::string& bytes) const {
    WriteBytes(dir_ / rel, bytes);
  }
  std::string Get(const std::string& rel) const { return ReadBytes(dir_ / rel); }

  // The lines of errors.log written so far (none when it does not exist).
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::string all = ReadBytes(dir_ / "errors.log");
    size_t at = 0;
    while (at < all.size()) {
      size_t end = all.find("\r\n", at);
      // A last line without a line end still counts; at then passes the size and the loop stops.
      if (end == std::string::npos) end = all.size();
      lines.push_back(all.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  std::filesystem::path dir_;
};

}  // namespace kel::test
