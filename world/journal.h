// The journal: up to 101 story entries kept in the working copy of the
// journal file. A KelJournal lives for one use: made (which loads every
// entry from \data\temp\journal.dat), used for one journal command block of
// a script or for the journal screen, released. Only the block's end
// command writes the file back, so the file is the only journal state
// between uses.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/guard.h"
#include "base/ranged_array.h"
#include "platform/files/script_reader.h"
#include "state/journal_types.h"

namespace kel {

inline constexpr int kJournalEntries = 101;
inline constexpr const char* kJournalFile = "\\data\\temp\\journal.dat";

// The journal file's bytes for 101 records, and the records from such
// bytes (raises BadRecord or InputPastEnd on a damaged file).
std::string JournalFileBytes(const RangedArray<JournalRecord, 0, kJournalEntries - 1>& entries);
void ParseJournalFile(const std::string& bytes, RangedArray<JournalRecord, 0, kJournalEntries - 1>& entries);

class KelJournal {
 public:
  // Sets ViewTab to True and loads the journal. A working copy that cannot
  // be read leaves every record free and is remembered: a command block
  // then changes nothing and saves nothing (LoadFailed()).
  KelJournal();

  RangedArray<JournalRecord, 0, kJournalEntries - 1> Entries;
  int16_t CurrentEntry = 0;  // the entry shown on the screen
  int16_t ViewTab = -1;      // the tab listed: True the left one

  // Reads one journal command block from the script stream at its current
  // position, carries it out and saves the journal at its end command;
  // leaves the stream after that command.
  void JournalScript(ScriptReader& script);
  // Reads the 101 records from the working copy; raises on a missing,
  // short or damaged file, leaving the records read so far.
  void LoadJournal();
  // Writes the 101 records to the working copy through a new file renamed
  // over the old one; a failed write is logged and the old file kept.
  void SaveJournal();
  // The first index whose record has this ID, else -1 (0 finds a free one).
  int16_t SeekJournal(int16_t id) const;
  // The first free record's index, its paragraphs cut to the first (one
  // empty paragraph when it had none); -1 when every record is in use.
  int16_t BlankJournal();

  bool LoadFailed() const { return loadFailed_; }

 protected:
  // The word and colour that rate a difficulty against the party's levels.
  DiffRating CheckDiff(int16_t diff) const;

 private:
  bool loadFailed_ = false;
  ErrorInFlight loadError_;
};

}  // namespace kel
