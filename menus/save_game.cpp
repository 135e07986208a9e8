#include "menus/save_game.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/dialogs.h"
#include "menus/save_menu.h"
#include "menus/slot_files.h"
#include "party/party_files.h"
#include "platform/files/file_set.h"
#include "platform/files/guard.h"
#include "platform/files/paths.h"
#include "platform/files/textfields.h"
#include "state/globals.h"
#include "world/collide.h"
#include "world/journal.h"
#include "world/map_files.h"
#include "world/world_view.h"

namespace kel {

namespace {

// The working files of the world, copied into the slot as they are.
constexpr std::string_view kWorldFiles[] = {"obj.dat", "npc.dat", "journal.dat", "slist.dat"};

std::string WorkingFile(std::string_view name) { return "\\data\\temp\\" + std::string(name); }

}  // namespace

int16_t SaveGame(int16_t slot) {
  Guard g("SaveGame");
  SlotDescriptions descriptions;
  bool described = false;
  if (slot < 10) {
    int16_t chosen = 0;
    g.Step([&] { chosen = SaveMenu(1); });
    if (chosen == 0) return 0;
    slot = chosen;
    g.Step([&] { ReadDescriptions(descriptions); });
    std::string answer;
    g.Step([&] { answer = KelInput(10, 450, "Description: ", 30); });
    if (!answer.empty()) descriptions[static_cast<size_t>(slot - 1)] = answer;
    described = true;
  }

  // Every file of the save is made in memory first; nothing of the slot
  // changes until all of them are made, and then the slot is replaced whole.
  FileSet files;
  bool complete = true;
  auto add = [&](std::string_view name, const std::function<std::string()>& bytes) {
    complete = complete && g.Step([&] { files.Add(std::string(name), bytes()); });
  };
  add("loc.dat", PositionFileText);
  add("flags.dat", FlagFileText);
  add("player1.itm", EquipmentFileText);
  add("partyitm.itm", PartyItemsFileText);
  add("pstats.txt", StatsFileText);
  add("spells.txt", SpellsFileText);
  add("binfo.txt", BattleInfoText);
  add("localprefs.dat", SlotOptionsBytes);  // the values before the clamp
  g.Step([] { ClampOptions(); });
  // The current map's NPCs and objects go into the working copies first, so
  // the copies below hold them; a store that fails would put stale records
  // into the slot, so it fails the save.
  complete = complete && g.Step([] { StoreTempDataOrRaise(MapNo); });
  for (std::string_view name : kWorldFiles) {
    add(name, [&] { return ReadWholeFile(WorkingFile(name)); });
  }

  std::optional<KelError> untidy;
  complete = complete && g.Step([&] { untidy = files.Commit(SlotFolder(slot)); });
  if (!complete) {
    g.Step([] { DisplayText(kNotSavedText); });
    return 0;
  }
  // The save is in place. What the replacement could not tidy away goes at
  // the next start.
  if (untidy) g.Step([&] { throw *untidy; });
  // The description after the slot: at worst a new save keeps its old one.
  if (described)
    g.Step([&] { WriteFileAtomically(kDescriptionFile, DescriptionFileText(descriptions)); });
  return 1;
}

namespace {

// Everything a slot holds, read and checked before any of it is used.
struct SlotCopy {
  PartyFilesCopy party;
  std::array<int16_t, 30> spellList{};
  SlotRecords records;
  std::vector<std::pair<std::string_view, std::string>> world;  // working file name, bytes
};

SlotCopy ReadSlot(int16_t slot) {
  SlotCopy c;
  c.party = ReadSavedPartyFiles(SlotFolder(slot));
  ReadBattleInfo(ReadWholeFile(SlotFile(slot, "binfo.txt")), c.records);
  ReadSlotOptions(ReadWholeFile(SlotFile(slot, "localprefs.dat")), c.records);
  ReadPositionFile(ReadWholeFile(SlotFile(slot, "loc.dat")), c.records);
  ReadFlagFile(ReadWholeFile(SlotFile(slot, "flags.dat")), c.records);
  for (std::string_view name : kWorldFiles) {
    c.world.emplace_back(name, ReadWholeFile(SlotFile(slot, name)));
  }
  for (const auto& [name, bytes] : c.world) {
    if (name == "obj.dat") CheckOBJFile(bytes);
    if (name == "npc.dat") CheckNPCFile(bytes);
    if (name == "journal.dat") {
      RangedArray<JournalRecord, 0, kJournalEntries - 1> entries;
      ParseJournalFile(bytes, entries);
    }
    if (name == "slist.dat") c.spellList = SpellListFromBytes(bytes);
  }
  return c;
}

// The slot's world files over the working ones. Should one of them fail,
// those already replaced get their old content back, so the working folder
// is as it was.
void CopyWorldFiles(const SlotCopy& c) {
  std::vector<std::pair<std::string_view, std::string>> before;
  for (const auto& [name, bytes] : c.world) {
    before.emplace_back(name, ReadWholeFile(WorkingFile(name)));
  }
  size_t done = 0;
  try {
    for (; done < c.world.size(); ++done) {
      WriteFileAtomically(WorkingFile(c.world[done].first), c.world[done].second);
    }
  } catch (...) {
    for (size_t i = 0; i < done; ++i) {
      try {
        WriteFileAtomically(WorkingFile(before[i].first), before[i].second);
      } catch (const std::exception&) {
        // The failure that matters is the one passed on.
      }
    }
    throw;
  }
}

}  // namespace

int16_t LoadGame(int16_t slot) {
  Guard g("LoadGame");
  if (slot < 10) {
    int16_t chosen = 0;
    g.Step([&] { chosen = SaveMenu(0); });
    if (chosen == 0) return 0;
    slot = chosen;
  }
  // A slot that was never saved holds no position file: nothing to load,
  // and nothing of the running game may change.
  bool saved = false;
  g.Step([&] { saved = platform::FileExists(SlotFile(slot, "loc.dat")); });
  if (!saved) return 0;

  // The whole slot is read and checked first, then the working folder takes
  // its world files; only then does the game take the rest. A damaged slot
  // changes nothing.
  SlotCopy copy;
  const bool loaded = g.Step([&] {
    copy = ReadSlot(slot);
    CopyWorldFiles(copy);
  });
  if (!loaded) {
    g.Step([] { DisplayText(kNotLoadedText); });
    return 0;
  }
  ApplyPartyFiles(copy.party);
  for (int16_t i = 0; i <= 29; ++i) SpellList(i) = copy.spellList[static_cast<size_t>(i)];
  ApplySlotRecords(copy.records);
  ClampOptions();

  g.Step([] { MapLoad(MapNo); });
  g.Step([] { PanCamera(PlayerX, PlayerY, 2528, 3072); });
  g.Step([] { CameraLogic(); });
  g.Step([] { TopLayer = Collide(PlayerX, PlayerY, 3, 3) != 0 ? 2 : 3; });
  JournalLastEntry = 0;
  JournalLastTab = -1;
  return 1;
}

}  // namespace kel
