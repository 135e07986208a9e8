// The files of a save slot that belong to saving itself (the party files
// have their own writers, the world files are copies of the working ones):
// the position file, the flag file, the battle info file, the slot options
// file, and the save description file \data\saves.txt of slots 1 to 10.
//
// The text files are written in the program's text-file form (one record a
// line, numbers in decimal, strings quoted, CR LF) and read back field by
// field into a copy (SlotRecords), which the game takes only once every
// file of the slot was read: a reader raises on the first field missing or
// without a number, and nothing of the game changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

constexpr int16_t kQuickSlot = 11;
constexpr int kDescribedSlots = 10;
using SlotDescriptions = std::array<std::string, kDescribedSlots>;  // slots 1..10 at [0..9]

// "\data\save<n>" (no trailing "\"), n in decimal without blanks.
std::string SlotFolder(int16_t slot);
// A file of the slot: "\data\save<n>\<name>".
std::string SlotFile(int16_t slot, std::string_view name);

// What the four files below hold, as read from a slot.
struct SlotRecords {
  int16_t x = 0, y = 0, map = 0;  // loc.dat
  std::array<int16_t, 300> flags{};
  int32_t gold = 0;                              // flags.dat
  std::array<int16_t, 3> aware{}, backRow{};     // binfo.txt
  int16_t speed = 0, difficulty = 0, mouse = 0;  // localprefs.dat
};

// loc.dat: PlayerX, PlayerY, MapNo on one line.
std::string PositionFileText();
void ReadPositionFile(std::string_view content, SlotRecords& into);

// flags.dat: Flags(0) .. Flags(299), one a line, then Gold.
std::string FlagFileText();
void ReadFlagFile(std::string_view content, SlotRecords& into);

// binfo.txt: for the mage, the thief and the warrior, a line with the
// member's PartyAware and BackRow.
std::string BattleInfoText();
void ReadBattleInfo(std::string_view content, SlotRecords& into);

// localprefs.dat: GameSpeed, Difficulty, MouseSpeed as 16-bit
// little-endian integers, 6 bytes. Reading takes the values as stored.
std::string SlotOptionsBytes();
void ReadSlotOptions(std::string_view bytes, SlotRecords& into);

// Puts the records into PlayerX, PlayerY, MapNo, Flags, Gold, PartyAware,
// the members' BackRow, GameSpeed, Difficulty, MouseSpeed (not clamped).
void ApplySlotRecords(const SlotRecords& r);

// GameSpeed to 1..8 and Difficulty to 1..5.
void ClampOptions();

// \data\saves.txt: 10 quoted lines.
inline constexpr std::string_view kDescriptionFile = "\\data\\saves.txt";
std::string DescriptionFileText(const SlotDescriptions& d);
// Reads what the file holds into `d` in order; raises on a missing file or
// at the first line missing, leaving the rest of `d` as it was.
void ReadDescriptions(SlotDescriptions& d);

}  // namespace kel
