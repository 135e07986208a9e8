// The generated demo world loads on every map without a logged failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "state/globals.h"
#include "support/temp_program_dir.h"
#include "world/map_files.h"
#include "world/map_state.h"

namespace kel::test {
namespace {

TEST(DemoWorld, EveryMapLoadsAndCrossingsKeepTheWorkingCopies) {
  const std::filesystem::path built = KEL_PROGRAM_DIR;
  ASSERT_TRUE(std::filesystem::exists(built / "data" / "map.idx")) << "demo world not generated";
  TempProgramDir dir;
  std::filesystem::copy(built / "data", dir.path() / "data",
                        std::filesystem::copy_options::recursive);
  MusicOn = 0;
  for (int16_t m = 0; m < kMapCount; ++m) {
    MapLoad(m);
    ASSERT_EQ(NPCsOfMap, m);
    ASSERT_EQ(ObjectsOfMap, m);
    ASSERT_NE(MapTileList(3), 0) << m;  // the wall, in both tile lists
  }
  EXPECT_FALSE(dir.Exists("errors.log")) << dir.Read("errors.log");
  // Map 21: layers 1..3 keep row 0 and column 0 empty; the lake animates.
  MapLoad(21);
  for (int l = 1; l < 4; ++l)
    for (int i = 0; i < 96; ++i) {
      EXPECT_EQ(MapTiles(i, 0, l), 0);
      EXPECT_EQ(MapTiles(0, i, l), 0);
    }
  EXPECT_GT(MapTileList(MapTiles(54, 56, 0)), 2000);
  EXPECT_GE(NPCMax, 0);
  EXPECT_GE(OBJMax, 0);
}

}  // namespace
}  // namespace kel::test
