// Savemend's repair: rebuilds the NPC file and the OBJ file of every save
// slot from the master files, keeping the words that record what the player
// changed (each object's presence and picture, each NPC's presence).
//
// Both files are a sequence of blocks, one per map, in the same map order in
// the master and in every slot: a signed 16-bit little-endian count followed
// by that many fixed-size records. The rebuilt file has exactly the master's
// blocks and records, with the slot's carried words pasted over them by
// record number within each map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "formats/world_blocks.h"

namespace savemend {

// Receives each progress line ("Checking save #1"), without a line end.
using LineSink = std::function<void(const std::string&)>;
// Called once before each block, so that a window can process its events.
using BlockHook = std::function<void()>;

constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 11;

// A failure that ends the repair. `file()` is the file or folder concerned;
// what() is a message for the user that names it.
class RepairError : public std::runtime_error {
 public:
  RepairError(std::filesystem::path file, const std::string& reason);
  const std::filesystem::path& file() const { return file_; }
  const std::string& reason() const { return reason_; }

 private:
  std::filesystem::path file_;
  std::string reason_;
};

// One of the two block files.
struct BlockFormat {
  const char* fileName;    // "obj.dat"
  const char* workName;    // "obj.new"
  std::size_t recordSize;  // bytes per record
  int16_t maxCount;        // records a block may hold
  std::size_t carried[2];  // byte offsets of the words taken from the slot
  std::size_t carriedCount;
  const char* recordKind;  // "objects", for messages
};

// The two files, with the record layouts the game uses.
inline constexpr BlockFormat kObjFormat{"obj.dat",
                                        "obj.new",
                                        sizeof(kel::MapObject),
                                        kel::kMaxObjects,
                                        {kel::kObjectActiveAt, kel::kObjectGraphicAt},
                                        2,
                                        "objects"};
inline constexpr BlockFormat kNpcFormat{
    "npc.dat", "npc.new", sizeof(kel::NPC), kel::kMaxNPCs, {kel::kNPCActiveAt, 0}, 1, "NPCs"};

// First finishes or undoes a save the game was cut off in (file_set.h).
// Repairs slots 1 to 11 under `folder` (the game's data folder), in order;
// for each slot the OBJ file, then the NPC file. Both masters are read and
// checked whole first: a missing, empty or malformed master raises before
// any slot file is touched. Any failure raises RepairError: files already
// rebuilt stay replaced, the file being rebuilt keeps its old contents and
// its work file is removed. File and folder names match in any case.
void RepairSaves(const std::filesystem::path& folder, const LineSink& sink,
                 const BlockHook& eachBlock = {});

}  // namespace savemend
