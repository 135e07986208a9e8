/*
 * Exercises savemend::RepairSaves on real files: a test fills a World with masters and slot
 * folders, runs the repair on that folder, then decodes the rebuilt files or compares snapshots.
 * The rule under test is that a slot file takes the master's blocks and values but carries over,
 * by map and record number, an object's active and graphic words and an NPC's active word. The
 * in-memory masters have to be filled before the Write methods encode them, and they serve
 * afterwards as expected values. Other tests separate slot damage that is tolerated from errors
 * that end the run with a RepairError, and check what must stay untouched when that happens.
 */
#include "savemend/repair.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "savemend/block_files.h"
#include "support/full_disk.h"

namespace savemend_test {
namespace {

// Every saved record switched off, so the records pasted from a slot show.
void SwitchOff(Blocks<ObjRec>& obj, Blocks<NpcRec>& npc) {
  // Master records are expected to have 1 here, so a 0 in a rebuilt file can only have come from
  // the slot.
  for (auto& b : obj)
    for (auto& r : b) r[kObjActive] = 0;
  for (auto& b : npc)
    for (auto& r : b) r[kNpcActive] = 0;
}

using ::testing::ElementsAreArray;

// A data folder with masters and eleven slots.
struct World {
  TempDir dir;
  // Changing a master after WriteMasters or WriteSlotsAsMaster leaves the files as they were, so
  // the files and the expected values would drift apart.
  Blocks<ObjRec> objMaster;
  Blocks<NpcRec> npcMaster;

  // The number is not padded: slot 1 is "save1" and slot 11 is "save11".
  fs::path Slot(int n) const { return dir.path() / ("save" + std::to_string(n)); }

  void WriteMasters() {
    WriteFile(dir.path() / "obj.dat", Encode(objMaster));
    WriteFile(dir.path() / "npc.dat", Encode(npcMaster));
  }
  // No step here creates the slot folder, so WriteFile is relied on to make it. An existing slot
  // file is replaced, which lets a test write all slots first and then overwrite one.
  void WriteSlot(int n, const Blocks<ObjRec>& obj, const Blocks<NpcRec>& npc) {
    WriteFile(Slot(n) / "obj.dat", Encode(obj));
    WriteFile(Slot(n) / "npc.dat", Encode(npc));
  }
  // Every slot a copy of the masters.
  void WriteSlotsAsMaster() {
    for (int n = 1; n <= 11; ++n) WriteSlot(n, objMaster, npcMaster);
  }
  // Every slot's file contents, by path relative to the data folder.
  std::map<std::string, std::string> Snapshot() const {
    // The walk starts at the data folder itself, so the masters and any leftover work file are
    // entries too. Comparing two snapshots therefore also catches a file that was added or
    // removed.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file())
        files[fs::relative(e.path(), dir.path()).string()] = ReadFile(e.path());
    return files;
  }
  // The log lines are returned only when the repair finishes; a RepairError passes through to the
  // caller and the lines gathered so far go with it.
  std::vector<std::string> Run() {
    std::vector<std::string> lines;
    savemend::RepairSaves(dir.path(), [&](const std::string& l) { lines.push_back(l); });
    return lines;
  }
};

// Each slot logs a "Checking" line and, once it is done, a "Fixed" line. With (11, true) that
// makes 22 lines; with (5, false) it makes 9, the last being "Checking save #5" for the slot that
// failed.
std::vector<std::string> ExpectedLines(int throughSlot, bool lastFixed) {
  std::vector<std::string> l;
  for (int n = 1; n <= throughSlot; ++n) {
    l.push_back("Checking save #" + std::to_string(n));
    if (n < throughSlot || lastFixed) l.push_back("Fixed save #" + std::to_string(n));
  }
  return l;
}

TEST(RepairSaves, SlotsEqualToTheMastersStayByteEqualAndTheLogHas22Lines) {
  World w;
  // 200 objects and 50 NPCs are the largest counts the repair accepts, since 201 and 51 are errors
  // in later tests. The zeros cover maps without records.
  w.objMaster = ObjBlocks({3, 0, 200, 1}, 1);
  w.npcMaster = NpcBlocks({2, 50, 0, 0}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  auto before = w.Snapshot();

  std::vector<std::string> lines = w.Run();

  EXPECT_THAT(lines, ElementsAreArray(ExpectedLines(11, true)));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines.front(), "Checking save #1");
  EXPECT_EQ(lines.back(), "Fixed save #11");
  EXPECT_EQ(w.Snapshot(), before);  // no work file left behind either
}

TEST(RepairSaves, CarriedWordsFollowTheRecordNumberEverythingElseComesFromTheMaster) {
  World w;
  // Old game: map 0 had two objects; the player switched object 0 off and
  // changed object 1's picture; NPC 1 of map 1 was removed.
  Blocks<ObjRec> oldObj = ObjBlocks({2, 1}, 5);
  // Three words are changed by hand so that each carried field has a value that is easy to
  // recognise in the result.
  oldObj[0][0][kObjActive] = 0;
  oldObj[0][1][kObjGraphic] = 599;
  Blocks<NpcRec> oldNpc = NpcBlocks({1, 2}, 6);
  oldNpc[1][1][kNpcActive] = 0;
  // New master: every position and picture moved, one object added to map 0.
  w.objMaster = ObjBlocks({3, 1}, 1);
  w.npcMaster = NpcBlocks({1, 2}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  // Must follow WriteSlotsAsMaster, which would otherwise overwrite slot 4 with the master's
  // content.
  w.WriteSlot(4, oldObj, oldNpc);

  w.Run();

  auto obj = Decode<ObjRec>(ReadFile(w.Slot(4) / "obj.dat"));
  auto npc = Decode<NpcRec>(ReadFile(w.Slot(4) / "npc.dat"));
  // The expected file starts as a full copy of the master and then receives just the carried
  // words. The loops run over the old counts, which must not exceed the master's: map 0 has 2 old
  // objects against 3 new ones, so object 2 keeps its master values.
  Blocks<ObjRec> wantObj = w.objMaster;
  for (std::size_t m = 0; m < oldObj.size(); ++m)
    for (std::size_t i = 0; i < oldObj[m].size(); ++i) {
      wantObj[m][i][kObjActive] = oldObj[m][i][kObjActive];
      wantObj[m][i][kObjGraphic] = oldObj[m][i][kObjGraphic];
    }
  Blocks<NpcRec> wantNpc = w.npcMaster;
  for (std::size_t m = 0; m < oldNpc.size(); ++m)
    for (std::size_t i = 0; i < oldNpc[m].size(); ++i)
      wantNpc[m][i][kNpcActive] = oldNpc[m][i][kNpcActive];
  EXPECT_EQ(obj, wantObj);
  EXPECT_EQ(npc, wantNpc);
  // Spelled out: the switched-off object stays off at its new place.
  EXPECT_EQ(obj[0][0][kObjActive], 0);
  // Word 0 is not carried, so it has to match the master even in a record whose state came from
  // the slot.
  EXPECT_EQ(obj[0][0][0], w.objMaster[0][0][0]);
  EXPECT_EQ(obj[0][1][kObjGraphic], 599);
  EXPECT_EQ(obj[0][2], w.objMaster[0][2]);  // the added object: master values
  EXPECT_EQ(npc[1][1][kNpcActive], 0);
  EXPECT_EQ(npc[1][0], w.npcMaster[1][0]);  // slot's other words dropped (its X, spares...)
}

TEST(RepairSaves, ShrunkBlocksDropExtraStateGrownBlocksKeepMasterValues) {
  // Block 0 changes size and block 1 keeps its size, which shows that the reader stays in step.
  // With 5 saved and 2 wanted, the 3 extra records must still be read past, or the count of block
  // 1 would be taken from record data.
  struct Case {
    const char* name;
    std::vector<int> slotCounts, masterCounts;
  } cases[] = {
      {"shrank", {5, 2}, {2, 2}},
      {"grew", {1, 2}, {4, 2}},
      {"to nothing", {3, 1}, {0, 1}},
      {"from nothing", {0, 1}, {3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.objMaster = ObjBlocks(c.masterCounts, 1);
    w.npcMaster = NpcBlocks(c.masterCounts, 2);
    w.WriteMasters();
    w.WriteSlotsAsMaster();
    // Every saved record switched off, so the pasted ones show.
    Blocks<ObjRec> oldObj = ObjBlocks(c.slotCounts, 7);
    Blocks<NpcRec> oldNpc = NpcBlocks(c.slotCounts, 8);
    SwitchOff(oldObj, oldNpc);
    w.WriteSlot(2, oldObj, oldNpc);

    w.Run();

    auto obj = Decode<ObjRec>(ReadFile(w.Slot(2) / "obj.dat"));
    auto npc = Decode<NpcRec>(ReadFile(w.Slot(2) / "npc.dat"));
    // These size checks are fatal because the loops below index by the master's counts and would
    // run out of range on a shorter result.
    ASSERT_EQ(obj.size(), c.masterCounts.size());
    ASSERT_EQ(npc.size(), c.masterCounts.size());
    for (std::size_t m = 0; m < c.masterCounts.size(); ++m) {
      ASSERT_EQ(obj[m].size(), static_cast<std::size_t>(c.masterCounts[m]));
      ASSERT_EQ(npc[m].size(), static_cast<std::size_t>(c.masterCounts[m]));
      for (int i = 0; i < c.masterCounts[m]; ++i) {
        // A record has saved state only if the slot had one with that number. In "grew", map 0 has
        // 1 saved record and 4 wanted, so record 0 is expected off and records 1 to 3 on.
        bool saved = i < c.slotCounts[m];
        auto oi = static_cast<std::size_t>(i);
        EXPECT_EQ(obj[m][oi][kObjActive], saved ? 0 : 1) << "map " << m << " object " << i;
        EXPECT_EQ(obj[m][oi][kObjGraphic],
                  saved ? oldObj[m][oi][kObjGraphic] : w.objMaster[m][oi][kObjGraphic]);
        EXPECT_EQ(obj[m][oi][0], w.objMaster[m][oi][0]);
        EXPECT_EQ(npc[m][oi][kNpcActive], saved ? 0 : 1) << "map " << m << " NPC " << i;
        EXPECT_EQ(npc[m][oi][0], w.npcMaster[m][oi][0]);
      }
    }
  }
}

TEST(RepairSaves, ShortSlotFileTakesTheLaterMapsFromTheMaster) {
  World w;
  std::vector<int> counts(500);
  // The counts repeat 0, 1, 2, 3, so the first three maps, the only ones the short slot file will
  // hold, have 0, 1 and 2 records.
  for (int m = 0; m < 500; ++m) counts[static_cast<std::size_t>(m)] = m % 4;
  w.objMaster = ObjBlocks(counts, 1);
  w.npcMaster = NpcBlocks(counts, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  Blocks<ObjRec> oldObj(w.objMaster.begin(), w.objMaster.begin() + 3);
  Blocks<NpcRec> oldNpc(w.npcMaster.begin(), w.npcMaster.begin() + 3);
  // Without this the slot's blocks would equal the master's, and the check could not tell whether
  // they were carried over.
  SwitchOff(oldObj, oldNpc);
  w.WriteSlot(9, oldObj, oldNpc);

  w.Run();

  auto obj = Decode<ObjRec>(ReadFile(w.Slot(9) / "obj.dat"));
  auto npc = Decode<NpcRec>(ReadFile(w.Slot(9) / "npc.dat"));
  ASSERT_EQ(obj.size(), 500u);
  ASSERT_EQ(npc.size(), 500u);
  EXPECT_EQ(Blocks<ObjRec>(obj.begin(), obj.begin() + 3),
            oldObj);  // same words but the state, here all of it
  EXPECT_EQ(Blocks<NpcRec>(npc.begin(), npc.begin() + 3), oldNpc);
  // From map 3 on the slot file has already ended, which counts as "no saved state" and not as an
  // error.
  EXPECT_EQ(Blocks<ObjRec>(obj.begin() + 3, obj.end()),
            Blocks<ObjRec>(w.objMaster.begin() + 3, w.objMaster.end()));
  EXPECT_EQ(Blocks<NpcRec>(npc.begin() + 3, npc.end()),
            Blocks<NpcRec>(w.npcMaster.begin() + 3, w.npcMaster.end()));
}

TEST(RepairSaves, SlotBlocksBeyondTheMastersLastAreDropped) {
  World w;
  w.objMaster = ObjBlocks({1, 1}, 1);
  w.npcMaster = NpcBlocks({1, 1}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  // The OBJ file has two blocks too many and the NPC file one, each with records in it. Both
  // results must end at the master's two blocks.
  w.WriteSlot(1, ObjBlocks({1, 1, 5, 5}, 3), NpcBlocks({1, 1, 7}, 4));

  w.Run();

  EXPECT_EQ(Decode<ObjRec>(ReadFile(w.Slot(1) / "obj.dat")).size(), 2u);
  EXPECT_EQ(Decode<NpcRec>(ReadFile(w.Slot(1) / "npc.dat")).size(), 2u);
}

TEST(RepairSaves, ASlotWithoutOneOfItsFilesGetsTheMastersContent) {
  World w;
  w.objMaster = ObjBlocks({2, 3}, 1);
  w.npcMaster = NpcBlocks({1, 4}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  // Only the file goes and the folder stays; a slot whose folder is missing ends the run instead.
  fs::remove(w.Slot(3) / "obj.dat");
  fs::remove(w.Slot(6) / "npc.dat");

  w.Run();

  EXPECT_EQ(ReadFile(w.Slot(3) / "obj.dat"), Encode(w.objMaster));
  EXPECT_EQ(ReadFile(w.Slot(6) / "npc.dat"), Encode(w.npcMaster));
}

TEST(RepairSaves, NamesMatchInAnyCaseAndTheSlotFileKeepsItsSpelling) {
  World w;
  w.objMaster = ObjBlocks({2}, 1);
  w.npcMaster = NpcBlocks({2}, 2);
  WriteFile(w.dir.path() / "OBJ.DAT", Encode(w.objMaster));
  WriteFile(w.dir.path() / "Npc.Dat", Encode(w.npcMaster));
  for (int n = 1; n <= 11; ++n) {
    // Odd slots become "SAVE1", "SAVE3" and so on, even ones "Save2", "Save4". Slot() cannot be
    // used in this test because it builds the lower-case name.
    fs::path slot = w.dir.path() / ((n % 2 ? "SAVE" : "Save") + std::to_string(n));
    Blocks<ObjRec> o = w.objMaster;
    o[0][1][kObjActive] = 0;
    WriteFile(slot / "Obj.DAT", Encode(o));
    WriteFile(slot / "NPC.dat", Encode(w.npcMaster));
  }

  w.Run();

  for (int n = 1; n <= 11; ++n) {
    fs::path slot = w.dir.path() / ((n % 2 ? "SAVE" : "Save") + std::to_string(n));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(slot))
      names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before the
    // comparison. The exact list also rules out a leftover work file or a second copy under a
    // lower-case name.
    std::sort(names.begin(), names.end());
    EXPECT_THAT(names, ElementsAreArray({"NPC.dat", "Obj.DAT"}));
    EXPECT_EQ(Decode<ObjRec>(ReadFile(slot / "Obj.DAT"))[0][1][kObjActive], 0);
  }
}

TEST(RepairSaves, ASlotBlockCutShortEndsThatSlotFile) {
  // The slot's block 1 cannot be read whole: nothing of it is pasted, and
  // it and every later block come from the master.
  World w;
  w.objMaster = ObjBlocks({2, 2, 2}, 1);
  w.npcMaster = NpcBlocks({2, 2, 2}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  Blocks<ObjRec> oldObj = ObjBlocks({2, 2, 2}, 3);
  Blocks<NpcRec> oldNpc = NpcBlocks({2, 2, 2}, 4);
  SwitchOff(oldObj, oldNpc);
  // Block 0 takes a 2-byte count and two records: 2 + 24 = 26 bytes for objects of 12 bytes, 2 +
  // 64 = 66 for NPCs of 32. The first cut adds the count of block 1, one whole record and part of
  // the next, so it also shows that the whole record is not used on its own.
  struct Cut {
    const char* name;
    std::size_t objBytes, npcBytes;  // lengths kept of the slot files
  } cuts[] = {
      {"within a record", 2 + 24 + 2 + 12 + 5, 2 + 64 + 2 + 32 + 9},
      {"after a count", 2 + 24 + 2, 2 + 64 + 2},
      {"within a count", 2 + 24 + 1, 2 + 64 + 1},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.name);
    // Written anew for each cut, because the previous round's repair has already replaced both
    // files with complete ones.
    WriteFile(w.Slot(5) / "obj.dat", Encode(oldObj).substr(0, c.objBytes));
    WriteFile(w.Slot(5) / "npc.dat", Encode(oldNpc).substr(0, c.npcBytes));
    w.Run();
    auto obj = Decode<ObjRec>(ReadFile(w.Slot(5) / "obj.dat"));
    auto npc = Decode<NpcRec>(ReadFile(w.Slot(5) / "npc.dat"));
    ASSERT_EQ(obj.size(), 3u);
    ASSERT_EQ(npc.size(), 3u);
    EXPECT_EQ(obj[0][0][kObjActive], 0);
    EXPECT_EQ(obj[0][1][kObjGraphic], oldObj[0][1][kObjGraphic]);
    EXPECT_EQ(npc[0][1][kNpcActive], 0);
    // Compares whole blocks, active words included: the slot had everything switched off, so any
    // word taken from block 1 would show.
    EXPECT_EQ(Blocks<ObjRec>(obj.begin() + 1, obj.end()),
              Blocks<ObjRec>(w.objMaster.begin() + 1, w.objMaster.end()));
    EXPECT_EQ(Blocks<NpcRec>(npc.begin() + 1, npc.end()),
              Blocks<NpcRec>(w.npcMaster.begin() + 1, w.npcMaster.end()));
  }
}

TEST(RepairSaves, ANegativeSlotCountHoldsNoRecords) {
  World w;
  w.objMaster = ObjBlocks({1, 1}, 1);
  w.npcMaster = NpcBlocks({1}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  std::string slot;
  // A count of -1 is read as an empty block, and the next count follows directly after it. The
  // record behind the second count therefore belongs to map 1. A negative count in a master is an
  // error instead.
  PutWord(slot, -1);
  PutWord(slot, 1);
  // The third and fourth words, 0 and 42, are the active and graphic words looked for below; the
  // 9s are words that are not carried.
  for (int16_t v : ObjRec{9, 9, 0, 42, 9, 9}) PutWord(slot, v);
  WriteFile(w.Slot(1) / "obj.dat", slot);

  w.Run();

  auto obj = Decode<ObjRec>(ReadFile(w.Slot(1) / "obj.dat"));
  ASSERT_EQ(obj.size(), 2u);
  EXPECT_EQ(obj[0], w.objMaster[0]);
  EXPECT_EQ(obj[1][0][kObjActive], 0);
  EXPECT_EQ(obj[1][0][kObjGraphic], 42);
}

TEST(RepairSaves, TheBlockHookRunsOncePerBlock) {
  World w;
  w.objMaster = ObjBlocks({1, 0, 2}, 1);
  w.npcMaster = NpcBlocks({1, 1}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  int calls = 0;
  savemend::RepairSaves(w.dir.path(), {}, [&] { ++calls; });
  // That is 55 calls: in each of the 11 slots, 3 object blocks and 2 NPC blocks. The object block
  // without records counts like the others.
  EXPECT_EQ(calls, 11 * (3 + 2));
}

// --- Failures lose nothing ---------------------------------------------

TEST(RepairSaves, AMissingSlotFolderEndsItEarlierSlotsRebuiltLaterUntouched) {
  World w;
  w.objMaster = ObjBlocks({2, 1}, 1);
  w.npcMaster = NpcBlocks({1, 1}, 2);
  w.WriteMasters();
  Blocks<ObjRec> oldObj = ObjBlocks({1}, 3);
  Blocks<NpcRec> oldNpc = NpcBlocks({3}, 4);
  // The slots hold one block per file and the masters two, so a decoded size of 2 later proves
  // that a slot was rebuilt.
  for (int n = 1; n <= 11; ++n) w.WriteSlot(n, oldObj, oldNpc);
  fs::remove_all(w.Slot(5));
  auto before = w.Snapshot();

  // Collected here and not through Run, so that the lines written before the error are still at
  // hand after the catch.
  std::vector<std::string> lines;
  try {
    savemend::RepairSaves(w.dir.path(), [&](const std::string& l) { lines.push_back(l); });
    // FAIL returns from the test, so the checks after the catch are reached only when the expected
    // error was thrown.
    FAIL() << "no error";
  } catch (const savemend::RepairError& e) {
    EXPECT_EQ(e.file().filename(), "save5");
    EXPECT_THAT(e.what(), ::testing::HasSubstr("save5"));
  }

  // Slot 5 is announced before its folder is found missing, so its "Checking" line is there
  // without a "Fixed" line.
  EXPECT_THAT(lines, ElementsAreArray(ExpectedLines(5, false)));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Decode<ObjRec>(ReadFile(w.Slot(n) / "obj.dat")).size(), 2u) << n;
    EXPECT_EQ(Decode<NpcRec>(ReadFile(w.Slot(n) / "npc.dat")).size(), 2u) << n;
    EXPECT_FALSE(fs::exists(w.Slot(n) / "obj.new"));
    EXPECT_FALSE(fs::exists(w.Slot(n) / "npc.new"));
  }
  auto after = w.Snapshot();
  for (const auto& [name, data] : before) {
    // The prefix test has to come first: it keeps the masters away from stoi, which would throw on
    // "dat". For "save10/obj.dat", stoi reads 10 and stops at the slash.
    if (name.rfind("save", 0) == 0 && std::stoi(name.substr(4)) > 5) {
      // Using [] on a file that has vanished gives an empty string, so the loss shows up as a
      // failed comparison instead of an exception.
      EXPECT_EQ(after[name], data) << name;
    }
  }
}

TEST(RepairSaves, AnOversizedSlotBlockEndsItWithThatFileUnchanged) {
  struct Case {
    const char* name;
    bool inObj;
    int16_t count;
  } cases[] = {{"201 objects", true, 201}, {"51 NPCs", false, 51}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.objMaster = ObjBlocks({1, 1}, 1);
    w.npcMaster = NpcBlocks({1, 1}, 2);
    w.WriteMasters();
    Blocks<ObjRec> oldObj = ObjBlocks({1, 1}, 3);
    Blocks<NpcRec> oldNpc = NpcBlocks({1, 1}, 4);
    for (int n = 1; n <= 11; ++n) w.WriteSlot(n, oldObj, oldNpc);
    // Slot 3's second block holds too many records (all present in the file).
    if (c.inObj) {
      // All 201 records are really in the file, so the run can only fail on the count itself and
      // not on a file that ends too early.
      WriteFile(w.Slot(3) / "obj.dat", Encode(ObjBlocks({1, c.count}, 3)));
    } else {
      WriteFile(w.Slot(3) / "npc.dat", Encode(NpcBlocks({1, c.count}, 4)));
    }
    auto before = w.Snapshot();
    const fs::path bad = w.Slot(3) / (c.inObj ? "obj.dat" : "npc.dat");

    try {
      w.Run();
      FAIL() << "no error";
    } catch (const savemend::RepairError& e) {
      EXPECT_EQ(e.file(), bad);
      EXPECT_THAT(e.what(), ::testing::HasSubstr(bad.string()));
    }

    auto after = w.Snapshot();
    EXPECT_EQ(after.at("save3/" + bad.filename().string()),
              before.at("save3/" + bad.filename().string()));
    EXPECT_FALSE(fs::exists(w.Slot(3) / "obj.new"));
    EXPECT_FALSE(fs::exists(w.Slot(3) / "npc.new"));
    // The OBJ file comes first: when the NPC file fails it is already rebuilt.
    EXPECT_EQ(after.at("save3/obj.dat") == before.at("save3/obj.dat"), c.inObj);
    // Slot 2 comes before the failing slot and is already rebuilt, while slot 4 comes after it and
    // must not have been reached.
    EXPECT_NE(after.at("save2/npc.dat"), before.at("save2/npc.dat"));
    EXPECT_EQ(after.at("save4/obj.dat"), before.at("save4/obj.dat"));
  }
}

TEST(RepairSaves, AMissingEmptyOrMalformedMasterChangesNoSlotFile) {
  // The tail goes behind two well-formed blocks, so the error lies at the end of the master. The
  // repair must therefore read both masters through before it touches the first slot.
  auto objWith = [](std::string tail) { return Encode(ObjBlocks({2, 1}, 1)) + tail; };
  auto npcWith = [](std::string tail) { return Encode(NpcBlocks({1, 1}, 2)) + tail; };
  auto count = [](int16_t c) {
    std::string s;
    PutWord(s, c);
    return s;
  };
  // In the oversized cases the records are present in full, which leaves the count as the only
  // error. The partial ones end one byte early: 11 of an object's 12 bytes, 31 of an NPC's 32, or
  // 1 of a count's 2.
  struct Case {
    const char* name;
    const char* badFile;
    std::string obj, npc;  // "\x01missing" leaves the file out
  } cases[] = {
      {"obj missing", "obj.dat", "\x01missing", npcWith("")},
      {"npc missing", "npc.dat", objWith(""), "\x01missing"},
      {"obj empty", "obj.dat", "", npcWith("")},
      {"npc empty", "npc.dat", objWith(""), ""},
      {"partial count", "obj.dat", objWith("\x01"), npcWith("")},
      {"negative count", "npc.dat", objWith(""), npcWith(count(-1))},
      {"201 objects", "obj.dat", objWith(count(201) + std::string(201 * 12, '\0')), npcWith("")},
      {"51 NPCs", "npc.dat", objWith(""), npcWith(count(51) + std::string(51 * 32, '\0'))},
      {"partial object", "obj.dat", objWith(count(2) + std::string(12 + 11, '\0')), npcWith("")},
      {"partial NPC", "npc.dat", objWith(""), npcWith(count(1) + std::string(31, '\0'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    // An empty string still creates a file of length zero, which keeps the "empty" cases apart
    // from the "missing" ones.
    if (c.obj != "\x01missing") WriteFile(w.dir.path() / "obj.dat", c.obj);
    if (c.npc != "\x01missing") WriteFile(w.dir.path() / "npc.dat", c.npc);
    for (int n = 1; n <= 11; ++n) w.WriteSlot(n, ObjBlocks({1}, 3), NpcBlocks({1}, 4));
    fs::remove(w.Slot(7) / "npc.dat");  // would be given the master's content
    auto before = w.Snapshot();

    std::vector<std::string> lines;
    try {
      lines = w.Run();
      FAIL() << "no error";
    } catch (const savemend::RepairError& e) {
      EXPECT_EQ(e.file(), w.dir.path() / c.badFile);
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.badFile));
    }
    EXPECT_TRUE(lines.empty());
    // Equality also means that slot 7 still has no npc.dat.
    EXPECT_EQ(w.Snapshot(), before);
  }
}

}  // namespace
}  // namespace savemend_test

namespace savemend_test {
namespace {

// A full disk while slot 2's OBJ file is rebuilt: slot 1 is done, slot 2's
// file keeps its old contents whole, no work file is left, and the error
// names the work file and the cause.
TEST(RepairSaves, AFullDiskKeepsTheSlotFileWhole) {
  World w;
  w.objMaster = ObjBlocks({3, 0, 200, 1}, 1);
  w.npcMaster = NpcBlocks({2, 50, 0, 0}, 2);
  w.WriteMasters();
  // Three blocks with 4 records make 54 bytes, against 2456 for the master's four blocks with 204
  // records. The size check on slot 1 can therefore tell a rebuilt file from an old one.
  Blocks<ObjRec> old = ObjBlocks({3, 0, 1}, 5);
  for (int n = 1; n <= 11; ++n) w.WriteSlot(n, old, w.npcMaster);
  const std::string slot2 = ReadFile(w.Slot(2) / "obj.dat");
  // One rebuilt slot takes 2456 + 1672 = 4128 bytes. The 100 bytes added to that are too few for
  // slot 2's OBJ file, so the space runs out partway through writing it.
  const std::size_t oneSlot = Encode(w.objMaster).size() + Encode(w.npcMaster).size();
  try {
    // The object lives inside the try block and is destroyed before the handler runs, so it no
    // longer affects the checks that follow.
    kel::test::FullDisk disk(oneSlot + 100);
    w.Run();
    FAIL() << "no error";
  } catch (const savemend::RepairError& e) {
    // The error names the work file, not the slot file, because that is the file being written
    // when the space runs out.
    EXPECT_EQ(e.file(), w.Slot(2) / "obj.new");
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Cannot write work file (No space left on device)"));
  }
  EXPECT_EQ(ReadFile(w.Slot(2) / "obj.dat"), slot2);
  EXPECT_EQ(ReadFile(w.Slot(1) / "obj.dat").size(), Encode(w.objMaster).size());  // rebuilt
  EXPECT_FALSE(fs::exists(w.Slot(2) / "obj.new"));
}

// A rebuilt slot file keeps the slot file's permissions (a read-only slot
// stays read-only) and, run as root, its owner.
TEST(RepairSaves, ARebuiltSlotFileKeepsItsModeAndOwner) {
  World w;
  w.objMaster = ObjBlocks({1, 2}, 1);
  w.npcMaster = NpcBlocks({1, 2}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  const fs::path file = w.Slot(4) / "npc.dat";
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  // Giving a file to another owner generally needs root, so ownership is set and checked only
  // then; the mode is checked for every user.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), 2345, 2346), 0);
  }
  w.Run();
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask removes the file type bits from st_mode and leaves the permission bits, including
  // set-user-ID and its relatives.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  if (root) {
    EXPECT_EQ(st.st_uid, 2345u);
    EXPECT_EQ(st.st_gid, 2346u);
  }
}

// "Cannot create work file" for a work-file name taken by a folder: the
// folder and what it holds stay, and so does the slot file.
TEST(RepairSaves, AFolderInTheWorkFilesPlaceIsLeftAlone) {
  World w;
  w.objMaster = ObjBlocks({1, 2}, 1);
  w.npcMaster = NpcBlocks({1, 2}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  // A folder under this name prevents the work file from being created, whichever user runs the
  // test.
  fs::create_directory(w.Slot(3) / "obj.new");
  const std::string old = ReadFile(w.Slot(3) / "obj.dat");
  // The inner handler checks the message and throws the same error again; without that second
  // throw EXPECT_THROW would see no exception and fail.
  EXPECT_THROW(
      {
        try {
          w.Run();
        } catch (const savemend::RepairError& e) {
          EXPECT_THAT(e.what(), ::testing::HasSubstr("Cannot create work file"));
          throw;
        }
      },
      savemend::RepairError);
  EXPECT_TRUE(fs::is_directory(w.Slot(3) / "obj.new"));
  EXPECT_EQ(ReadFile(w.Slot(3) / "obj.dat"), old);
}

}  // namespace
}  // namespace savemend_test

namespace savemend_test {
namespace {

TEST(RepairSaves, ASaveTheGameWasCutOffInIsFinishedBeforeTheRepair) {
  World w;
  w.objMaster = ObjBlocks({1, 2}, 1);
  w.npcMaster = NpcBlocks({2, 1}, 2);
  w.WriteMasters();
  w.WriteSlotsAsMaster();
  // Slot 5 cut off between the game's two renames: its old folder renamed
  // away, the new one complete beside it.
  auto newObj = w.objMaster;
  // This switched-off object exists only in the new folder, so finding it later proves that slot 5
  // was completed from "save5.new~" and not brought back from "save5.old~".
  newObj[1][0][kObjActive] = 0;
  // From here on no folder "save5" exists. The run must restore it first, since a slot folder that
  // is simply missing ends the repair with an error.
  fs::rename(w.Slot(5), w.dir.path() / "save5.old~");
  WriteFile(w.dir.path() / "save5.new~" / "obj.dat", Encode(newObj));
  WriteFile(w.dir.path() / "save5.new~" / "npc.dat", Encode(w.npcMaster));
  EXPECT_THAT(w.Run(), ElementsAreArray(ExpectedLines(11, true)));
  EXPECT_EQ(Decode<ObjRec>(ReadFile(w.Slot(5) / "obj.dat"))[1][0][kObjActive], 0);
  EXPECT_FALSE(fs::exists(w.dir.path() / "save5.new~"));
  EXPECT_FALSE(fs::exists(w.dir.path() / "save5.old~"));
}

}  // namespace
}  // namespace savemend_test
