// The party's files: the item catalogue, the four party text files
// (equipment, inventory, party stats, spell table) and the spell list file.
//
// Paths are program-folder paths written with "\" ("\data\pitems.itm",
// "\data\save3\pstats.txt"). Every loader is guarded under its own name:
// a failing step is logged and skipped and the next one runs, so a missing,
// short or garbled file leaves the records it could not read as they were.
// Each loader reads a file by its path or, for callers that already hold
// the bytes, the file's content itself (the file then counts as opened).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "state/party_types.h"

namespace kel {

// A file's content already in memory.
struct FileContent {
  std::string_view bytes;
};

// What a loader reads: a program-folder path, or a file's content.
using FileSource = std::variant<std::string_view, FileContent>;

// The item catalogue: the last entry number n (16-bit), then entries 0..n
// of 57 bytes each. Entries above 400 are logged and not stored; an entry
// that the file does not hold whole is logged and keeps its old value.
void ItemLoad(const FileSource& from);

// Equipment file: 3 records of 8 item numbers in type order.
void PlayerLoad(const FileSource& from);

// Inventory file: 40 item numbers.
void PartyItemLoad(const FileSource& from);

// Party stats file: 3 records of 19 numbers and the name. Power above 10
// is loaded as 10.
void StatsLoad(const FileSource& from);

// Spell table file: 30 records Known, Target, MPCost, Name; then the
// working spell list file \data\temp\slist.dat into SpellList.
void SpellsLoad(const FileSource& from);

// The four party loaders in their order, on the files of one folder
// ("\data\" for a new game, "\data\save<n>\" for a saved one).
void LoadPartyFiles(std::string_view folder);

// The four party files of a saved game, read whole into a copy before
// anything of the game changes: every record must be there and every number
// field must begin with a number, as the writers below always write them.
// The stats keep only the fields the file holds (the rest of each member
// as it stands when applied).
struct PartyFilesCopy {
  std::array<EquipSet, 3> equipment{};
  std::array<int16_t, 40> items{};
  std::array<PartyMember, 3> stats{};
  std::array<Spell, 30> spells{};
};
// Raises on the first fault (a missing file, one that ends early, a number
// field without a number) and changes nothing. Not the spell list.
PartyFilesCopy ReadSavedPartyFiles(std::string_view folder);
// Puts the copy into Equipment, PartyItems, Party and Spells; Power above 10
// is taken as 10, as the stats loader does.
void ApplyPartyFiles(const PartyFilesCopy& copy);

// The spell list file's 30 places from its bytes; raises InputPastEnd when
// it holds fewer than 60 bytes.
std::array<int16_t, 30> SpellListFromBytes(std::string_view bytes);

// The spell list file: 30 16-bit spell numbers, -1 = empty. Unguarded: a
// failure raises. A file shorter than 60 bytes fills the places it holds,
// leaves the others as they were, and then raises InputPastEnd.
void ReadSpellListFile(std::string_view relPath);
void ReadSpellListBytes(std::string_view bytes);
std::string SpellListBytes();
// Writes the 60 bytes over the start of the file (created when missing).
void WriteSpellListFile(std::string_view relPath);

// The text of each party file as the program writes it: one record per
// line, CR LF, names quoted with all their padding.
std::string EquipmentFileText();
std::string PartyItemsFileText();
std::string StatsFileText();
std::string SpellsFileText();

// Writers of the party files (used by saving). Unguarded: a failure raises
// and leaves any old file as it was.
void PlayerSave(std::string_view relPath);
void PartyItemSave(std::string_view relPath);
void StatsSave(std::string_view relPath);
void SpellsSave(std::string_view relPath);

}  // namespace kel
