// A full disk for one test: writes through the file layer may put at most
// `bytes` more bytes on the disk, then fail as a full disk does (ENOSPC).
#pragma once

#include <cstdint>

#include "platform/files/replace_file.h"

namespace kel::test {

class FullDisk {
 public:
  explicit FullDisk(uint64_t bytesLeft) { platform::LimitDiskSpaceForTests(bytesLeft); }
  ~FullDisk() { platform::LimitDiskSpaceForTests(std::nullopt); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

}  // namespace kel::test
