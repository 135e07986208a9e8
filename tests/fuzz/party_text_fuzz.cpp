// The four party text loaders on arbitrary text. None may crash; and what
// a loader read, written out and read back, must write out the same again
// (the writers and the readers agree on every value they can hold).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "party/party_files.h"
#include "state/party_state.h"

namespace {

template <class Load, class Write>
void RoundTrip(const std::string& input, Load load, Write write) {
  load(input);
  const std::string once = write();
  load(once);
  if (write() != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::UseScratchProgramDir();
  const std::string input(reinterpret_cast<const char*>(data), size);
  kel::Party.Fill(kel::PartyMember{});
  kel::Equipment.Fill(kel::EquipSet{});
  kel::PartyItems.Fill(0);
  kel::Spells.Fill(kel::Spell{});
  RoundTrip(
      input, [](const std::string& s) { kel::PlayerLoad(kel::FileContent{s}); },
      [] { return kel::EquipmentFileText(); });
  RoundTrip(
      input, [](const std::string& s) { kel::PartyItemLoad(kel::FileContent{s}); },
      [] { return kel::PartyItemsFileText(); });
  RoundTrip(
      input, [](const std::string& s) { kel::StatsLoad(kel::FileContent{s}); },
      [] { return kel::StatsFileText(); });
  RoundTrip(
      input, [](const std::string& s) { kel::SpellsLoad(kel::FileContent{s}); },
      [] { return kel::SpellsFileText(); });
  return 0;
}
