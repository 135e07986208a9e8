// The readers of a save slot's own files (loc.dat, flags.dat, binfo.txt,
// localprefs.dat, slist.dat) and of \data\saves.txt, on garbled files. No
// crash, no hang, and each file round-trips: whatever a reader took in
// (all of the file, or the fields before the one it could not read),
// written out by the saving code and read back over other values, gives
// the same values again, the whole file read without a failure. A position
// file that cannot be read whole moves nobody.
//
// Input: the six files in that order, separated by the part marker.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "menus/slot_files.h"
#include "party/party_files.h"
#include "state/globals.h"

namespace {

// One file kind: where it lives, its reader, its writer, and the values it
// holds (as numbers and texts), which Disturb changes one and all.
struct Kind {
  const char* rel;  // under the scratch program folder
  std::function<void(const std::string&)> read;
  std::function<std::string()> text;
  std::function<std::vector<std::string>()> values;
  std::function<void()> disturb;
};

kel::SlotDescriptions gDescriptions;

template <class T>
std::string Num(T v) {
  return std::to_string(v);
}

void Flip(int16_t& v) { v = static_cast<int16_t>(v ^ 0x2a5); }

std::vector<Kind> Kinds() {
  return {
      {"data/save1/loc.dat", [](const std::string& p) { kel::ReadPositionFile(p); },
       [] { return kel::PositionFileText(); },
       [] {
         return std::vector<std::string>{Num(kel::PlayerX), Num(kel::PlayerY), Num(kel::MapNo)};
       },
       [] {
         Flip(kel::PlayerX);
         Flip(kel::PlayerY);
         Flip(kel::MapNo);
       }},
      {"data/save1/flags.dat", [](const std::string& p) { kel::ReadFlagFile(p); },
       [] { return kel::FlagFileText(); },
       [] {
         std::vector<std::string> v;
         for (int16_t f : kel::Flags) v.push_back(Num(f));
         v.push_back(Num(kel::Gold));
         return v;
       },
       [] {
         for (int16_t& f : kel::Flags) Flip(f);
         kel::Gold ^= 0x5a5a5;
       }},
      {"data/save1/binfo.txt", [](const std::string& p) { kel::ReadBattleInfo(p); },
       [] { return kel::BattleInfoText(); },
       [] {
         std::vector<std::string> v;
         for (int16_t m = 0; m <= 2; ++m) {
           v.push_back(Num(kel::PartyAware(m)));
           v.push_back(Num(kel::Party(m).BackRow));
         }
         return v;
       },
       [] {
         for (int16_t m = 0; m <= 2; ++m) {
           Flip(kel::PartyAware(m));
           Flip(kel::Party(m).BackRow);
         }
       }},
      {"data/save1/localprefs.dat", [](const std::string& p) { kel::ReadSlotOptions(p); },
       [] { return kel::SlotOptionsBytes(); },
       [] {
         return std::vector<std::string>{Num(kel::GameSpeed), Num(kel::Difficulty),
                                         Num(kel::MouseSpeed)};
       },
       [] {
         Flip(kel::GameSpeed);
         Flip(kel::Difficulty);
         Flip(kel::MouseSpeed);
       }},
      {"data/save1/slist.dat", [](const std::string& p) { kel::ReadSpellListFile(p); },
       [] { return kel::SpellListBytes(); },
       [] {
         std::vector<std::string> v;
         for (int16_t s : kel::SpellList) v.push_back(Num(s));
         return v;
       },
       [] {
         for (int16_t& s : kel::SpellList) Flip(s);
       }},
      {"data/saves.txt", [](const std::string&) { kel::ReadDescriptions(gDescriptions); },
       [] { return kel::DescriptionFileText(gDescriptions); },
       [] { return std::vector<std::string>(gDescriptions.begin(), gDescriptions.end()); },
       [] {
         for (std::string& d : gDescriptions) d += '~';
       }},
  };
}

// Backslash form of a scratch path, as the readers take it.
std::string GamePath(const std::string& rel) {
  std::string p = "\\" + rel;
  for (char& c : p) {
    if (c == '/') c = '\\';
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  static const std::vector<Kind> kinds = Kinds();
  static const bool folder = [] {
    std::filesystem::create_directories(kel::fuzz::ScratchDir() / "data" / "save1");
    return true;
  }();
  (void)folder;
  const auto parts = kel::fuzz::SplitInput(data, size, kinds.size());
  gDescriptions = {};
  for (size_t i = 0; i < kinds.size(); ++i) {
    const Kind& k = kinds[i];
    kel::fuzz::WriteScratch(k.rel, parts[i]);
    const std::vector<std::string> before = k.values();
    bool whole = true;
    try {
      k.read(GamePath(k.rel));
    } catch (const std::exception&) {
      whole = false;
    }
    const std::vector<std::string> read = k.values();
    // The position is taken as a whole or not at all.
    if (i == 0 && !whole) FUZZ_CHECK(read == before);
    // A double quote inside a description (only a damaged file holds one:
    // the text entry types none) has no written form.
    if (i == 5 && std::any_of(read.begin(), read.end(),
                              [](const std::string& d) { return d.find('"') != d.npos; })) {
      continue;
    }

    kel::fuzz::WriteScratch(k.rel, k.text());
    k.disturb();
    try {
      k.read(GamePath(k.rel));
    } catch (const std::exception&) {
      // What the saving code wrote must read back whole.
      kel::fuzz::Fail("read back whole", __LINE__);
    }
    FUZZ_CHECK(k.values() == read);
  }
  return 0;
}
