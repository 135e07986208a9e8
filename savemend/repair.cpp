#include "savemend/repair.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "base/errors.h"
#include "platform/files/file_set.h"
#include "platform/files/paths.h"
#include "platform/files/replace_file.h"
#include "platform/files/textfields.h"

namespace savemend {

namespace fs = std::filesystem;

RepairError::RepairError(fs::path file, const std::string& reason)
    : std::runtime_error(reason + ": " + file.string()), file_(std::move(file)), reason_(reason) {}

namespace {

using Bytes = std::vector<uint8_t>;

int16_t ReadInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void WriteInt16(Bytes& out, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  out.push_back(static_cast<uint8_t>(u & 0xFF));
  out.push_back(static_cast<uint8_t>(u >> 8));
}

// The entry `name` under `dir` in any case, if there is one.
std::optional<fs::path> Find(const fs::path& dir, const std::string& name) {
  return kel::platform::FindUnder(dir, name);
}

Bytes ReadWhole(const fs::path& file) {
  try {
    const std::string bytes = kel::ReadWholeFileReal(file.string());
    return Bytes(bytes.begin(), bytes.end());
  } catch (const kel::KelError& e) {
    const bool opened = e.code() != kel::ErrorCode::FileNotFound;
    throw RepairError(file, opened ? "Cannot read file" : "Cannot open file for reading");
  }
}

// One map's block: its count and its records as stored.
struct Block {
  int16_t count = 0;
  Bytes records;
};

// Reads and checks a whole master file: every block must have a count of 0
// to the format's limit and all its records; a partial count or record
// anywhere makes the file malformed.
std::vector<Block> LoadMaster(const fs::path& folder, const BlockFormat& fmt) {
  auto found = Find(folder, fmt.fileName);
  std::error_code ec;
  if (!found || !fs::is_regular_file(*found, ec)) {
    throw RepairError(folder / fmt.fileName, "Master file not found");
  }
  Bytes data = ReadWhole(*found);
  if (data.empty()) throw RepairError(*found, "Master file is empty");

  std::vector<Block> blocks;
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::string where =
        "map block " + std::to_string(blocks.size()) + " at byte " + std::to_string(pos);
    if (data.size() - pos < 2) {
      throw RepairError(*found, "Master file is malformed (" + where + " has a partial count)");
    }
    Block b;
    b.count = ReadInt16(&data[pos]);
    pos += 2;
    if (b.count < 0 || b.count > fmt.maxCount) {
      throw RepairError(*found, "Master file is malformed (" + where + " counts " +
                                    std::to_string(b.count) + " " + fmt.recordKind +
                                    ", outside 0 to " + std::to_string(fmt.maxCount) + ")");
    }
    std::size_t len = static_cast<std::size_t>(b.count) * fmt.recordSize;
    if (data.size() - pos < len) {
      throw RepairError(*found, "Master file is malformed (" + where + " ends within its records)");
    }
    b.records.assign(data.begin() + static_cast<std::ptrdiff_t>(pos),
                     data.begin() + static_cast<std::ptrdiff_t>(pos + len));
    pos += len;
    blocks.push_back(std::move(b));
  }
  return blocks;
}

// Rebuilds one slot file from its master. The slot is read block by block
// alongside the master; a slot that has no such file, or whose next block
// cannot be read whole, has ended, and every later block comes from the
// master unchanged.
void RebuildFile(const fs::path& slotDir, const BlockFormat& fmt, const std::vector<Block>& master,
                 const BlockHook& eachBlock) {
  auto slotFile = Find(slotDir, fmt.fileName);
  std::error_code ec;
  if (slotFile && !fs::is_regular_file(*slotFile, ec)) {
    throw RepairError(*slotFile, "Save file is not a regular file");
  }
  Bytes slot;
  if (slotFile) slot = ReadWhole(*slotFile);
  const fs::path target = slotFile ? *slotFile : slotDir / fmt.fileName;
  const fs::path work = kel::platform::PathForWriteUnder(slotDir, fmt.workName);

  Bytes out;
  bool slotEnded = !slotFile;
  std::size_t pos = 0;
  for (std::size_t m = 0; m < master.size(); ++m) {
    if (eachBlock) eachBlock();
    const Block& mb = master[m];
    Bytes records = mb.records;
    if (!slotEnded) {
      if (slot.size() - pos < 2) {
        slotEnded = true;
      } else {
        int16_t cS = ReadInt16(&slot[pos]);
        if (cS > fmt.maxCount) {
          throw RepairError(target, "Save file's map block " + std::to_string(m) + " holds " +
                                        std::to_string(cS) + " " + fmt.recordKind + ", more than " +
                                        std::to_string(fmt.maxCount));
        }
        // A negative count holds no records, as the game reads it.
        std::size_t n = cS > 0 ? static_cast<std::size_t>(cS) : 0;
        std::size_t len = n * fmt.recordSize;
        if (slot.size() - pos - 2 < len) {
          slotEnded = true;  // a block cut short pastes nothing
        } else {
          const uint8_t* rec = &slot[pos + 2];
          std::size_t pasted = std::min<std::size_t>(n, static_cast<std::size_t>(mb.count));
          for (std::size_t i = 0; i < pasted; ++i) {
            for (std::size_t k = 0; k < fmt.carriedCount; ++k) {
              std::size_t at = i * fmt.recordSize + fmt.carried[k];
              records[at] = rec[at];
              records[at + 1] = rec[at + 1];
            }
          }
          pos += 2 + len;
        }
      }
    }
    WriteInt16(out, mb.count);
    out.insert(out.end(), records.begin(), records.end());
  }

  // The work file is written whole and flushed to the disk, takes the slot
  // file's permissions (and owner, where the process may give it), and is
  // renamed over the slot file in one step: the slot file is never missing
  // or half written. A work-file name taken by a folder is left alone.
  auto failure = kel::platform::ReplaceFile(
      target.string(), std::string_view(reinterpret_cast<const char*>(out.data()), out.size()),
      kel::platform::Durability::Synced, work.string());
  if (failure) {
    using Stage = kel::platform::ReplaceFailure::Stage;
    const std::string why = std::strerror(failure->error);
    if (failure->stage == Stage::Create)
      throw RepairError(work, "Cannot create work file (" + why + ")");
    if (failure->stage == Stage::Write)
      throw RepairError(work, "Cannot write work file (" + why + ")");
    throw RepairError(target, "Cannot replace save file (" + why + ")");
  }
}

}  // namespace

void RepairSaves(const fs::path& folder, const LineSink& sink, const BlockHook& eachBlock) {
  // A save the game was writing when it was cut off is finished or undone
  // first, so that every slot is one save, whole.
  try {
    kel::platform::RecoverInterruptedReplaces(folder);
  } catch (const kel::KelError& e) {
    throw RepairError(folder, "Cannot finish an interrupted save (" + e.detail() + ")");
  }
  const std::vector<Block> objMaster = LoadMaster(folder, kObjFormat);
  const std::vector<Block> npcMaster = LoadMaster(folder, kNpcFormat);

  for (int n = kFirstSlot; n <= kLastSlot; ++n) {
    const std::string num = std::to_string(n);
    if (sink) sink("Checking save #" + num);
    const std::string dirName = "save" + num;
    auto slotDir = Find(folder, dirName);
    std::error_code ec;
    if (!slotDir || !fs::is_directory(*slotDir, ec)) {
      throw RepairError(folder / dirName, "Save folder not found");
    }
    RebuildFile(*slotDir, kObjFormat, objMaster, eachBlock);
    RebuildFile(*slotDir, kNpcFormat, npcMaster, eachBlock);
    if (sink) sink("Fixed save #" + num);
  }
}

}  // namespace savemend
