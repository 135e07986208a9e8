// Shared set-up of the fuzz targets: a program folder of their own, whose
// errors.log goes nowhere, so the loaders' logging costs next to nothing.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/paths.h"

namespace kel::fuzz {

inline std::filesystem::path& ScratchDir() {
  static std::filesystem::path dir;
  return dir;
}

inline void UseScratchProgramDir() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& dir = ScratchDir();
  dir = std::filesystem::temp_directory_path() / ("kel_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "data" / "temp");
  std::error_code ec;
  std::filesystem::remove(dir / "errors.log", ec);
  std::filesystem::create_symlink("/dev/null", dir / "errors.log", ec);
  // A working spell list for the spell table loader.
  std::ofstream(dir / "data" / "temp" / "slist.dat", std::ios::binary) << std::string(60, '\xff');
  platform::SetProgramDir(dir);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchDir(), ignored);
  });
}

}  // namespace kel::fuzz
