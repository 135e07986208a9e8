// The timers of the exploration loop after 24.8 days of play: the clock
// passes 2^31 milliseconds and every timer goes on stepping.
#include <gtest/gtest.h>

#include "display/display_state.h"
#include "game/loop_state.h"
#include "game/startup.h"
#include "view_fixture.h"

namespace kel::test {
namespace {

class ClockWrap : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    platform::HeadlessOptions o;
    o.budgetMs = int64_t{1} << 40;  // room for weeks of virtual time
    longRun = std::make_unique<platform::HeadlessBackend>(o);
    platform::SetBackend(longRun.get());
    DirectXInit();
  }
  std::unique_ptr<platform::HeadlessBackend> longRun;
};

TEST_F(ClockWrap, TimersGoOnStepping_PastTwoToTheThirtyOneMilliseconds) {
  longRun->Advance((int64_t{1} << 31) - 60);
  LastNPCTick = LastAnimTick = LastPalTick = LastFPSTick = platform::TickCount();
  for (int i = 0; i < 256; ++i) Pal[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), 0, 0, 0};
  AnimFrame = 0;
  longRun->Advance(200);  // now past 2^31
  const int64_t before = platform::TickCount();
  ExplorationPass();
  EXPECT_EQ(AnimFrame, 1);
  EXPECT_GE(LastNPCTick, before);
  EXPECT_GE(LastAnimTick, before);
  EXPECT_GE(LastPalTick, before);  // the drawn frame rotated the palette
  EXPECT_EQ(Pal[81].red, 80);
  // And once more a while later: the timers did not freeze at the wrap.
  longRun->Advance(200);
  ExplorationPass();
  EXPECT_EQ(AnimFrame, 2);
  EXPECT_GT(platform::TickCount(), int64_t{1} << 31);
}

}  // namespace
}  // namespace kel::test
