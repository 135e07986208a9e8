/*
 * Turns the globals kept in a save slot into file contents and back, in pairs of one builder and
 * one reader. The builders return the contents and touch no disk, so SaveGame can collect its
 * files before it commits them; the readers store into the globals. Nothing in the files names a
 * field, so both halves of a pair must keep the same order and widths.
 */
#include "menus/slot_files.h"

#include <algorithm>

#include "platform/files/binfile.h"
#include "platform/files/textfields.h"
#include "state/globals.h"

namespace kel {

std::string SlotFolder(int16_t slot) { return "\\data\\save" + std::to_string(slot); }

std::string SlotFile(int16_t slot, std::string_view name) {
  return SlotFolder(slot) + "\\" + std::string(name);
}

std::string PositionFileText() { return FormatRecord({PlayerX, PlayerY, MapNo}); }

void ReadPositionFile(std::string_view relPath) {
  TextReader r = TextReader::Open(relPath);
  // The three together, so a file cut short never puts the party at a
  // position of one map on another.
  int16_t x = r.ReadI16();
  int16_t y = r.ReadI16();
  int16_t map = r.ReadI16();
  PlayerX = x;
  PlayerY = y;
  MapNo = map;
}

std::string FlagFileText() {
  std::string out;
  for (int16_t i = 0; i <= 299; ++i) out += FormatRecord({Flags(i)});
  // Gold follows the 300 flags as record 301 and is read back as 32 bits, where a flag is 16.
  out += FormatRecord({Gold});
  return out;
}

void ReadFlagFile(std::string_view relPath) {
  TextReader r = TextReader::Open(relPath);
  for (int16_t i = 0; i <= 299; ++i) Flags(i) = r.ReadI16();
  Gold = r.ReadI32();
}

std::string BattleInfoText() {
  std::string out;
  for (int16_t m = 0; m <= 2; ++m) out += FormatRecord({PartyAware(m), Party(m).BackRow});
  return out;
}

void ReadBattleInfo(std::string_view relPath) {
  TextReader r = TextReader::Open(relPath);
  for (int16_t m = 0; m <= 2; ++m) {
    PartyAware(m) = r.ReadI16();
    Party(m).BackRow = r.ReadI16();
  }
}

std::string SlotOptionsBytes() {
  BinFile f;
  f.WriteI16(0, GameSpeed);
  f.WriteI16(2, Difficulty);
  f.WriteI16(4, MouseSpeed);
  // The string carries raw bytes, zeros included: speed 4 is stored as 04 00.
  return std::string(f.bytes().begin(), f.bytes().end());
}

void ReadSlotOptions(std::string_view relPath) {
  BinFile f = BinFile::Open(relPath);
  GameSpeed = f.ReadI16(0);
  Difficulty = f.ReadI16(2);
  MouseSpeed = f.ReadI16(4);
}

// A stored speed of 0 becomes 1 and 12 becomes 8; MouseSpeed is left as it is.
void ClampOptions() {
  GameSpeed = std::clamp<int16_t>(GameSpeed, 1, 8);
  Difficulty = std::clamp<int16_t>(Difficulty, 1, 5);
}

std::string DescriptionFileText(const SlotDescriptions& d) {
  std::string out;
  // Empty descriptions are written too, since a line's place in the file ties it to its slot.
  for (const std::string& line : d) out += FormatRecord({line});
  return out;
}

void ReadDescriptions(SlotDescriptions& d) {
  TextReader r = TextReader::Open(kDescriptionFile);
  for (std::string& line : d) line = r.ReadString();
}

}  // namespace kel
