/*
 * Checks how maps are loaded from the world files, stored back into the working copies and left
 * across their edges. MapLoad fills global tiles, NPCs and objects, StoreTempData writes the
 * records back to data/temp, and IsNextScreen stores the map being left before it changes MapNo
 * and the player position. NPCsOfMap and ObjectsOfMap tie the records in memory to a map, so a
 * failed load cannot end in a store over some other map's block. The WorldFiles fixture supplies
 * files whose contents follow from the map number, which lets the tests compute what to expect.
 */
#include "world/map_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <tuple>

#include "world/map_state.h"
#include "world_fixture.h"

namespace kel::test {
namespace {

using MapFiles = WorldFiles;

TEST_F(MapFiles, LoadReadsEveryPartOfTheMap) {
  // Map 22, for example, has tile 2 on layer 0, a tile list starting at 1000, two NPCs and one
  // object, while map 0 has neither NPCs nor objects.
  for (int16_t m : {0, 1, 2, 3, 21, 22, 483, 499}) {
    SCOPED_TRACE(m);
    MapLoad(m);
    EXPECT_EQ(MapTiles(0, 0, 0), m % 3 + 1);
    EXPECT_EQ(MapTiles(95, 95, 0), m % 3 + 1);
    EXPECT_EQ(MapTiles(95, 95, 3), 0);
    EXPECT_EQ(MapTileList(0), m * 1000 % 3000);
    EXPECT_EQ(MapTileList(255), m * 1000 % 3000 + 255);
    // NPCMax and OBJMax are highest indexes, with -1 for none. They bound the loops below, so a
    // wrong value has to stop the test here.
    ASSERT_EQ(NPCMax, m % 4 - 1);
    ASSERT_EQ(OBJMax, m % 3 - 1);
    for (int i = 0; i <= NPCMax; ++i) EXPECT_EQ(NPCs(i), MakeNPC(static_cast<int16_t>(m * 4 + i)));
    for (int i = 0; i <= OBJMax; ++i)
      EXPECT_EQ(Objects(i), MakeObject(static_cast<int16_t>(m * 3 + i)));
    EXPECT_EQ(NPCsOfMap, m);
    EXPECT_EQ(ObjectsOfMap, m);
  }
  EXPECT_FALSE(dir.Exists("errors.log"));
}

TEST_F(MapFiles, StoreThenLoadRoundTripLeavesOtherBlocksByteIdentical) {
  const std::string npcBefore = dir.Read("data/temp/npc.dat");
  const std::string objBefore = dir.Read("data/temp/obj.dat");
  MapLoad(23);  // 3 NPCs, 2 objects
  ASSERT_EQ(NPCMax, 2);
  ASSERT_EQ(OBJMax, 1);
  NPCs(1) = MakeNPC(-7);  // every field, spare words included
  NPCs(2).Active = 0;
  Objects(0) = MakeObject(-9);
  StoreTempData(23);
  const std::string npcAfter = dir.Read("data/temp/npc.dat");
  const std::string objAfter = dir.Read("data/temp/obj.dat");
  ASSERT_EQ(npcAfter.size(), npcBefore.size());
  ASSERT_EQ(objAfter.size(), objBefore.size());

  // Only the bytes of map 23's blocks differ.
  auto blockStart = [&](const std::string& idx, int m) {
    // Index entries are four bytes, low byte first, holding a one-based position; subtracting 1
    // gives the file offset.
    return static_cast<size_t>(static_cast<uint8_t>(idx[4 * m]) |
                               (static_cast<uint8_t>(idx[4 * m + 1]) << 8)) -
           1;
  };
  const std::string npcIdx = dir.Read("data/npc.idx"), objIdx = dir.Read("data/obj.idx");
  size_t n0 = blockStart(npcIdx, 23), n1 = blockStart(npcIdx, 24);
  size_t o0 = blockStart(objIdx, 23), o1 = blockStart(objIdx, 24);
  // The bytes before map 23's block and from map 24's block onward must match, and the block
  // itself must differ, or the store did nothing.
  EXPECT_EQ(npcAfter.substr(0, n0), npcBefore.substr(0, n0));
  EXPECT_EQ(npcAfter.substr(n1), npcBefore.substr(n1));
  EXPECT_NE(npcAfter.substr(n0, n1 - n0), npcBefore.substr(n0, n1 - n0));
  EXPECT_EQ(objAfter.substr(0, o0), objBefore.substr(0, o0));
  EXPECT_EQ(objAfter.substr(o1), objBefore.substr(o1));

  // Loading map 24 overwrites the records in memory, so what the next load of 23 shows can only
  // come from the files.
  MapLoad(24);
  MapLoad(23);
  // Untouched records keep their original seeds: 23 * 4 + 0 = 92 for the first NPC and 23 * 3 + 1
  // = 70 for the second object.
  EXPECT_EQ(NPCs(0), MakeNPC(92));
  EXPECT_EQ(NPCs(1), MakeNPC(-7));
  EXPECT_EQ(NPCs(2).Active, 0);
  EXPECT_EQ(Objects(0), MakeObject(-9));
  EXPECT_EQ(Objects(1), MakeObject(70));

  // An empty block stores its count 0 and nothing else.
  MapLoad(24);  // 24 % 4 == 0 NPCs
  EXPECT_EQ(NPCMax, -1);
  StoreTempData(24);
  EXPECT_EQ(dir.Read("data/temp/npc.dat"), npcAfter);
  EXPECT_FALSE(dir.Exists("errors.log"));
}

TEST_F(MapFiles, SeekIDXReadsTheLeadingNumberOfLineNPlusOne) {
  dir.Write("data/tst.idx", "  7 junk\r\n2.5\r\n3.5\r\nabc\r\n-4\r\n");
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text after the number is
  // ignored, a line without a number gives 0, and blanks around the file name are dropped.
  const std::tuple<int16_t, int32_t> cases[] = {{0, 7}, {1, 2}, {2, 4}, {3, 0}, {4, -4}};
  for (auto [n, want] : cases) EXPECT_EQ(SeekIDX(" tst ", n), want) << n;
  EXPECT_FALSE(dir.Exists("errors.log"));
  // A line beyond the end is no section, never the last line's number.
  EXPECT_EQ(SeekIDX("tst", 5), 0);
  EXPECT_EQ(SeekIDX("tst", 400), 0);
  EXPECT_EQ(SeekIDX("missing", 0), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("SeekIDX, "), std::string::npos);
  // Earlier failures must not affect a later lookup in another index.
  EXPECT_EQ(SeekIDX("lis", 0), 1);
}

// One step at a map edge: the start, then the expected return value and globals. The result is -1
// for a crossing and 0 for none; side is 1 west, 2 east, 3 north, 4 south, or 0 if ExitSide stays
// untouched.
struct Crossing {
  int16_t map, x, y;
  int16_t result, newMap, newX, newY, side;
};

TEST_F(MapFiles, EdgeCrossingsAndTheirPositions) {
  // Maps lie in rows of 20, so from 21 west is 20, north is 1 and south is 41. A side is left at
  // exactly 0 or at 2976, and the player enters the next map at 2968 or 8 with the other
  // coordinate kept. West and east are decided before north and south, which settles the corners.
  // Maps 481, 483 and 484 break the row rule: south of 481 is 483, not 501.
  const Crossing cases[] = {
      {21, 1500, 1500, 0, 21, 1500, 1500, 0},  // inside
      {21, 0, 1500, -1, 20, 2968, 1500, 1},    // west
      {21, 2976, 1500, -1, 22, 8, 1500, 2},    // east
      {21, 2975, 1500, 0, 21, 2975, 1500, 0},  // one short of east
      {21, 1500, 0, -1, 1, 1500, 2968, 3},     // north
      {21, 1500, 1, 0, 21, 1500, 1, 0},        // one short of north
      {21, 1500, 2976, -1, 41, 1500, 8, 4},    // south
      {21, 0, 0, -1, 20, 2968, 0, 1},          // corner: west wins
      {21, 2976, 2976, -1, 22, 8, 2976, 2},    // corner: east wins
      {20, 0, 1500, -1, 19, 2968, 1500, 1},    // row wrap west
      {39, 2976, 1500, -1, 40, 8, 1500, 2},    // row wrap east
      {385, 1500, 2976, -1, 405, 1500, 8, 4},  // outdoor south into indoor
      {483, 1500, 0, -1, 481, 1500, 2968, 3},  // chain
      {484, 1500, 0, -1, 483, 1500, 2968, 3},
      {481, 1500, 2976, -1, 483, 1500, 8, 4},
      {483, 1500, 2976, -1, 484, 1500, 8, 4},
      {481, 1500, 0, -1, 461, 1500, 2968, 3},  // chain is only those four
  };
  for (const Crossing& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << " " << c.x << "," << c.y);
    MapNo = c.map;
    PlayerX = c.x;
    PlayerY = c.y;
    ExitSide = 0;
    // A crossing stores the map being left, so its records have to be in memory first.
    MapLoad(MapNo);
    // The new position comes back through PlayerX and PlayerY, which are also the arguments.
    EXPECT_EQ(IsNextScreen(PlayerX, PlayerY), c.result);
    EXPECT_EQ(MapNo, c.newMap);
    EXPECT_EQ(PlayerX, c.newX);
    EXPECT_EQ(PlayerY, c.newY);
    EXPECT_EQ(ExitSide, c.side);
  }
}

TEST_F(MapFiles, NoCrossingOffTheOuterEdgeOfTheWorld) {
  struct Edge {
    int16_t map, x, y;
    int16_t result, newMap, side;
  };
  // A neighbour outside the world means no crossing: 480 + 20 = 500 lies past map 499. At the
  // corner of map 0 the missing west side does not end the search; south is tried next and leads
  // to 20.
  const Edge cases[] = {
      {0, 0, 1500, 0, 0, 0},  // west of map 0
      {5, 1500, 0, 0, 5, 0},  // north of the top row
      {499, 2976, 1500, 0, 499, 0}, {485, 1500, 2976, 0, 485, 0}, {484, 1500, 2976, 0, 484, 0},
      {0, 0, 2976, -1, 20, 4},  // a world corner still crosses the other way
      {480, 1500, 2976, 0, 480, 0},
  };
  for (const Edge& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << " " << c.x << "," << c.y);
    MapNo = c.map;
    PlayerX = c.x;
    PlayerY = c.y;
    ExitSide = 0;
    EXPECT_EQ(IsNextScreen(PlayerX, PlayerY), c.result);
    EXPECT_EQ(MapNo, c.newMap);
    EXPECT_EQ(ExitSide, c.side);
  }
  // Callers may use the result as a map index after testing for -1 alone, so this tries every map
  // with all four sides.
  for (int16_t m = 0; m < kMapCount; ++m)
    for (int16_t side = 1; side <= 4; ++side) {
      int16_t n = NeighbourMap(m, side);
      EXPECT_TRUE(n == -1 || (n >= 0 && n < kMapCount));
    }
}

TEST_F(MapFiles, CrossingStoresTheMapLeftBeforeSwitching) {
  MapNo = 23;
  MapLoad(23);
  NPCs(0).X = 1234;
  Objects(1).Active = 0;
  PlayerX = 2976;
  PlayerY = 400;
  ASSERT_EQ(IsNextScreen(PlayerX, PlayerY), -1);
  EXPECT_EQ(MapNo, 24);
  // Map 24 takes over the memory, so the values checked below must have been written by the
  // crossing.
  MapLoad(MapNo);
  MapLoad(23);
  EXPECT_EQ(NPCs(0).X, 1234);
  EXPECT_EQ(Objects(1).Active, 0);
}

// Bad world files: logged, and no other map's block is ever touched.
TEST_F(MapFiles, BadFilesAreLoggedAndNeverCorruptAnotherBlock) {
  const std::string npcIdx = dir.Read("data/npc.idx");
  struct Bad {
    const char* what;
    std::function<void()> spoil;
    int16_t map;
  };
  // Overwrites the two-byte count that opens map m's block and leaves the records behind it as
  // they were.
  auto setCount = [&](const char* dat, const char* idxFile, int m, int16_t count) {
    std::string idx = dir.Read(idxFile);
    size_t at = static_cast<size_t>(static_cast<uint8_t>(idx[4 * m]) |
                                    (static_cast<uint8_t>(idx[4 * m + 1]) << 8) |
                                    (static_cast<uint8_t>(idx[4 * m + 2]) << 16)) -
                1;
    std::string d = dir.Read(dat);
    d[at] = static_cast<char>(count & 0xff);
    d[at + 1] = static_cast<char>((count >> 8) & 0xff);
    dir.Write(dat, d);
  };
  // Each case spoils one file for one map. Cutting the index to 400 bytes leaves entries 0 to 99,
  // so map 201 has none while map 23 can still be loaded.
  const Bad cases[] = {
      {"short npc index", [&] { dir.Write("data/npc.idx", npcIdx.substr(0, 4 * 100)); }, 201},
      {"no npc block (position 0)",
       [&] {
         std::string idx = npcIdx;
         for (int i = 0; i < 4; ++i) idx[4 * 203 + i] = 0;
         dir.Write("data/npc.idx", idx);
       },
       203},
      {"npc count above 50", [&] { setCount("data/temp/npc.dat", "data/npc.idx", 207, 51); }, 207},
      {"negative object count", [&] { setCount("data/temp/obj.dat", "data/obj.idx", 208, -1); },
       208},
      {"object count past the end",
       [&] { setCount("data/temp/obj.dat", "data/obj.idx", 499, 200); }, 499},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    SetUp();
    b.spoil();
    const std::string npcBefore = dir.Read("data/temp/npc.dat");
    const std::string objBefore = dir.Read("data/temp/obj.dat");
    // Leaves foreign records in memory on purpose: if the failed load kept them, the store below
    // could write them into the wrong block.
    MapLoad(23);  // memory holds map 23's 3 NPCs and 2 objects
    MapNo = b.map;
    MapLoad(b.map);
    EXPECT_NE(Log().find("MapLoad, "), std::string::npos);
    StoreTempData(b.map);
    MapNo = b.map;
    PlayerX = 2976;
    // Walking off the east edge reaches the store by its second route, which must refuse just as
    // the direct call did.
    IsNextScreen(PlayerX, 500);
    EXPECT_EQ(dir.Read("data/temp/npc.dat"), npcBefore);
    EXPECT_EQ(dir.Read("data/temp/obj.dat"), objBefore);
    // Whatever failed shows nothing of map 23.
    if (NPCsOfMap != b.map) {
      EXPECT_EQ(NPCMax, -1);
    }
    if (ObjectsOfMap != b.map) {
      EXPECT_EQ(OBJMax, -1);
    }
    // A line left over from this case would satisfy the next case's search of the log.
    std::filesystem::remove(dir.path() / "errors.log");
  }
}

// A damaged index may name, for another map, a block inside this map's:
// storing is refused whenever it would change a byte of that other block,
// and goes ahead when the changed records lie outside it.
TEST_F(MapFiles, AStoreNeverChangesABlockADamagedIndexLetsAnotherMapShare) {
  auto position = [](const std::string& idx, int m) {
    return static_cast<int32_t>(static_cast<uint8_t>(idx[4 * m]) |
                                (static_cast<uint8_t>(idx[4 * m + 1]) << 8) |
                                (static_cast<uint8_t>(idx[4 * m + 2]) << 16));
  };
  struct Case {
    const char* what;
    int32_t offset;  // map 24's position, from map 23's
    int changedNPC;  // the record of map 23 changed in memory
    bool refused;
  };
  // An offset of 0 makes both maps share the whole block. The offset 2 + 64 passes map 23's count
  // word and 64 bytes of records, landing in its third record, so a change to the first record
  // stays clear of map 24's two bytes.
  const Case cases[] = {
      {"both maps name one block", 0, 1, true},
      {"an empty block inside the third record, which changes", 2 + 64, 2, true},
      {"an empty block inside the third record, the first changes", 2 + 64, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::string idx = dir.Read("data/npc.idx");
    const int32_t at23 = position(idx, 23);
    const int32_t at24 = at23 + c.offset;
    for (int i = 0; i < 4; ++i) idx[4 * 24 + i] = static_cast<char>((at24 >> (8 * i)) & 0xff);
    dir.Write("data/npc.idx", idx);
    if (c.offset != 0) {  // map 24's count word there: 0, a whole empty block
      std::string dat = dir.Read("data/temp/npc.dat");
      // Done before map 23 is loaded, so its third record is read with these zeros and storing it
      // unchanged writes the same bytes back.
      dat[static_cast<size_t>(at24 - 1)] = dat[static_cast<size_t>(at24)] = 0;
      dir.Write("data/temp/npc.dat", dat);
    }
    const std::string before = dir.Read("data/temp/npc.dat");
    MapNo = 23;
    MapLoad(23);
    ASSERT_EQ(NPCMax, 2);
    // Overlap alone is no reason to refuse; what counts is whether a byte of the other block would
    // change.
    StoreTempData(23);  // unchanged: always stored, nothing differs
    EXPECT_EQ(dir.Read("data/temp/npc.dat"), before);
    EXPECT_FALSE(dir.Exists("errors.log"));

    NPCs(c.changedNPC).StepLeft = 32;
    StoreTempData(23);
    const std::string after = dir.Read("data/temp/npc.dat");
    if (c.refused) {
      EXPECT_EQ(after, before);
      EXPECT_NE(Log().find("StoreTempData, "), std::string::npos);
    } else {
      EXPECT_NE(after, before);
      // Map 24's count word must survive even though map 23's own bytes around it were rewritten.
      EXPECT_EQ(after.substr(static_cast<size_t>(at24 - 1), 2),
                before.substr(static_cast<size_t>(at24 - 1), 2));
      EXPECT_FALSE(dir.Exists("errors.log"));
    }
    std::filesystem::remove(dir.path() / "errors.log");
  }
}

TEST_F(MapFiles, ShortTextIndexGivesNoTileListInsteadOfAnotherMaps) {
  std::string idx;
  // Ten lines serve maps 0 to 9 only, so map 21 asks for a line that does not exist.
  for (int m = 0; m < 10; ++m) idx += std::to_string(m * 5000 + 1) + "\r\n";
  dir.Write("data/lis.idx", idx);
  MapLoad(21);
  // Zeros are required here; falling back to the last line would show map 9's list.
  for (int t : {0, 1, 255}) EXPECT_EQ(MapTileList(t), 0);
  EXPECT_NE(Log().find("SeekIDX, "), std::string::npos);
  EXPECT_EQ(MapTiles(3, 3, 0), 1);  // the other parts still load
  EXPECT_EQ(NPCMax, 0);
}

TEST_F(MapFiles, MissingWorkingCopyIsNeverCreated) {
  MapLoad(23);
  std::filesystem::remove(dir.path() / "data/temp/obj.dat");
  const std::string npcBefore = dir.Read("data/temp/npc.dat");
  StoreTempData(23);
  // Storing may only update an existing file; one created here would hold a single block and no
  // other map's.
  EXPECT_FALSE(dir.Exists("data/temp/obj.dat"));
  EXPECT_NE(Log().find("StoreTempData, "), std::string::npos);
  EXPECT_EQ(dir.Read("data/temp/npc.dat").size(), npcBefore.size());  // the NPC step still ran
  MapLoad(24);
  // Map 24 has no objects even with a good file, so the -1 in ObjectsOfMap is what reveals the
  // failed load.
  EXPECT_EQ(OBJMax, -1);
  EXPECT_EQ(ObjectsOfMap, -1);
  EXPECT_FALSE(dir.Exists("data/temp/obj.dat"));
}

}  // namespace
}  // namespace kel::test
