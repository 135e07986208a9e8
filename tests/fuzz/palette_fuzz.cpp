// The palette file reader on any text. No crash, no hang; the flags of
// every colour stay 0. On a file of plain numbers (digits separated by
// commas or line ends) the colours are exactly what the file's rule gives:
// each colour takes the next three numbers, a number above 255 fails that
// colour (its channels not yet read stay as they were) and the next colour
// starts after it; colours past the end of the numbers stay as they were.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/devices.h"
#include "fuzz_support.h"
#include "state/globals.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  static const bool folder = [] {
    std::filesystem::create_directories(kel::fuzz::ScratchDir() / "gfx");
    return true;
  }();
  (void)folder;
  const std::string text(reinterpret_cast<const char*>(data), size);
  kel::fuzz::WriteScratch("gfx/kelgame.pal", text);
  for (size_t i = 0; i < 256; ++i)
    kel::Pal[i] = {static_cast<uint8_t>(i), 7, static_cast<uint8_t>(255 - i), 0};
  kel::platform::Palette start = kel::Pal;
  kel::LoadPaletteFile();
  for (const auto& e : kel::Pal) FUZZ_CHECK(e.flags == 0);

  std::vector<uint64_t> numbers;
  if (!kel::fuzz::PlainNumbers(text, numbers)) return 0;
  size_t next = 0;
  for (size_t i = 0; i < 256; ++i) {
    uint8_t* channels[3] = {&start[i].red, &start[i].green, &start[i].blue};
    for (uint8_t* c : channels) {
      if (next >= numbers.size()) break;
      const uint64_t v = numbers[next++];
      if (v > 255) break;
      *c = static_cast<uint8_t>(v);
    }
  }
  for (size_t i = 0; i < 256; ++i) {
    FUZZ_CHECK(kel::Pal[i].red == start[i].red && kel::Pal[i].green == start[i].green &&
               kel::Pal[i].blue == start[i].blue);
  }
  return 0;
}
