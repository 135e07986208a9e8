// LoadPrefs on any preferences file, and SavePrefs after it. No crash; the
// two words are taken as stored, a word the file does not hold reads as 0
// (an empty input stands for a missing file, which is created empty); the
// save writes exactly those two words, and loading them gives them again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "menus/prefs.h"
#include "state/globals.h"

namespace {

int16_t WordOr0(const std::string& s, size_t at) {
  return s.size() >= at + 2 ? kel::fuzz::I16At(s, at) : int16_t{0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  const std::string input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) {
    kel::fuzz::RemoveScratch("data/Prefs.dat");
  } else {
    kel::fuzz::WriteScratch("data/Prefs.dat", input);
  }
  kel::ShotNo = 77;
  kel::PrefsSpare = -77;
  kel::LoadPrefs();
  FUZZ_CHECK(kel::ShotNo == WordOr0(input, 0) && kel::PrefsSpare == WordOr0(input, 2));
  FUZZ_CHECK(kel::fuzz::ReadScratch("data/Prefs.dat") == input);  // read, never changed

  kel::SavePrefs();
  const std::string saved = kel::fuzz::ReadScratch("data/Prefs.dat");
  FUZZ_CHECK(saved.size() == 4 && kel::fuzz::I16At(saved, 0) == kel::ShotNo &&
             kel::fuzz::I16At(saved, 2) == kel::PrefsSpare);
  const int16_t shot = kel::ShotNo;
  const int16_t spare = kel::PrefsSpare;
  kel::ShotNo = kel::PrefsSpare = 0;
  kel::LoadPrefs();
  FUZZ_CHECK(kel::ShotNo == shot && kel::PrefsSpare == spare);
  return 0;
}
