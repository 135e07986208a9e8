// Both script interpreters on garbled script files. No crash, no hang; and
// every block of the working NPC and OBJ copies still holds its own map's
// records afterwards (each record carries its map's number in fields that no
// script changes), so no script ever writes one map's things into another's
// place.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "display/devices.h"
#include "fuzz_support.h"
#include "platform/backend.h"
#include "platform/headless_backend.h"
#include "state/globals.h"
#include "world/map_files.h"
#include "world/script_services.h"
#include "world/scripts.h"

namespace {

namespace fs = std::filesystem;
using kel::fuzz::ScratchDir;

constexpr int kMaps = 500;

void PutI16(std::string& s, int v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void PutI32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}
void Write(const std::string& rel, const std::string& bytes) {
  std::ofstream(ScratchDir() / rel, std::ios::binary) << bytes;
}
std::string Read(const std::string& rel) {
  std::ifstream in(ScratchDir() / rel, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Map m has (m % 3) + 1 NPCs and objects. An NPC's spare fields and an
// object's X, Y and Solid hold m.
void WriteWorld() {
  std::string npcIdx, objIdx, npc, obj, mapIdx, lisIdx, lis, map;
  for (int m = 0; m < kMaps; ++m) {
    int n = m % 3 + 1;
    PutI32(npcIdx, static_cast<int32_t>(npc.size() + 1));
    PutI16(npc, n);
    for (int i = 0; i < n; ++i) {
      for (int f = 0; f < 16; ++f) PutI16(npc, f == 10 || f == 14 ? m : f == 15 ? 1 : 32 * (f + 1));
    }
    PutI32(objIdx, static_cast<int32_t>(obj.size() + 1));
    PutI16(obj, n);
    for (int i = 0; i < n; ++i) {
      for (int f = 0; f < 6; ++f) PutI16(obj, f == 2 ? 1 : f == 3 ? 546 + i : m);
    }
    PutI32(mapIdx, 1);
    lisIdx += "1\r\n";
  }
  for (int t = 0; t < 256; ++t) lis += std::to_string(t) + (t % 16 == 15 ? "\r\n" : ",");
  for (int c = 0; c < 96 * 96 * 4; ++c) PutI16(map, 0);
  Write("data/npc.idx", npcIdx);
  Write("data/obj.idx", objIdx);
  Write("data/npc.dat", npc);
  Write("data/obj.dat", obj);
  Write("data/temp/npc.dat", npc);
  Write("data/temp/obj.dat", obj);
  Write("data/map.idx", mapIdx);
  Write("data/map.dat", map);
  Write("data/lis.idx", lisIdx);
  Write("data/lis.dat", lis);
  Write("data/temp/journal.dat", std::string(101 * 22, '\0'));
}

// Every block still holds records of its own map.
void CheckBlocks() {
  for (const char* kind : {"npc", "obj"}) {
    const std::string idx = Read(std::string("data/") + kind + ".idx");
    const std::string dat = Read(std::string("data/temp/") + kind + ".dat");
    const bool isNPC = kind[0] == 'n';
    const size_t rec = isNPC ? 32 : 12;
    auto I16 = [&](size_t at) {
      if (at + 1 >= dat.size()) __builtin_trap();
      return static_cast<int16_t>(static_cast<uint8_t>(dat[at]) |
                                  (static_cast<uint8_t>(dat[at + 1]) << 8));
    };
    for (int m = 0; m < kMaps; ++m) {
      size_t pos = 0;
      for (int i = 0; i < 4; ++i)
        pos |= static_cast<size_t>(static_cast<uint8_t>(idx[4 * m + i])) << (8 * i);
      size_t at = pos - 1;
      if (I16(at) != m % 3 + 1) __builtin_trap();
      for (int i = 0; i < m % 3 + 1; ++i) {
        size_t r = at + 2 + rec * static_cast<size_t>(i);
        if (isNPC ? (I16(r + 20) != m || I16(r + 28) != m)
                  : (I16(r) != m || I16(r + 2) != m || I16(r + 8) != m)) {
          __builtin_trap();
        }
      }
    }
  }
}

kel::platform::HeadlessBackend& Backend() {
  static kel::platform::HeadlessBackend* b = [] {
    kel::platform::HeadlessOptions o;
    o.budgetMs = int64_t{1} << 60;
    o.budgetFlips = int64_t{1} << 60;
    o.keepTexts = false;
    auto* backend = new kel::platform::HeadlessBackend(o);
    // Each message box is closed by a Space press right after its frame.
    backend->OnFrame(
        [backend](const kel::platform::FrameRecord& f, const kel::platform::Surface&,
                  const kel::platform::Palette&) { backend->KeyPressAt(f.timeMs + 2, 57, 20); });
    return backend;
  }();
  return *b;
}

// The services' screens open nothing and every fight is won.
struct QuietScreens final : kel::ServiceScreens {
  void Shop(kel::ShopState&) override {}
  void Inn(const kel::ScriptField&) override {}
  void BuySpell(int16_t, const kel::ScriptField&) override {}
  void Train(int16_t, int16_t, std::string_view) override {}
};
struct WonFights final : kel::ScriptFights {
  void Fight(int16_t) override { kel::PartyDied = 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  static const bool folder = [] {
    fs::create_directories(ScratchDir() / "gfx");
    return true;
  }();
  (void)folder;
  if (size < 4) return 0;
  kel::platform::SetBackend(&Backend());
  kel::DirectXInit();
  kel::WindowSheet = kel::DD->CreateSurface(800, 480, "windows");
  kel::WinRects(0) = kel::SpriteRect{0, 0, 544, 160, 1, 0};
  kel::MusicOn = 0;
  // The services' screens and the fights wait for the player's choices,
  // which no fuzz input makes: they stand in (their operands are still
  // read from the script, which is what is fuzzed here).
  static QuietScreens screens;
  static WonFights fights;
  kel::ServiceScreensService.Set(screens);
  kel::ScriptFightsService.Set(fights);
  WriteWorld();
  // The first bytes choose the section's position, the NPC and the object;
  // the rest is both script files.
  const std::string script(reinterpret_cast<const char*>(data) + 4, size - 4);
  const int pos = (data[0] | (data[1] << 8)) % static_cast<int>(script.size() + 2);
  std::string idx;
  for (int m = 0; m < kMaps; ++m) idx += std::to_string(pos) + "\r\n";
  Write("data/tlk.dat", script);
  Write("data/osc.dat", script);
  Write("data/tlk.idx", idx);
  Write("data/osc.idx", data[2] & 0x80 ? std::string("1\r\n") : idx);
  kel::Flags.Fill(0);
  kel::PartyItems.Fill(0);
  kel::Gold = 100;
  kel::PartyDied = 0;
  kel::MapNo = 11;
  kel::PlayerX = kel::PlayerY = 1500;
  kel::MapLoad(kel::MapNo);
  try {
    kel::NPCScript(kel::MapNo, static_cast<int16_t>(data[2] % 4));
    kel::ObjectScript(kel::MapNo, static_cast<int16_t>(data[3] % 4));
  } catch (const kel::RunawayAbort&) {
  }
  kel::StoreTempData(kel::MapNo);
  CheckBlocks();
  kel::DirectXDone();
  kel::platform::SetBackend(nullptr);
  return 0;
}
