// A small writer and reader of the NPC and OBJ block files for the tests:
// a signed 16-bit little-endian count per map, then that many records of
// 16-bit little-endian words, as formats/world_blocks.h lays them out.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/world_blocks.h"

namespace savemend_test {

namespace fs = std::filesystem;

// An object: X, Y, Active, Graphic, Solid, NoOutline.
using ObjRec = std::array<int16_t, kel::kObjectFields>;
// An NPC: sixteen words, Active the last.
using NpcRec = std::array<int16_t, kel::kNPCFields>;

template <class Rec>
using Blocks = std::vector<std::vector<Rec>>;

constexpr int kObjActive = kel::kObjectActiveAt / 2, kObjGraphic = kel::kObjectGraphicAt / 2;
constexpr int kNpcActive = kel::kNPCActiveAt / 2;
static_assert(sizeof(ObjRec) == sizeof(kel::MapObject) && sizeof(NpcRec) == sizeof(kel::NPC));

inline void PutWord(std::string& out, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  out.push_back(static_cast<char>(u & 0xFF));
  out.push_back(static_cast<char>(u >> 8));
}

template <class Rec>
std::string Encode(const Blocks<Rec>& blocks) {
  std::string out;
  for (const auto& b : blocks) {
    PutWord(out, static_cast<int16_t>(b.size()));
    for (const auto& r : b)
      for (int16_t w : r) PutWord(out, w);
  }
  return out;
}

// Decodes a well-formed file; a stray tail makes the result empty.
template <class Rec>
Blocks<Rec> Decode(const std::string& data) {
  Blocks<Rec> blocks;
  std::size_t pos = 0;
  auto word = [&](std::size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(data[at]) |
                                                      (static_cast<uint8_t>(data[at + 1]) << 8)));
  };
  while (pos + 2 <= data.size()) {
    int16_t c = word(pos);
    pos += 2;
    if (c < 0 || pos + static_cast<std::size_t>(c) * sizeof(Rec) > data.size()) return {};
    std::vector<Rec> b(static_cast<std::size_t>(c));
    for (auto& r : b)
      for (auto& w : r) {
        w = word(pos);
        pos += 2;
      }
    blocks.push_back(b);
  }
  if (pos != data.size()) return {};
  return blocks;
}

inline void WriteFile(const fs::path& p, const std::string& data) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Distinct, recognisable records: every word derives from the map, the
// record and the word's place, plus a seed that tells files apart.
inline ObjRec MakeObj(int map, int i, int seed) {
  ObjRec r{};
  for (int k = 0; k < kel::kObjectFields; ++k)
    r[static_cast<std::size_t>(k)] = static_cast<int16_t>(seed * 1000 + map * 37 + i * 7 + k);
  r[kObjActive] = 1;
  return r;
}
inline NpcRec MakeNpc(int map, int i, int seed) {
  NpcRec r{};
  for (int k = 0; k < kel::kNPCFields; ++k)
    r[static_cast<std::size_t>(k)] = static_cast<int16_t>(seed * 1000 + map * 41 + i * 5 + k);
  r[kNpcActive] = 1;
  return r;
}

// `counts[m]` records in map m's block.
inline Blocks<ObjRec> ObjBlocks(const std::vector<int>& counts, int seed) {
  Blocks<ObjRec> b(counts.size());
  for (std::size_t m = 0; m < counts.size(); ++m)
    for (int i = 0; i < counts[m]; ++i) b[m].push_back(MakeObj(static_cast<int>(m), i, seed));
  return b;
}
inline Blocks<NpcRec> NpcBlocks(const std::vector<int>& counts, int seed) {
  Blocks<NpcRec> b(counts.size());
  for (std::size_t m = 0; m < counts.size(); ++m)
    for (int i = 0; i < counts[m]; ++i) b[m].push_back(MakeNpc(static_cast<int>(m), i, seed));
  return b;
}

// A fresh folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "savemend_test_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace savemend_test
