// Shared set-up of the fuzz targets: a program folder of their own, whose
// errors.log goes nowhere, so the loaders' logging costs next to nothing;
// a fresh program-wide state for every input; and the helpers the targets
// use to lay an input out as files.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_state.h"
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

// The start of every input: the scratch folder, and every program-wide value
// (and the guard's repeat counts) back to its start, so no input depends on
// what an earlier one left behind.
inline void BeginInput() {
  UseScratchProgramDir();
  ResetRunState();
}

// Splits an input into `parts` pieces at the marker "#~#\n"; missing pieces
// are empty and the last one takes whatever follows. The marker is what the
// committed seeds use between their files.
inline constexpr std::string_view kPartMarker = "#~#\n";
inline std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> out;
  while (out.size() + 1 < parts) {
    size_t at = rest.find(kPartMarker);
    if (at == std::string_view::npos) break;
    out.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kPartMarker.size());
  }
  out.emplace_back(rest);
  out.resize(parts);
  return out;
}

// A file of the scratch program folder ("data/temp/npc.dat"), written or
// read whole; a missing file reads as empty.
inline void WriteScratch(const std::string& rel, std::string_view bytes) {
  std::ofstream(ScratchDir() / rel, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline std::string ReadScratch(const std::string& rel) {
  std::ifstream in(ScratchDir() / rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline bool FileExistsInScratch(const std::string& rel) {
  std::error_code ec;
  return std::filesystem::exists(ScratchDir() / rel, ec);
}
inline void RemoveScratch(const std::string& rel) {
  std::error_code ec;
  std::filesystem::remove(ScratchDir() / rel, ec);
}

// Little-endian words of a byte string, for the oracles.
inline int16_t I16At(std::string_view s, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}
inline int32_t I32At(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

// The numbers of a plain text data file (decimal digits, fields separated
// by commas or line ends, no empty field), for oracles that know what such
// a file reads as; false for any other text. A number of more than twelve
// digits stands as 999999999999, above every 32-bit value.
inline bool PlainNumbers(std::string_view text, std::vector<uint64_t>& out) {
  std::string field;
  auto flush = [&] {
    if (field.empty()) return;
    field.erase(0, std::min(field.find_first_not_of('0'), field.size() - 1));
    out.push_back(field.size() > 12 ? 999999999999ull : std::stoull(field));
    field.clear();
  };
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      field += c;
    } else if (c == ',') {
      if (field.empty()) return false;
      flush();
    } else if (c == '\r' || c == '\n') {
      flush();
    } else {
      return false;
    }
  }
  flush();
  return true;
}

// A failed oracle: the fuzzer reports the input as a crash, after the line
// that names what did not hold.
[[noreturn]] inline void Fail(const char* what = "", int line = 0) {
  std::fprintf(stderr, "fuzz oracle failed, line %d: %s\n", line, what);
  __builtin_trap();
}

}  // namespace kel::fuzz

#define FUZZ_CHECK(cond)                             \
  do {                                               \
    if (!(cond)) ::kel::fuzz::Fail(#cond, __LINE__); \
  } while (false)
