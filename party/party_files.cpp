/*
 * Moves the item catalogue, the party's equipment, inventory, stats and spells, and the spell
 * order between files and the global tables. The loaders take a path or bytes in memory and run
 * one guarded step per record, so a failing step does not stop the ones after it. A saved game
 * goes a stricter way: ReadSavedPartyFiles fills a copy and raises on the first fault, and
 * ApplyPartyFiles then stores that copy. Reading and writing share the field tables for equipment
 * and stats, so a change to either table alters the file format on both sides at once.
 */
#include "party/party_files.h"

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "base/errors.h"
#include "platform/files/binfile.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"
#include "state/party_state.h"

namespace kel {

namespace {

// Thirteen 16-bit numbers, a 25-byte name, a 4-byte price and one more 16-bit number: 26 + 25 + 4
// + 2 = 57.
constexpr size_t kItemEntrySize = 57;
constexpr const char* kWorkingSpellList = "\\data\\temp\\slist.dat";

// --- the item catalogue ---

// Reads one 57-byte entry field by field. Nothing is stored unless the
// whole entry is in the file.
Item ReadItemEntry(const BinFile& f, size_t at) {
  // The whole range is tested before the first read, so a file cut off inside an entry raises here
  // and the caller's assignment to Items never happens.
  if (!f.Has(at, kItemEntrySize)) Raise(ErrorCode::InputPastEnd);
  Item it;
  it.Type = f.ReadI16(at + 0);
  it.Damage = f.ReadI16(at + 2);
  it.Balance = f.ReadI16(at + 4);
  it.Defense = f.ReadI16(at + 6);
  it.Encumb = f.ReadI16(at + 8);
  it.StrMod = f.ReadI16(at + 10);
  it.AglMod = f.ReadI16(at + 12);
  it.IntMod = f.ReadI16(at + 14);
  it.SpdMod = f.ReadI16(at + 16);
  it.HPMod = f.ReadI16(at + 18);
  it.MPMod = f.ReadI16(at + 20);
  it.Users = f.ReadI16(at + 22);
  it.Spare = f.ReadI16(at + 24);
  // The name fills bytes 26 to 50, so Price starts at the odd offset 51; explicit offsets keep
  // struct padding out of the format.
  it.Name = f.ReadText(at + 26, 25);
  it.Price = f.ReadI32(at + 51);
  it.Ranged = f.ReadI16(at + 55);
  return it;
}

// --- the party text files ---

// One loader's steps after the open: one step per record, then the close.
// A record step that meets the end of the file, or a file that did not
// open, fails; the fields it stored before that keep their new values.
template <class ReadRecord>
void LoadRecords(Guard& g, std::optional<TextReader>& in, int records, ReadRecord&& read) {
  // With 3 records wanted and one in the file, the second and third steps each fail on their own
  // and the close still runs.
  for (int i = 0; i < records; ++i) {
    g.Step([&] {
      // A failed open leaves the optional empty, and dereferencing it below would be undefined.
      if (!in) Raise(ErrorCode::BadFileName);
      read(*in, i);
    });
  }
  g.Step([&] {
    if (!in) Raise(ErrorCode::BadFileName);
    in.reset();
  });
}

// The open step of a text loader; a file's content is opened at once.
std::optional<TextReader> OpenText(Guard& g, const FileSource& from) {
  std::optional<TextReader> in;
  if (const FileContent* content = std::get_if<FileContent>(&from)) {
    // The content is copied into a string of its own, so the reader does not depend on the
    // caller's view staying alive.
    in.emplace(TextReader{std::string(content->bytes)});
  } else {
    g.Step([&] { in = TextReader::Open(std::get<std::string_view>(from)); });
  }
  return in;
}

// How a loader reads a number field: by the text-file convention (no number
// counts 0) or as a saved game's, where a field without a number is damage.
int16_t Lenient(TextReader& r) { return r.ReadI16(); }
int16_t Written(TextReader& r) { return r.ReadWrittenI16(); }
using NumberReader = int16_t (*)(TextReader&);

// One record of each file, into a record of the caller's.
void ReadEquipment(TextReader& r, EquipSet& e, NumberReader num) {
  // Slots are filled in place one by one: if the fifth number raises, the first four already hold
  // their new values.
  for (auto slot : kEquipTypeOrder) e.*slot = num(r);
}

// The 19 numbers of a party stats record, in file order.
constexpr std::array<int16_t PartyMember::*, 19> kStatsFields = {
    &PartyMember::Str,       &PartyMember::Agl,       &PartyMember::Int,    &PartyMember::Spd,
    &PartyMember::StrEff,    &PartyMember::AglEff,    &PartyMember::IntEff, &PartyMember::SpdEff,
    &PartyMember::Power,     &PartyMember::SkillRank, &PartyMember::TP,     &PartyMember::HP,
    &PartyMember::MP,        &PartyMember::MaxHP,     &PartyMember::MaxMP,  &PartyMember::AL,
    &PartyMember::EncWeight, &PartyMember::EXP,       &PartyMember::Level,
};

// Stores straight into `p`, the numbers in table order and the name last; members of PartyMember
// outside the table are not touched.
void ReadStats(TextReader& r, PartyMember& p, NumberReader num) {
  for (auto field : kStatsFields) p.*field = num(r);
  p.Name = r.ReadString();
}

// This order must match SpellsFileText by hand, since no shared table keeps the two in step.
void ReadSpell(TextReader& r, Spell& sp, NumberReader num) {
  sp.Known = num(r);
  sp.Target = num(r);
  sp.MPCost = num(r);
  sp.Name = r.ReadString();
}

}  // namespace

void ItemLoad(const FileSource& from) {
  Guard g("ItemLoad");
  std::optional<BinFile> file;
  if (const FileContent* content = std::get_if<FileContent>(&from)) {
    file.emplace(BinFile(std::vector<uint8_t>(content->bytes.begin(), content->bytes.end())));
  } else {
    g.Step([&] { file = BinFile::Open(std::get<std::string_view>(from)); });
  }
  // Stays 0 when the header cannot be read, so the loop below still makes one pass, for entry 0.
  int16_t last = 0;
  g.Step([&] {
    if (!file) Raise(ErrorCode::BadFileName);
    last = file->ReadI16(0);
  });
  // The header holds the last index, not a count: 2 means entries 0, 1 and 2, and a negative
  // number reads none. The counter is 32-bit so that it can pass a `last` of 32767 and end the
  // loop.
  for (int32_t i = 0; i <= last; ++i) {
    g.Step([&] {
      if (!file) Raise(ErrorCode::BadFileName);
      if (!Items.InRange(i)) Raise(ErrorCode::OutOfRange);
      // Entries follow the 2-byte header: entry 0 is at byte 2, entry 1 at 59, entry 2 at 116.
      Items(i) = ReadItemEntry(*file, 2 + kItemEntrySize * static_cast<size_t>(i));
    });
  }
  g.Step([&] {
    if (!file) Raise(ErrorCode::BadFileName);
    file.reset();
  });
}

void PlayerLoad(const FileSource& from) {
  Guard g("PlayerLoad");
  auto in = OpenText(g, from);
  LoadRecords(g, in, 3, [](TextReader& r, int m) { ReadEquipment(r, Equipment(m), Lenient); });
}

void PartyItemLoad(const FileSource& from) {
  Guard g("PartyItemLoad");
  auto in = OpenText(g, from);
  LoadRecords(g, in, 40, [](TextReader& r, int i) { PartyItems(i) = r.ReadI16(); });
}

void StatsLoad(const FileSource& from) {
  Guard g("StatsLoad");
  auto in = OpenText(g, from);
  LoadRecords(g, in, 3, [](TextReader& r, int m) { ReadStats(r, Party(m), Lenient); });
  // The cap has steps of its own after the close, so it also covers a member whose record failed
  // to load.
  for (int m = 0; m < 3; ++m) {
    g.Step([&] {
      if (Party(m).Power > 10) Party(m).Power = 10;
    });
  }
}

void SpellsLoad(const FileSource& from) {
  Guard g("SpellsLoad");
  auto in = OpenText(g, from);
  LoadRecords(g, in, 30, [](TextReader& r, int s) { ReadSpell(r, Spells(s), Lenient); });
  // Runs even when the spell table could not be read. ReadSpellListFile has no guard of its own,
  // so this step is what keeps its failure from leaving the loader.
  g.Step([&] { ReadSpellListFile(kWorkingSpellList); });
}

void LoadPartyFiles(std::string_view folder) {
  std::string base(folder);
  // A folder with or without its closing separator gives the same base; the empty test comes first
  // because back() on an empty string is undefined.
  if (base.empty() || (base.back() != '\\' && base.back() != '/')) base += '\\';
  PlayerLoad(base + "player1.itm");
  PartyItemLoad(base + "partyitm.itm");
  StatsLoad(base + "pstats.txt");
  SpellsLoad(base + "spells.txt");
}

PartyFilesCopy ReadSavedPartyFiles(std::string_view folder) {
  std::string base(folder);
  if (base.empty() || (base.back() != '\\' && base.back() != '/')) base += '\\';
  PartyFilesCopy c;
  TextReader equipment = TextReader::Open(base + "player1.itm");
  // Passing Written instead of Lenient makes a field without a number raise rather than load as 0.
  // With no Guard here, the raise goes to the caller and the half-filled local copy is dropped.
  for (EquipSet& e : c.equipment) ReadEquipment(equipment, e, Written);
  TextReader items = TextReader::Open(base + "partyitm.itm");
  for (int16_t& item : c.items) item = Written(items);
  TextReader stats = TextReader::Open(base + "pstats.txt");
  for (PartyMember& p : c.stats) ReadStats(stats, p, Written);
  TextReader spells = TextReader::Open(base + "spells.txt");
  for (Spell& sp : c.spells) ReadSpell(spells, sp, Written);
  return c;
}

void ApplyPartyFiles(const PartyFilesCopy& c) {
  for (int m = 0; m < 3; ++m) {
    Equipment(m) = c.equipment[static_cast<size_t>(m)];
    PartyMember& p = Party(m);
    const PartyMember& from = c.stats[static_cast<size_t>(m)];
    // Copied field by field because the copy holds only what the file has; assigning the whole
    // PartyMember would replace the member's other fields too.
    for (auto field : kStatsFields) p.*field = from.*field;
    p.Name = from.Name;
    if (p.Power > 10) p.Power = 10;
  }
  for (int i = 0; i < 40; ++i) PartyItems(i) = c.items[static_cast<size_t>(i)];
  for (int s = 0; s < 30; ++s) Spells(s) = c.spells[static_cast<size_t>(s)];
}

// --- the spell list file ---

std::array<int16_t, 30> SpellListFromBytes(std::string_view bytes) {
  BinFile f(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  // Tested once for all 60 bytes, so the caller gets 30 places or an error, never a partial list.
  if (!f.Has(0, 60)) Raise(ErrorCode::InputPastEnd);
  std::array<int16_t, 30> places{};
  for (size_t i = 0; i < places.size(); ++i) places[i] = f.ReadI16(2 * i);
  return places;
}

void ReadSpellListBytes(std::string_view bytes) {
  BinFile f(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  for (int i = 0; i < 30; ++i) {
    // Tested place by place: a 10-byte file sets places 0 to 4, then raises at place 5 and leaves
    // the rest alone.
    if (!f.Has(2 * static_cast<size_t>(i), 2)) Raise(ErrorCode::InputPastEnd);
    SpellList(i) = f.ReadI16(2 * static_cast<size_t>(i));
  }
}

void ReadSpellListFile(std::string_view relPath) { ReadSpellListBytes(ReadWholeFile(relPath)); }

std::string SpellListBytes() {
  BinFile f;
  for (int i = 0; i < 30; ++i) f.WriteI16(2 * static_cast<size_t>(i), SpellList(i));
  return std::string(f.bytes().begin(), f.bytes().end());
}

void WriteSpellListFile(std::string_view relPath) {
  BinFile f;
  // The old content is loaded first so that bytes after the first 60 survive the save; a missing
  // file starts from an empty buffer.
  if (platform::FileExists(relPath)) f = BinFile::Open(relPath);
  std::string head = SpellListBytes();
  f.WriteBytes(0, head.data(), head.size());
  f.Save(relPath);
}

// --- writers ---

std::string EquipmentFileText() {
  std::string out;
  for (int m = 0; m < 3; ++m) {
    std::vector<FieldValue> rec;
    // Walks the same kEquipTypeOrder as ReadEquipment, so each number loads back into the slot it
    // came from.
    for (auto slot : kEquipTypeOrder) rec.emplace_back(int64_t{Equipment(m).*slot});
    out += FormatRecord(rec);
  }
  return out;
}

std::string PartyItemsFileText() {
  std::string out;
  for (int i = 0; i < 40; ++i) out += FormatRecord({int64_t{PartyItems(i)}});
  return out;
}

std::string StatsFileText() {
  std::string out;
  for (int m = 0; m < 3; ++m) {
    std::vector<FieldValue> rec;
    for (auto field : kStatsFields) rec.emplace_back(int64_t{Party(m).*field});
    // View keeps the name's padding, and the name goes last because ReadStats reads it after the
    // 19 numbers.
    rec.emplace_back(std::string(Party(m).Name.View()));
    out += FormatRecord(rec);
  }
  return out;
}

std::string SpellsFileText() {
  std::string out;
  for (int s = 0; s < 30; ++s) {
    const Spell& sp = Spells(s);
    out += FormatRecord(
        {int64_t{sp.Known}, int64_t{sp.Target}, int64_t{sp.MPCost}, std::string(sp.Name.View())});
  }
  return out;
}

// In these four writers the text is built in full before the file call starts, so a failure while
// formatting comes before any writing.
void PlayerSave(std::string_view relPath) { WriteFileAtomically(relPath, EquipmentFileText()); }
void PartyItemSave(std::string_view relPath) { WriteFileAtomically(relPath, PartyItemsFileText()); }
void StatsSave(std::string_view relPath) { WriteFileAtomically(relPath, StatsFileText()); }
void SpellsSave(std::string_view relPath) { WriteFileAtomically(relPath, SpellsFileText()); }

}  // namespace kel
