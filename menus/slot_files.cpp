/*
 * Turns live game state into the contents of a slot's own files and back. Each writer is paired
 * with a reader that must take the fields in the same order, since nothing in the files names
 * them. Loading gathers the readers' results in one SlotRecords; ApplySlotRecords then moves them
 * into the globals, and ClampOptions has to follow it.
 */
#include "menus/slot_files.h"

#include <algorithm>
#include <vector>

#include "platform/files/binfile.h"
#include "platform/files/textfields.h"
#include "state/globals.h"

namespace kel {

std::string SlotFolder(int16_t slot) { return "\\data\\save" + std::to_string(slot); }

std::string SlotFile(int16_t slot, std::string_view name) {
  return SlotFolder(slot) + "\\" + std::string(name);
}

std::string PositionFileText() { return FormatRecord({PlayerX, PlayerY, MapNo}); }

void ReadPositionFile(std::string_view content, SlotRecords& into) {
  TextReader r{std::string(content)};
  into.x = r.ReadWrittenI16();
  into.y = r.ReadWrittenI16();
  into.map = r.ReadWrittenI16();
}

std::string FlagFileText() {
  std::string out;
  for (int16_t i = 0; i <= 299; ++i) out += FormatRecord({Flags(i)});
  out += FormatRecord({Gold});
  return out;
}

void ReadFlagFile(std::string_view content, SlotRecords& into) {
  TextReader r{std::string(content)};
  for (int16_t& flag : into.flags) flag = r.ReadWrittenI16();
  // Gold is the 301st number and needs the 32-bit read: 40000 would not fit a flag's 16 bits.
  into.gold = r.ReadWrittenI32();
}

std::string BattleInfoText() {
  std::string out;
  for (int16_t m = 0; m <= 2; ++m) out += FormatRecord({PartyAware(m), Party(m).BackRow});
  return out;
}

void ReadBattleInfo(std::string_view content, SlotRecords& into) {
  TextReader r{std::string(content)};
  for (size_t m = 0; m < 3; ++m) {
    into.aware[m] = r.ReadWrittenI16();
    into.backRow[m] = r.ReadWrittenI16();
  }
}

std::string SlotOptionsBytes() {
  BinFile f;
  f.WriteI16(0, GameSpeed);
  f.WriteI16(2, Difficulty);
  f.WriteI16(4, MouseSpeed);
  return std::string(f.bytes().begin(), f.bytes().end());
}

void ReadSlotOptions(std::string_view bytes, SlotRecords& into) {
  BinFile f(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  into.speed = f.ReadI16(0);
  into.difficulty = f.ReadI16(2);
  into.mouse = f.ReadI16(4);  // raises past the end: a file cut short
}

void ApplySlotRecords(const SlotRecords& r) {
  PlayerX = r.x;
  PlayerY = r.y;
  // Must be set before LoadGame calls MapLoad, which is given MapNo.
  MapNo = r.map;
  for (int16_t i = 0; i <= 299; ++i) Flags(i) = r.flags[static_cast<size_t>(i)];
  Gold = r.gold;
  for (int16_t m = 0; m <= 2; ++m) {
    PartyAware(m) = r.aware[static_cast<size_t>(m)];
    Party(m).BackRow = r.backRow[static_cast<size_t>(m)];
  }
  GameSpeed = r.speed;
  Difficulty = r.difficulty;
  MouseSpeed = r.mouse;
}

// A stored speed of 0 becomes 1 and 9 becomes 8; MouseSpeed stays as it is.
void ClampOptions() {
  GameSpeed = std::clamp<int16_t>(GameSpeed, 1, 8);
  Difficulty = std::clamp<int16_t>(Difficulty, 1, 5);
}

std::string DescriptionFileText(const SlotDescriptions& d) {
  std::string out;
  // Empty descriptions get a line too, because the line's place is what names the slot: slot 3 is
  // d[2], the third line.
  for (const std::string& line : d) out += FormatRecord({line});
  return out;
}

void ReadDescriptions(SlotDescriptions& d) {
  TextReader r = TextReader::Open(kDescriptionFile);
  for (std::string& line : d) line = r.ReadString();
}

}  // namespace kel
