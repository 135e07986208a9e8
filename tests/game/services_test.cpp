// The start-up hands every service of the game down: none is left for the
// check to find.
#include "game/services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/service.h"

namespace kel {
namespace {

TEST(GameServices, StartUpHandsEveryServiceDown) {
  std::vector<std::string> before = MissingServices();
  std::sort(before.begin(), before.end());
  EXPECT_EQ(before,
            (std::vector<std::string>{"BattleCommands", "DeathScreenExits", "PictureReload",
                                      "ScriptFights", "ServiceScreens", "StatScreenOptions"}))
      << "a new service: HandDownServices hands it down, and this list names it";
  HandDownServices();
  EXPECT_EQ(MissingServices(), std::vector<std::string>{});
  EXPECT_NO_THROW(RequireServices());
}

}  // namespace
}  // namespace kel
