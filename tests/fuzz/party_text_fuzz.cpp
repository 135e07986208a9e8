// The four party text loaders on arbitrary text. None may crash; and each
// file round-trips: what a loader took in, written out by the saving code
// and loaded again over other values, gives the same records (a double
// quote in a name, which only a damaged file holds, comes back as the
// apostrophe the writer puts in its place), and writes the same text again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "party/party_files.h"
#include "state/party_state.h"

namespace {

template <class Arr>
auto Copy(const Arr& a) {
  return std::vector<std::remove_cvref_t<decltype(*a.begin())>>(a.begin(), a.end());
}

// The records with every double quote of a name as an apostrophe.
template <class Arr>
auto Named(const Arr& a) {
  auto v = Copy(a);
  for (auto& r : v) {
    std::string name = r.Name.Str();
    std::replace(name.begin(), name.end(), '"', '\'');
    r.Name = name;
  }
  return v;
}

// `load` the input, `write` it, disturb the records with `clear`, load the
// written text: `records` must be as after the first load.
template <class Load, class Write, class Records, class Clear>
void RoundTrip(const std::string& input, Load load, Write write, Records records, Clear clear) {
  load(input);
  const auto first = records();
  const std::string once = write();
  clear();
  load(once);
  FUZZ_CHECK(records() == first);
  FUZZ_CHECK(write() == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  const std::string input(reinterpret_cast<const char*>(data), size);
  RoundTrip(
      input, [](const std::string& s) { kel::PlayerLoad(kel::FileContent{s}); },
      [] { return kel::EquipmentFileText(); }, [] { return Copy(kel::Equipment); },
      [] {
        kel::Equipment.Fill(kel::EquipSet{-5, -5, -5, -5, -5, -5, -5, -5});
      });
  RoundTrip(
      input, [](const std::string& s) { kel::PartyItemLoad(kel::FileContent{s}); },
      [] { return kel::PartyItemsFileText(); }, [] { return Copy(kel::PartyItems); },
      [] { kel::PartyItems.Fill(-5); });
  RoundTrip(
      input, [](const std::string& s) { kel::StatsLoad(kel::FileContent{s}); },
      [] { return kel::StatsFileText(); }, [] { return Named(kel::Party); },
      [] {
        kel::PartyMember m;
        m.Level = -5;
        m.Name = "~";
        kel::Party.Fill(m);
      });
  RoundTrip(
      input, [](const std::string& s) { kel::SpellsLoad(kel::FileContent{s}); },
      [] { return kel::SpellsFileText(); }, [] { return Named(kel::Spells); },
      [] {
        kel::Spell sp;
        sp.MPCost = -5;
        sp.Name = "~";
        kel::Spells.Fill(sp);
      });
  return 0;
}
