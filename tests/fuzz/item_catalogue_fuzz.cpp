// The item catalogue parser on arbitrary bytes: it must never crash, and
// only entries 0..400 may change.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "party/party_files.h"
#include "state/party_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::UseScratchProgramDir();
  kel::Items.Fill(kel::Item{});
  kel::ItemLoad(kel::FileContent{std::string_view(reinterpret_cast<const char*>(data), size)});
  // Whatever was read, a name stays 25 characters long.
  for (const kel::Item& it : kel::Items) {
    if (it.Name.Str().size() != 25) __builtin_trap();
  }
  return 0;
}
