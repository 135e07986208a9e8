// The journal: up to 101 story entries kept in the working copy of the
// journal file. A KelJournal lives for one use: made (which loads every
// entry from \data\temp\journal.dat), used for one journal command block of
// a script or for the journal screen, released. Only the block's end
// command writes the file back, so the file is the only journal state
// between uses.
#pragma once

#include <cstdint>
#include <string>

#include "base/ranged_array.h"
#include "platform/files/guard.h"
#include "platform/files/script_reader.h"
#include "platform/surface.h"
#include "state/journal_types.h"

namespace kel {

inline constexpr int kJournalEntries = 101;
inline constexpr const char* kJournalFile = "\\data\\temp\\journal.dat";

// The journal file's bytes for 101 records, and the records from such
// bytes (raises BadRecord or InputPastEnd on a damaged file).
std::string JournalFileBytes(const RangedArray<JournalRecord, 0, kJournalEntries - 1>& entries);
void ParseJournalFile(const std::string& bytes,
                      RangedArray<JournalRecord, 0, kJournalEntries - 1>& entries);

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

  // --- the journal screen (the J key) ---

  // The full-screen journal and world map; returns when the leave button
  // was clicked. However it ends, its surfaces are released and the
  // exploration view's cursor range is put back.
  void JournalMain();
  // ClearScreen, DrawMap, MouseRender, Flip.
  void RenderJournal();
  // The map view, the portals when shown, the party and entry markers and
  // the right panel, into the back buffer.
  void DrawMap();
  // The portal network the party has found, over the map view.
  void BlitPortals();
  // Loads the world map picture and places the party on it.
  void LoadMap();
  // The left mouse button for one pass.
  void JournalLogic();
  // Moves CurrentEntry to another visible entry of ViewTab (a failure is
  // noted in \journal.txt and leaves CurrentEntry alone).
  void JournalEntry(bool forward, bool first, bool last);
  // Draws entry `index` into TextSurface and sets TextScrollMax (a failure
  // is logged and leaves what was drawn and the old TextScrollMax).
  void SetText(int16_t index);
  // Makes TextSurface: 160 x 320, transparent text background, the
  // journal's font. The screen does it first; a command block never needs it.
  void CreateTextSurface();

  platform::SurfacePtr MapSurface;   // \gfx\map.bmp, 1024 x 1024
  platform::SurfacePtr TextSurface;  // the entry's text
  platform::Rect MapRect;            // the part of MapSurface shown
  platform::Rect TextRect{0, 0, 159, 319};
  // Offsets and positions are kept in 32 bits: an entry's marker near the
  // 16-bit limits, or the map centred on it, must not overflow.
  int32_t ScrollX = 0;  // the map view's offset from the party's place
  int32_t ScrollY = 0;
  int32_t TextScroll = 0;     // 0 or negative
  int32_t TextScrollMax = 0;  // how far the text may scroll
  int16_t PartyMapX = 0;      // the party's place on the map picture
  int16_t PartyMapY = 0;
  int16_t Indoors = 0;  // True on an indoor map (400 and up)
  int16_t ExitJournal = 0;
  int16_t ShowPortals = 0;
  int32_t MarkerX = 0;  // the entry marker's screen position
  int32_t MarkerY = 0;

 protected:
  // The word and colour that rate a difficulty against the party's levels.
  DiffRating CheckDiff(int16_t diff) const;

 private:
  bool loadFailed_ = false;
  ErrorInFlight loadError_;
};

}  // namespace kel
