// The player's program without a display to show it on: it says so on
// standard error and ends at once with a failure code, instead of running
// unseen on SDL's off-screen fallback.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/unique_temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(NoDisplay, TheGameSaysSoAndEndsAtOnce) {
  const fs::path built = fs::path(KEL_PROGRAM_DIR) / "kelgame";
  ASSERT_TRUE(fs::exists(built)) << built;
  const fs::path dir = kel::test::UniqueTempDir("kel_nodisplay_");
  fs::copy_file(built, dir / "kelgame");
  for (const char* env : {"SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy", ""}) {
    SCOPED_TRACE(env);
    const std::string cmd = "cd / && env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(env) +
                            " SDL_AUDIODRIVER=dummy timeout 60 '" + (dir / "kelgame").string() +
                            "' 2>'" + (dir / "err.txt").string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // 124 would be the time limit: it ran on unseen
    std::ifstream in(dir / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(err.find("there is no display to show the game on"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "errors.log"));  // nothing of the game ran
  }
  fs::remove_all(dir);
}

}  // namespace
