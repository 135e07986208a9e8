// Savemend's whole run (RepairSaves over slots 1 to 11) with fuzzed master
// files and a fuzzed slot 1; slots 2 to 11 hold no block files. No crash,
// no hang; a failure is a RepairError. Afterwards no work file is left, and
// every slot file is either as it was (missing stays missing) or exactly
// the rebuild its master and slot give: the master's blocks and records
// with the slot's carried words pasted in by record number while the slot
// has whole blocks. A run that ends without a failure rebuilt them all; a
// master that is missing, empty or malformed costs no slot file anything.
//
// Input: a flags byte (1: slot 1 has no obj.dat, 2: no npc.dat, 4: no OBJ
// master, 8: no NPC master), then the OBJ master, the NPC master, slot 1's
// obj.dat and npc.dat, separated by the part marker.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "savemend/repair.h"

namespace {

namespace fs = std::filesystem;
using kel::fuzz::I16At;

// The master's blocks, when every block is whole and within the limit.
std::optional<std::vector<std::pair<int16_t, std::string>>> MasterBlocks(
    const std::string& m, const savemend::BlockFormat& fmt) {
  if (m.empty()) return std::nullopt;
  std::vector<std::pair<int16_t, std::string>> blocks;
  size_t pos = 0;
  while (pos < m.size()) {
    if (m.size() - pos < 2) return std::nullopt;
    const int16_t c = I16At(m, pos);
    if (c < 0 || c > fmt.maxCount) return std::nullopt;
    const size_t len = static_cast<size_t>(c) * fmt.recordSize;
    if (m.size() - pos - 2 < len) return std::nullopt;
    blocks.emplace_back(c, m.substr(pos + 2, len));
    pos += 2 + len;
  }
  return blocks;
}

// The rebuilt file, or nothing when the slot holds a block of more records
// than the format allows (the run fails there).
std::optional<std::string> Rebuild(const std::vector<std::pair<int16_t, std::string>>& master,
                                   const std::optional<std::string>& slot,
                                   const savemend::BlockFormat& fmt) {
  std::string out;
  bool ended = !slot;
  size_t pos = 0;
  for (const auto& [count, master_records] : master) {
    std::string records = master_records;
    if (!ended && slot->size() - pos < 2) ended = true;
    if (!ended) {
      const int16_t c = I16At(*slot, pos);
      if (c > fmt.maxCount) return std::nullopt;
      const size_t n = c > 0 ? static_cast<size_t>(c) : 0;
      if (slot->size() - pos - 2 < n * fmt.recordSize) {
        ended = true;
      } else {
        for (size_t i = 0; i < n && i < static_cast<size_t>(count); ++i) {
          for (size_t k = 0; k < fmt.carriedCount; ++k) {
            const size_t at = i * fmt.recordSize + fmt.carried[k];
            records.replace(at, 2, *slot, pos + 2 + at, 2);
          }
        }
        pos += 2 + n * fmt.recordSize;
      }
    }
    out.push_back(static_cast<char>(count & 0xff));
    out.push_back(static_cast<char>((count >> 8) & 0xff));
    out += records;
  }
  return out;
}

std::optional<std::string> ReadIf(const fs::path& p) {
  std::error_code ec;
  if (!fs::exists(p, ec)) return std::nullopt;
  return kel::fuzz::ReadScratch(fs::relative(p, kel::fuzz::ScratchDir()).string());
}

void Put(const fs::path& p, const std::optional<std::string>& bytes) {
  std::error_code ec;
  fs::remove(p, ec);
  if (bytes) kel::fuzz::WriteScratch(fs::relative(p, kel::fuzz::ScratchDir()).string(), *bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  const fs::path folder = kel::fuzz::ScratchDir() / "data";
  static const bool folders = [&] {
    for (int n = savemend::kFirstSlot; n <= savemend::kLastSlot; ++n)
      fs::create_directories(folder / ("save" + std::to_string(n)));
    return true;
  }();
  (void)folders;
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  const auto parts = kel::fuzz::SplitInput(data + 1, size - 1, 4);
  const savemend::BlockFormat* formats[2] = {&savemend::kObjFormat, &savemend::kNpcFormat};
  std::optional<std::string> masters[2], slot1[2];
  for (int k = 0; k < 2; ++k) {
    if (!(flags & (4 << k))) masters[k] = parts[static_cast<size_t>(k)];
    if (!(flags & (1 << k))) slot1[k] = parts[static_cast<size_t>(2 + k)];
    Put(folder / formats[k]->fileName, masters[k]);
  }
  std::vector<std::optional<std::string>> before;  // slot n, kind k at 2 * (n - 1) + k
  for (int n = savemend::kFirstSlot; n <= savemend::kLastSlot; ++n) {
    const fs::path dir = folder / ("save" + std::to_string(n));
    for (int k = 0; k < 2; ++k) {
      before.push_back(n == 1 ? slot1[k] : std::nullopt);
      Put(dir / formats[k]->fileName, before.back());
    }
  }

  bool failed = false;
  try {
    savemend::RepairSaves(folder, {});
  } catch (const savemend::RepairError&) {
    failed = true;
  }

  std::optional<std::vector<std::pair<int16_t, std::string>>> blocks[2] = {
      masters[0] ? MasterBlocks(*masters[0], *formats[0]) : std::nullopt,
      masters[1] ? MasterBlocks(*masters[1], *formats[1]) : std::nullopt};
  const bool mastersGood = blocks[0] && blocks[1];
  FUZZ_CHECK(failed || mastersGood);
  for (int n = savemend::kFirstSlot; n <= savemend::kLastSlot; ++n) {
    const fs::path dir = folder / ("save" + std::to_string(n));
    for (int k = 0; k < 2; ++k) {
      FUZZ_CHECK(!ReadIf(dir / formats[k]->workName));
      const auto& old = before[static_cast<size_t>(2 * (n - 1) + k)];
      const auto now = ReadIf(dir / formats[k]->fileName);
      std::optional<std::string> rebuilt;
      if (mastersGood) rebuilt = Rebuild(*blocks[k], old, *formats[k]);
      if (failed) {
        FUZZ_CHECK(now == old || (rebuilt && now == rebuilt));
      } else {
        FUZZ_CHECK(rebuilt && now == rebuilt);
      }
    }
  }
  return 0;
}
