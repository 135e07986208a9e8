// A fresh program folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/paths.h"

namespace kel::test {

// Gives a test its own program folder for as long as the object lives. The constructor creates it
// and points the platform layer at it; the destructor restores the previous folder, then deletes
// the tree. Because each object remembers the folder it replaced, nested ones must end in reverse
// order.
class TempProgramDir {
 public:
  TempProgramDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("kel-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
    previous_ = platform::ProgramDir();
    platform::SetProgramDir(path_);
  }
  ~TempProgramDir() {
    platform::SetProgramDir(previous_);
    // With an error code, remove_all reports failure without throwing, which would end the program
    // from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

  void Mkdir(const std::string& rel) const { std::filesystem::create_directories(path_ / rel); }
  void Write(const std::string& rel, const std::string& bytes) const {
    auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& rel) const {
    // A file that cannot be opened reads as an empty string, so use Exists to tell missing from
    // empty.
    std::ifstream in(path_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(const std::string& rel) const { return std::filesystem::exists(path_ / rel); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace kel::test
