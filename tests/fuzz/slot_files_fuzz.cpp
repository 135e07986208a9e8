// The readers of a save slot's own files (loc.dat, flags.dat, binfo.txt,
// localprefs.dat, slist.dat) and of \data\saves.txt, on garbled files. No
// crash, no hang, and each file round-trips: whatever a reader took in,
// written out by the saving code and read back over other values, gives
// the same values again, the whole file read without a failure. The four
// files of the slot itself are taken whole or not at all: one that cannot
// be read whole changes nothing.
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
#include "platform/files/textfields.h"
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

// The slot's own records as the game holds them now, so that reading one
// file and applying the copy changes only what that file holds.
kel::SlotRecords Current() {
  kel::SlotRecords r;
  r.x = kel::PlayerX;
  r.y = kel::PlayerY;
  r.map = kel::MapNo;
  for (int16_t i = 0; i <= 299; ++i) r.flags[static_cast<size_t>(i)] = kel::Flags(i);
  r.gold = kel::Gold;
  for (int16_t m = 0; m <= 2; ++m) {
    r.aware[static_cast<size_t>(m)] = kel::PartyAware(m);
    r.backRow[static_cast<size_t>(m)] = kel::Party(m).BackRow;
  }
  r.speed = kel::GameSpeed;
  r.difficulty = kel::Difficulty;
  r.mouse = kel::MouseSpeed;
  return r;
}

// Reads one slot file into a copy of the records and applies it, as a load
// does once every file was read.
template <class Reader>
std::function<void(const std::string&)> Whole(Reader reader) {
  return [reader](const std::string& path) {
    kel::SlotRecords r = Current();
    reader(kel::ReadWholeFile(path), r);
    kel::ApplySlotRecords(r);
  };
}

void Flip(int16_t& v) { v = static_cast<int16_t>(v ^ 0x2a5); }

std::vector<Kind> Kinds() {
  return {
      {"data/save1/loc.dat", Whole(kel::ReadPositionFile), [] { return kel::PositionFileText(); },
       [] {
         return std::vector<std::string>{Num(kel::PlayerX), Num(kel::PlayerY), Num(kel::MapNo)};
       },
       [] {
         Flip(kel::PlayerX);
         Flip(kel::PlayerY);
         Flip(kel::MapNo);
       }},
      {"data/save1/flags.dat", Whole(kel::ReadFlagFile), [] { return kel::FlagFileText(); },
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
      {"data/save1/binfo.txt", Whole(kel::ReadBattleInfo), [] { return kel::BattleInfoText(); },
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
      {"data/save1/localprefs.dat", Whole(kel::ReadSlotOptions),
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
    // The slot's own files are taken as a whole or not at all.
    if (i < 4 && !whole) FUZZ_CHECK(read == before);
    // A double quote inside a description (only a damaged file holds one:
    // the text entry types none) is written as an apostrophe.
    std::vector<std::string> expected = read;
    if (i == 5) {
      for (std::string& d : expected) std::replace(d.begin(), d.end(), '"', '\'');
    }

    kel::fuzz::WriteScratch(k.rel, k.text());
    k.disturb();
    try {
      k.read(GamePath(k.rel));
    } catch (const std::exception&) {
      // What the saving code wrote must read back whole.
      kel::fuzz::Fail("read back whole", __LINE__);
    }
    FUZZ_CHECK(k.values() == expected);
  }
  return 0;
}
