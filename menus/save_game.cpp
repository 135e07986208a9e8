#include "menus/save_game.h"

#include <functional>
#include <string>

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

  // Every file of the save is made in memory first; nothing on disk changes
  // until all of them are written.
  FileSet files;
  bool complete = true;
  auto add = [&](std::string relPath, const std::function<std::string()>& bytes) {
    complete = g.Step([&] { files.Add(relPath, bytes()); }) && complete;
  };
  add(SlotFile(slot, "loc.dat"), PositionFileText);
  add(SlotFile(slot, "flags.dat"), FlagFileText);
  add(SlotFile(slot, "player1.itm"), EquipmentFileText);
  add(SlotFile(slot, "partyitm.itm"), PartyItemsFileText);
  add(SlotFile(slot, "pstats.txt"), StatsFileText);
  add(SlotFile(slot, "spells.txt"), SpellsFileText);
  add(SlotFile(slot, "binfo.txt"), BattleInfoText);
  add(SlotFile(slot, "localprefs.dat"), SlotOptionsBytes);  // the values before the clamp
  g.Step([] { ClampOptions(); });
  // The current map's NPCs and objects go into the working copies first, so
  // the copies below hold them.
  g.Step([] { StoreTempData(MapNo); });
  for (std::string_view name : kWorldFiles) {
    add(SlotFile(slot, name), [&] { return ReadWholeFile(WorkingFile(name)); });
  }
  // The description last: it changes only with the save it describes.
  if (described)
    add(std::string(kDescriptionFile), [&] { return DescriptionFileText(descriptions); });

  if (complete) {
    complete = g.Step([&] {
      platform::CreateFolderIfMissing(SlotFolder(slot));
      files.Commit();
    });
  }
  if (!complete) {
    g.Step([] { DisplayText(kNotSavedText); });
    return 0;
  }
  return 1;
}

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

  g.Step([&] { PlayerLoad(SlotFile(slot, "player1.itm")); });
  g.Step([&] { PartyItemLoad(SlotFile(slot, "partyitm.itm")); });
  g.Step([&] { StatsLoad(SlotFile(slot, "pstats.txt")); });
  g.Step([&] { SpellsLoad(SlotFile(slot, "spells.txt")); });
  g.Step([&] { ReadSpellListFile(SlotFile(slot, "slist.dat")); });
  g.Step([&] { ReadBattleInfo(SlotFile(slot, "binfo.txt")); });
  g.Step([&] { ReadSlotOptions(SlotFile(slot, "localprefs.dat")); });
  g.Step([] { ClampOptions(); });
  for (std::string_view name : kWorldFiles) {
    g.Step([&] { WriteFileAtomically(WorkingFile(name), ReadWholeFile(SlotFile(slot, name))); });
  }
  g.Step([&] { ReadPositionFile(SlotFile(slot, "loc.dat")); });
  g.Step([&] { ReadFlagFile(SlotFile(slot, "flags.dat")); });

  g.Step([] { MapLoad(MapNo); });
  g.Step([] { PanCamera(PlayerX, PlayerY, 2528, 3072); });
  g.Step([] { CameraLogic(); });
  g.Step([] { TopLayer = Collide(PlayerX, PlayerY, 3, 3) != 0 ? 2 : 3; });
  JournalLastEntry = 0;
  JournalLastTab = -1;
  return 1;
}

}  // namespace kel
