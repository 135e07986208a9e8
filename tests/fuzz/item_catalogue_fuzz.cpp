// The item catalogue parser on arbitrary bytes. No crash; a name stays 25
// characters long; and entry i (0..400) holds the file's 57 bytes at
// 2 + 57 i when the file's last entry number reaches i and the file holds
// that entry whole, and keeps its old value otherwise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "party/party_files.h"
#include "state/party_state.h"

namespace {

using kel::fuzz::I16At;
using kel::fuzz::I32At;

constexpr size_t kEntry = 57;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  kel::Item old;
  old.Type = -99;
  old.Price = -99;
  kel::Items.Fill(old);
  kel::ItemLoad(kel::FileContent{file});
  const int last = size >= 2 ? I16At(file, 0) : -1;
  for (long i = 0; i <= 400; ++i) {
    const kel::Item& it = kel::Items(i);
    FUZZ_CHECK(it.Name.Str().size() == 25);
    const size_t at = 2 + kEntry * static_cast<size_t>(i);
    if (i <= last && at + kEntry <= size) {
      FUZZ_CHECK(it.Type == I16At(file, at) && it.Users == I16At(file, at + 22) &&
                 it.Spare == I16At(file, at + 24) && it.Name.Str() == file.substr(at + 26, 25) &&
                 it.Price == I32At(file, at + 51) && it.Ranged == I16At(file, at + 55));
    } else {
      FUZZ_CHECK(it == old);
    }
  }
  return 0;
}
