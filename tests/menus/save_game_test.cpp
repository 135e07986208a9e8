// Saving and loading through the quick slot and the slot folders: the
// bytes of every file of a slot, a save and a load that bring back every
// value a slot holds, the empty slot, and saves that fail part-way.
#include "menus/save_game.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

#include "demo_world_fixture.h"
#include "full_disk.h"
#include "menus/slot_files.h"
#include "platform/files/binfile.h"
#include "platform/files/guard.h"
#include "platform/files/replace_file.h"
#include "state/globals.h"
#include "world/map_state.h"
#include "world/scripts.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

using SaveGameTest = DemoWorldTest;

std::string I16Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
  }
  return out;
}

TEST_F(SaveGameTest, QuickSaveOfANewGameWritesEachFileInItsFormat) {
  const std::string descriptions = dir.Read("data/saves.txt");
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  auto files = SlotFiles(kQuickSlot);
  std::string flags;
  for (int i = 0; i < 300; ++i) flags += "0\r\n";
  flags += "500\r\n";
  std::vector<int> order(30, -1);
  order[0] = 21;
  std::string slist;
  for (int v : order) slist += I16Bytes({v});
  const std::map<std::string, std::string> expected = {
      {"loc.dat", "1920,1920,21\r\n"},
      {"flags.dat", flags},
      {"binfo.txt", "0,0\r\n0,0\r\n0,0\r\n"},
      {"localprefs.dat", I16Bytes({2, 3, 1})},
      // The new-game files are written in the very form the game writes, so
      // a new game's save repeats them byte for byte.
      {"player1.itm", dir.Read("data/player1.itm")},
      {"partyitm.itm", dir.Read("data/partyitm.itm")},
      {"pstats.txt", dir.Read("data/pstats.txt")},
      {"spells.txt", dir.Read("data/spells.txt")},
      // The world files: the templates as the new game copied them.
      {"obj.dat", dir.Read("data/obj.dat")},
      {"npc.dat", dir.Read("data/npc.dat")},
      {"journal.dat", dir.Read("data/journal.dat")},
      {"slist.dat", slist},
  };
  EXPECT_EQ(files, expected);
  EXPECT_EQ(dir.Read("data/saves.txt"), descriptions);  // the quick slot has no description
  EXPECT_EQ(Log(), "");
}

TEST_F(SaveGameTest, OptionsAreWrittenAsTheyStandAndClampedOnlyInMemory) {
  GameSpeed = 12;
  Difficulty = -4;
  MouseSpeed = 300;
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  EXPECT_EQ(dir.Read("data/save11/localprefs.dat"), I16Bytes({12, -4, 300}));
  EXPECT_EQ(GameSpeed, 8);
  EXPECT_EQ(Difficulty, 1);
  EXPECT_EQ(MouseSpeed, 300);
}

// Every value that a slot holds, set to something a new game does not have.
void ChangeEverything() {
  PlayerX = 1888;
  PlayerY = 1600;
  for (int16_t i = 0; i <= 299; ++i) Flags(i) = static_cast<int16_t>(i * 7 - 1000);
  Gold = 123456789;
  Equipment(1).Ring = 53;
  Equipment(2).Legs = 45;
  PartyItems(39) = 62;
  PartyItems(0) = 0;
  Party(0).EXP = 31000;
  Party(1).HP = -5;
  Party(2).Name = "Somebody Else";
  Party(2).Level = 9;
  Spells(3).Known = 1;
  Spells(29).MPCost = 99;
  for (int16_t i = 0; i <= 29; ++i) SpellList(i) = static_cast<int16_t>(i < 3 ? 3 - i * 3 / 2 : -1);
  SpellList(0) = 3;
  SpellList(1) = 21;
  SpellList(2) = -1;
  PartyAware(0) = 100;
  PartyAware(2) = 37;
  Party(1).BackRow = 1;
  GameSpeed = 5;
  Difficulty = 4;
  MouseSpeed = 3;
  // The current map's changes that only memory holds until the save.
  NPCs(1).Active = 0;
  Objects(0).Active = 0;
}

struct Snapshot {
  int16_t x, y, map;
  std::array<int16_t, 300> flags;
  int32_t gold;
  std::array<EquipSet, 3> equipment;
  std::array<int16_t, 40> items;
  std::array<PartyMember, 3> party;
  std::array<Spell, 30> spells;
  std::array<int16_t, 30> order;
  std::array<int16_t, 3> aware;
  int16_t speed, difficulty, mouse;
  NPC npc1;
  MapObject obj0;
  int16_t npcMax, objMax;

  static Snapshot Take() {
    Snapshot s{};
    s.x = PlayerX;
    s.y = PlayerY;
    s.map = MapNo;
    for (int16_t i = 0; i <= 299; ++i) s.flags[static_cast<size_t>(i)] = Flags(i);
    s.gold = Gold;
    for (int16_t m = 0; m <= 2; ++m) {
      s.equipment[static_cast<size_t>(m)] = Equipment(m);
      s.party[static_cast<size_t>(m)] = Party(m);
      s.aware[static_cast<size_t>(m)] = PartyAware(m);
    }
    for (int16_t i = 0; i <= 39; ++i) s.items[static_cast<size_t>(i)] = PartyItems(i);
    for (int16_t i = 0; i <= 29; ++i) {
      s.spells[static_cast<size_t>(i)] = Spells(i);
      s.order[static_cast<size_t>(i)] = SpellList(i);
    }
    s.speed = GameSpeed;
    s.difficulty = Difficulty;
    s.mouse = MouseSpeed;
    s.npc1 = NPCs(1);
    s.obj0 = Objects(0);
    s.npcMax = NPCMax;
    s.objMax = OBJMax;
    return s;
  }
  bool operator==(const Snapshot&) const = default;
};

TEST_F(SaveGameTest, ALoadBringsBackEveryValueTheSaveHeld) {
  ChangeEverything();
  // A journal entry written: the working journal file changes on disk.
  std::string journal = dir.Read("data/temp/journal.dat");
  journal[0] = 5;
  journal[2] = 1;
  dir.Write("data/temp/journal.dat", journal);
  const Snapshot saved = Snapshot::Take();
  PanCamera(PlayerX, PlayerY, 2528, 3072);
  CameraLogic();
  const int16_t camX = CamX, camY = CamY;
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  const std::string workNpc = dir.Read("data/temp/npc.dat");
  const std::string workObj = dir.Read("data/temp/obj.dat");

  // The game goes on: the party walks to another map, the world and every
  // value change again.
  NewGameState();
  Gold = 1;
  Flags(5) = 9;
  PlayerX = 100;
  MapNo = 22;
  MapLoad(22);
  GameSpeed = 7;
  Party(2).Name = "Third";
  SpellList(5) = 8;
  JournalShowPortals = 0;
  dir.Write("data/temp/journal.dat", dir.Read("data/journal.dat"));
  ASSERT_NE(Snapshot::Take(), saved);

  ASSERT_EQ(LoadGame(kQuickSlot), 1);
  EXPECT_TRUE(Snapshot::Take() == saved);
  EXPECT_EQ(Party(2).Name.Str(), "Somebody Else" + std::string(7, ' '));
  EXPECT_EQ(Gold, 123456789);
  EXPECT_EQ(NPCs(1).Active, 0);  // removed on the current map before the save
  EXPECT_EQ(Objects(0).Active, 0);
  // The world files are the slot's again; the journal reopens at its start.
  EXPECT_EQ(dir.Read("data/temp/npc.dat"), workNpc);
  EXPECT_EQ(dir.Read("data/temp/obj.dat"), workObj);
  EXPECT_EQ(dir.Read("data/temp/journal.dat"), journal);
  EXPECT_EQ(dir.Read("data/temp/slist.dat"), dir.Read("data/save11/slist.dat"));
  EXPECT_EQ(JournalLastEntry, 0);
  EXPECT_EQ(JournalLastTab, -1);
  EXPECT_EQ(JournalShowPortals, 0);  // kept
  // The camera is on the party at once, the roof test made.
  EXPECT_EQ(CamX, camX);
  EXPECT_EQ(CamY, camY);
  EXPECT_EQ(TopLayer, 3);
  EXPECT_EQ(Log(), "");
}

TEST_F(SaveGameTest, AnNPCThatAScriptSentAwayStaysAwayAfterALoad) {
  // The pilgrim of map 1 (NPC 1) leaves when spoken to.
  MapNo = 1;
  PlayerX = 1920;
  PlayerY = 2900;
  MapLoad(1);
  ASSERT_EQ(NPCs(1).Active, 1);
  PressSpaceAt(backend.Now() + 200);  // closes his line
  NPCScript(MapNo, 1);
  EXPECT_TRUE(backend.AnyTextContains("The pilgrim nods"));
  ASSERT_EQ(NPCs(1).Active, 0);
  ASSERT_EQ(SaveGame(kQuickSlot), 1);  // only memory held his leaving until now
  // A new game: the templates bring him back; the load takes him away again.
  NewGameState();
  MapNo = 1;
  MapLoad(1);
  ASSERT_EQ(NPCs(1).Active, 1);
  MapNo = 21;
  MapLoad(21);
  ASSERT_EQ(LoadGame(kQuickSlot), 1);
  EXPECT_EQ(MapNo, 1);
  EXPECT_EQ(NPCs(1).Active, 0);
  EXPECT_EQ(NPCs(0).Active, 1);
  EXPECT_EQ(Log(), "");
}

TEST_F(SaveGameTest, LoadedOptionsAreBroughtIntoTheirRanges) {
  struct Case {
    int speed, difficulty, mouse;
    int16_t wantSpeed, wantDifficulty;
  } cases[] = {
      {9, 0, 7, 8, 1},
      {0, 6, -2, 1, 5},
      {1, 1, 0, 1, 1},
      {8, 5, 1, 8, 5},
      {-32768, 32767, 32767, 1, 5},
      {4, 3, 2, 4, 3},
  };
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    dir.Write("data/save11/localprefs.dat", I16Bytes({c.speed, c.difficulty, c.mouse}));
    ASSERT_EQ(LoadGame(kQuickSlot), 1);
    EXPECT_EQ(GameSpeed, c.wantSpeed);
    EXPECT_EQ(Difficulty, c.wantDifficulty);
    EXPECT_EQ(MouseSpeed, c.mouse);  // taken as stored
  }
}

TEST_F(SaveGameTest, AnEmptySlotLoadsNothingAndChangesNothing) {
  ChangeEverything();
  StoreTempData(MapNo);
  const Snapshot before = Snapshot::Take();
  const std::string workNpc = dir.Read("data/temp/npc.dat");
  for (int16_t slot : {int16_t{11}, int16_t{12}}) {
    EXPECT_EQ(LoadGame(slot), 0) << slot;  // 11 an empty folder, 12 no folder at all
  }
  EXPECT_TRUE(Snapshot::Take() == before);
  EXPECT_EQ(dir.Read("data/temp/npc.dat"), workNpc);
  EXPECT_EQ(Log(), "");
}

TEST_F(SaveGameTest, AMissingSlotFolderIsCreated) {
  fs::remove_all(dir.path() / "data" / "save11");
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  EXPECT_EQ(SlotFiles(kQuickSlot).size(), 12u);
  EXPECT_EQ(Log(), "");
}

// Root may write anywhere whatever a folder's mode says; while one of these
// lives the process goes without that power, so a read-only folder is one.
class WithoutOverridingFileModes {
 public:
  WithoutOverridingFileModes() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &=
        ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    syscall(SYS_capset, &header_, lowered);
  }
  ~WithoutOverridingFileModes() { syscall(SYS_capset, &header_, saved_); }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
};

class FailedSave : public SaveGameTest {
 protected:
  // An earlier quick save, then a game that has moved on.
  void SetUp() override {
    SaveGameTest::SetUp();
    ASSERT_EQ(SaveGame(kQuickSlot), 1);
    earlier = SlotFiles(kQuickSlot);
    ChangeEverything();
    PressSpaceAt(backend.Now() + 200);  // closes the message
  }
  void ExpectEarlierSaveWholeAndThePlayerTold(const std::string& logged) {
    EXPECT_EQ(SlotFiles(kQuickSlot), earlier);  // nothing new, nothing left over
    EXPECT_NE(Log().find(logged), std::string::npos) << Log();
    EXPECT_TRUE(backend.AnyTextContains(kNotSavedText));
  }
  std::map<std::string, std::string> earlier;
};

TEST_F(FailedSave, AReadOnlySlotFolder) {
  const fs::path slot = dir.path() / "data" / "save11";
  fs::permissions(slot, fs::perms::owner_read | fs::perms::owner_exec);
  int16_t result = 1;
  {
    WithoutOverridingFileModes noOverride;
    result = SaveGame(kQuickSlot);
  }
  fs::permissions(slot, fs::perms::owner_all);
  EXPECT_EQ(result, 0);
  ExpectEarlierSaveWholeAndThePlayerTold("SaveGame,  75, ");
}

TEST_F(FailedSave, ADiskThatFillsInTheMiddleOfTheSave) {
  // The party files fit; the world copies, late in the save, do not.
  int16_t result = 1;
  {
    FullDisk disk(2500);
    result = SaveGame(kQuickSlot);
  }
  EXPECT_EQ(result, 0);
  ExpectEarlierSaveWholeAndThePlayerTold("SaveGame,  57, ");
}

TEST_F(FailedSave, AMissingWorkingFile) {
  fs::remove(dir.path() / "data" / "temp" / "journal.dat");
  EXPECT_EQ(SaveGame(kQuickSlot), 0);
  ExpectEarlierSaveWholeAndThePlayerTold("SaveGame,  53, ");
}

TEST_F(FailedSave, ASlotFolderThatCannotBeMade) {
  // A file where the slot folder should be.
  fs::remove_all(dir.path() / "data" / "save11");
  dir.Write("data/save11", "not a folder");
  earlier.clear();
  EXPECT_EQ(SaveGame(kQuickSlot), 0);
  EXPECT_EQ(dir.Read("data/save11"), "not a folder");
  EXPECT_NE(Log().find("SaveGame,  75, "), std::string::npos) << Log();
  EXPECT_TRUE(backend.AnyTextContains(kNotSavedText));
}

}  // namespace
}  // namespace kel::test

namespace kel::test {
namespace {

// A saved game with one of its files damaged is refused whole.
TEST_F(SaveGameTest, ADamagedSlotIsRefusedWholeAndChangesNothing) {
  ChangeEverything();
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  const auto good = SlotFiles(kQuickSlot);
  // The game goes on elsewhere.
  NewGameState();
  Gold = 77;
  StoreTempData(MapNo);
  const Snapshot before = Snapshot::Take();
  const std::string workFiles[] = {"obj.dat", "npc.dat", "journal.dat", "slist.dat"};
  std::map<std::string, std::string> working;
  for (const auto& name : workFiles) working[name] = dir.Read("data/temp/" + name);

  enum Damage { kCut, kMissing, kNoNumber };
  struct Case {
    const char* file;
    Damage damage;
  };
  std::vector<Case> cases;
  for (const auto& [name, bytes] : good) {
    cases.push_back({name.c_str(), kCut});
    if (name != "loc.dat") cases.push_back({name.c_str(), kMissing});  // no loc.dat: empty slot
  }
  for (const char* name : {"loc.dat", "flags.dat", "binfo.txt", "player1.itm", "partyitm.itm",
                           "pstats.txt", "spells.txt"}) {
    cases.push_back({name, kNoNumber});
  }
  size_t shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.damage == kCut       ? " cut short"
                                        : c.damage == kMissing ? " missing"
                                                               : " with a field of no number"));
    for (const auto& [name, bytes] : good) dir.Write("data/save11/" + name, bytes);
    const std::string path = "data/save11/" + std::string(c.file);
    std::string bytes = good.at(c.file);
    if (c.damage == kCut) {
      // The last record is not all there: a text file loses its last field
      // (its last line, when that holds one field), a binary one its last
      // two bytes.
      const std::string name = c.file;
      const bool text = name.ends_with(".txt") || name.ends_with(".itm") || name == "loc.dat" ||
                        name == "flags.dat";
      size_t keep = bytes.size() - 2;
      if (text) {
        const size_t lineStart = bytes.rfind("\r\n", bytes.size() - 3);
        const size_t from = lineStart == std::string::npos ? 0 : lineStart + 2;
        const size_t comma = bytes.rfind(',');
        keep = comma != std::string::npos && comma >= from ? comma : from;
      }
      dir.Write(path, bytes.substr(0, keep));
    } else if (c.damage == kMissing) {
      fs::remove(dir.path() / path);
    } else {
      // The last number field of the file holds no number.
      const size_t last = bytes.find_last_of("0123456789");
      size_t first = last;
      while (first > 0 && (std::isdigit(static_cast<unsigned char>(bytes[first - 1])) ||
                           bytes[first - 1] == '-'))
        --first;
      bytes.replace(first, last + 1 - first, "x");
      dir.Write(path, bytes);
    }
    InitErrorLog();  // a new log: its repeat count starts again
    const std::string fresh = Log();
    PressSpaceAt(backend.Now() + 200);
    EXPECT_EQ(LoadGame(kQuickSlot), 0);
    const std::string log = Log().substr(fresh.size());
    EXPECT_EQ(log.rfind("LoadGame, ", 0), 0u) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    size_t boxes = 0;
    for (const auto& t : backend.AllTexts())
      boxes += t.text.find(kNotLoadedText) != std::string::npos;
    EXPECT_GT(boxes, shown);
    shown = boxes;
    EXPECT_TRUE(Snapshot::Take() == before);
    for (const auto& name : workFiles)
      EXPECT_TRUE(dir.Read("data/temp/" + name) == working[name]) << name;
  }
  // The slot mended, it loads.
  for (const auto& [name, bytes] : good) dir.Write("data/save11/" + name, bytes);
  dir.Write("errors.log", "");
  EXPECT_EQ(LoadGame(kQuickSlot), 1);
  EXPECT_EQ(Gold, 123456789);
  EXPECT_EQ(Log(), "");
}

TEST_F(SaveGameTest, AFileTheSaveDoesNotWriteSurvivesItAndAnOldSpellingIsKept) {
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  dir.Write("data/save11/notes.txt", "the player's own notes");
  dir.Write("data/save11/keep/deeper.txt", "in a folder of its own");
  fs::rename(dir.path() / "data/save11/flags.dat", dir.path() / "data/save11/FLAGS.DAT");
  Gold = 4242;
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  EXPECT_EQ(dir.Read("data/save11/notes.txt"), "the player's own notes");
  EXPECT_EQ(dir.Read("data/save11/keep/deeper.txt"), "in a folder of its own");
  EXPECT_TRUE(dir.Read("data/save11/FLAGS.DAT").ends_with("4242\r\n"));
  EXPECT_FALSE(dir.Exists("data/save11/flags.dat"));
  const auto entries = std::distance(fs::directory_iterator(dir.path() / "data/save11"), {});
  EXPECT_EQ(entries, 14);  // the 12 files of the save, the notes, the folder
  EXPECT_EQ(Log(), "");
}

TEST_F(SaveGameTest, SavemendsWorkFilesAreNotCarriedIntoTheNextSave) {
  // A repair cut off while it rebuilt the slot's files left its work files.
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  const auto earlier = SlotFiles(kQuickSlot);
  dir.Write("data/save11/obj.new", "half a rebuilt fi");
  dir.Write("data/save11/NPC.NEW", "half");
  Gold = 4242;
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  auto files = SlotFiles(kQuickSlot);
  EXPECT_EQ(files.size(), earlier.size());  // the files of the save, nothing more
  EXPECT_TRUE(files.at("flags.dat").ends_with("4242\r\n"));
  // A folder of such a name is no work file of the repair: it stays.
  dir.Write("data/save11/obj.new/mine.txt", "the player's");
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  EXPECT_EQ(dir.Read("data/save11/obj.new/mine.txt"), "the player's");
  EXPECT_EQ(Log(), "");
}

TEST_F(SaveGameTest, ASlotFolderThatIsALinkSavesAndLoadsAndStaysALink) {
  const fs::path elsewhere = dir.path() / "elsewhere" / "my quick save";
  fs::create_directories(elsewhere);
  fs::remove_all(dir.path() / "data" / "save11");
  fs::create_directory_symlink(elsewhere, dir.path() / "data" / "save11");
  Gold = 31337;
  ASSERT_EQ(SaveGame(kQuickSlot), 1);
  Gold = 28;
  ASSERT_EQ(SaveGame(kQuickSlot), 1);  // the second replaces the first
  EXPECT_TRUE(fs::is_symlink(dir.path() / "data" / "save11"));
  EXPECT_TRUE(dir.Read("elsewhere/my quick save/flags.dat").ends_with("\r\n28\r\n"));
  for (const auto& e : fs::directory_iterator(dir.path() / "elsewhere"))
    EXPECT_EQ(e.path().filename(), "my quick save");  // no work folder left
  Gold = 1;
  ASSERT_EQ(LoadGame(kQuickSlot), 1);
  EXPECT_EQ(Gold, 28);
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace kel::test
