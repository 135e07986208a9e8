// The cut-scene interpreter on arbitrary scene files. However garbled the
// file, a scene must end (a run past the headless backend's budget is a
// hang), never crash, and leave the party's map in memory with TopLayer and
// MapNo as they were. The first byte chooses the game speed; the rest is
// \data\cutscr.dat, and scene 1 runs.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "display/devices.h"
#include "fuzz_support.h"
#include "platform/headless_backend.h"
#include "state/globals.h"
#include "world/cut_scene.h"
#include "world/map_files.h"
#include "world/map_state.h"
#include "world/world_view.h"

namespace {

// Space goes down on one keyboard read and up on the next, so every message
// box and every wait of a scene ends at once.
class TappingBackend : public kel::platform::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void ReadKeyboard(std::array<uint8_t, 256>& state) override {
    HeadlessBackend::ReadKeyboard(state);
    state[57] = (++reads_ % 2) ? 0x80 : 0;
  }

 private:
  uint64_t reads_ = 0;
};

void Put16(std::string& s, int16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>((v >> 8) & 0xff));
}
void Put32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
}

// An empty map record shared by every map, one NPC and one object on each.
void WriteWorld(const std::filesystem::path& root) {
  auto write = [&](const std::string& rel, const std::string& bytes) {
    std::ofstream(root / rel, std::ios::binary) << bytes;
  };
  std::string mapIdx, npcIdx, objIdx, npc, obj, lisIdx, lis;
  for (int m = 0; m < kel::kMapCount; ++m) {
    Put32(mapIdx, 1);
    Put32(npcIdx, static_cast<int32_t>(npc.size() + 1));
    Put16(npc, 1);
    for (int16_t f : {0, 1000, 1000, 0, 0, 0, 49, 1100, 900, 0, 0, 1100, 900, 0, 0, 1})
      Put16(npc, f);
    Put32(objIdx, static_cast<int32_t>(obj.size() + 1));
    Put16(obj, 1);
    for (int16_t f : {1100, 1000, 1, 2, 1, 0}) Put16(obj, f);
    lisIdx += std::to_string(lis.size() + 1) + "\r\n";
    for (int t = 0; t < 256; ++t) lis += t % 16 == 15 ? "0\r\n" : "0,";
  }
  write("data/map.idx", mapIdx);
  write("data/map.dat", std::string(static_cast<size_t>(kel::kMapRecordBytes), '\0'));
  write("data/npc.idx", npcIdx);
  write("data/obj.idx", objIdx);
  write("data/npc.dat", npc);
  write("data/obj.dat", obj);
  write("data/temp/npc.dat", npc);
  write("data/temp/obj.dat", obj);
  write("data/lis.idx", lisIdx);
  write("data/lis.dat", lis);
}

// The most frames a scene of `fields` fields may draw: no command draws
// more than a glide or walk across the whole 16-bit range (65,535 frames
// and its closing frames) or the credits (1,201), so a scene past this
// budget did not end.
kel::platform::HeadlessOptions Budget(size_t fields) {
  kel::platform::HeadlessOptions o;
  o.keepTexts = false;
  o.budgetFlips = static_cast<int64_t>(fields + 1) * 70'000;
  o.budgetMs = o.budgetFlips * 200;  // passes without a frame still use the clock
  return o;
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  kel::fuzz::UseScratchProgramDir();
  WriteWorld(kel::fuzz::ScratchDir());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kel::fuzz::BeginInput();
  SetUpOnce();
  if (size == 0) return 0;
  kel::SetViewStart();
  kel::MusicOn = 0;
  size_t fields = 1;
  for (size_t i = 1; i < size; ++i) fields += data[i] == ',' || data[i] == '\n' || data[i] == '\r';
  // A backend of its own for each scene, so each has the whole budget.
  TappingBackend backend(Budget(fields));
  kel::platform::SetBackend(&backend);
  kel::DirectXInit();
  kel::GameSpeed = static_cast<int16_t>(data[0] % 8 + 1);
  std::ofstream(kel::fuzz::ScratchDir() / "data" / "cutscr.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  kel::MapNo = 3;
  kel::MapLoad(3);
  kel::TopLayer = 2;
  kel::QuitFlag = 0;
  try {
    kel::CutScene(1);
  } catch (const kel::RunawayAbort&) {
    __builtin_trap();  // the scene did not end
  }
  if (kel::MapNo != 3 || kel::NPCsOfMap != 3 || kel::ObjectsOfMap != 3 || kel::TopLayer != 2)
    __builtin_trap();
  kel::DirectXDone();
  kel::platform::SetBackend(nullptr);
  return 0;
}
