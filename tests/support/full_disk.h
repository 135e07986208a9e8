// A full disk for one test: writes through the file layer may put at most
// `bytes` more bytes on the disk, then fail as a full disk does (ENOSPC).
#pragma once

#include <cerrno>
#include <cstdint>

#include "platform/files/file_steps.h"

namespace kel::test {

class FullDisk : public platform::FileSteps {
 public:
  explicit FullDisk(uint64_t bytesLeft) : left_(bytesLeft), use_(*this) {}
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  int Write(int fd, std::string_view bytes) override {
    const bool fits = bytes.size() <= left_;
    std::string_view part = fits ? bytes : bytes.substr(0, static_cast<size_t>(left_));
    if (int err = FileSteps::Write(fd, part)) return err;
    left_ -= part.size();
    return fits ? 0 : ENOSPC;
  }

 private:
  uint64_t left_;
  platform::UseFileSteps use_;
};

}  // namespace kel::test
