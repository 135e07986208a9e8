/*
 * Runs the display and input layer against a test backend with its own clock. A test queues mouse
 * motion, buttons or a display loss at a backend time, calls the layer, then checks the globals it
 * leaves, the backend's counters or the log. Palette, surfaces and mouse state are shared globals,
 * so a test sets up what it relies on, and DirectXInit comes before anything that needs surfaces
 * or input. Failures are looked for as log lines, since the calls are expected to return normally.
 */
#include "display/devices.h"

#include <gtest/gtest.h>

#include "display/display_state.h"
#include "support/device_fixture.h"

namespace kel {
namespace {

using test::DeviceTest;

TEST_F(DeviceTest, InitSetsUpSurfacesFontAndPaletteFromTheFile) {
  // Colour 0 = (10, 20, 30), colour 1 white; the rest stays black.
  dir.Write("gfx/KELGAME.PAL", "10,20,30\r\n255,255,255\r\n");
  DirectXInit();
  ASSERT_TRUE(Primary && BackBuffer && ScreenSave && CollideScreen && CollideSample);
  EXPECT_EQ(CollideSample->Width(), 14);
  EXPECT_EQ(CollideSample->Height(), 32);
  // Right and Bottom lie one past the last pixel: 640 means that column 639 is the last.
  EXPECT_EQ(ScreenRect.Right, 640);
  EXPECT_EQ(ScreenRect.Bottom, 480);
  EXPECT_EQ(CollideRect.Right, 14);
  EXPECT_EQ(CollideRect.Bottom, 32);
  EXPECT_EQ(BackBuffer->FontName(), "Courier New");
  EXPECT_EQ(BackBuffer->FontSize(), 10);
  EXPECT_EQ(BackBuffer->ForeColor(), platform::RGBValue(255, 255, 255));
  EXPECT_EQ(Pal[0].red, 10);
  EXPECT_EQ(Pal[0].blue, 30);
  EXPECT_EQ(Pal[1].green, 255);
  // The colours must reach the display object as well as the Pal table.
  EXPECT_EQ(DD->GetPalette()[0].green, 20);
  EXPECT_EQ(FrameTick, GameSpeed);
}

TEST_F(DeviceTest, PaletteFieldsOutOfRangeFailOnlyTheirColour) {
  // Zeroed first, so a 0 found below means that the field was never stored.
  Pal = {};
  Pal[1].blue = 99;  // keeps its old blue: the failed step does not reach it
  // Fields are taken in one run, not line by line, so a bad field shifts the colours after it. The
  // file name is in lower case here and in capitals in the test above; both are found.
  dir.Write("gfx/kelgame.pal", "1,2,3, 4,256,6, 7,8,9, x,1,1, 5,5,5");
  LoadPaletteFile();
  EXPECT_EQ(Pal[0].red, 1);
  EXPECT_EQ(Pal[1].red, 4);    // read before the bad field
  EXPECT_EQ(Pal[1].green, 0);  // 256 failed
  EXPECT_EQ(Pal[1].blue, 99);
  // The next colour starts right after the failed field: 6, 7, 8.
  EXPECT_EQ(Pal[2].red, 6);
  EXPECT_EQ(Pal[2].green, 7);
  EXPECT_EQ(Pal[2].blue, 8);
  EXPECT_EQ(Pal[3].red, 9);
  EXPECT_EQ(Pal[3].green, 0);  // "x" is not a number
  // The first logged failure is the 256. It is logged under DirectXInit although the loader was
  // called directly.
  EXPECT_EQ(Log().substr(0, 25), "DirectXInit,  6, Overflow");
}

TEST_F(DeviceTest, MissingPaletteLeavesEveryColourBlackAndIsLogged) {
  Pal[5].red = 200;
  Pal = {};
  DirectXInit();
  for (const auto& e : Pal) EXPECT_EQ(e.red + e.green + e.blue, 0);
  EXPECT_NE(Log().find("DirectXInit,  53, File not found"), std::string::npos);
}

TEST_F(DeviceTest, FlipSwapsBuffersAndTheFrontStaysReadable) {
  DirectXInit();
  // Two different marks tell a swap from a copy: after a copy the back buffer would hold 7 as
  // well.
  BackBuffer->Set(0, 0, 7);
  Primary->Set(0, 0, 3);
  Flip();
  EXPECT_EQ(Primary->At(0, 0), 7);     // what was drawn is shown
  EXPECT_EQ(BackBuffer->At(0, 0), 3);  // the old front comes back
  EXPECT_EQ(backend.Flips(), 1);
  ASSERT_NE(backend.LastFrame(), nullptr);
  EXPECT_EQ(backend.LastFrame()->At(0, 0), 7);
}

TEST_F(DeviceTest, MouseMotionIsClampedToTheRange) {
  DirectXInit();
  struct Case {
    int dx, dy;
    int16_t x, y;
  };
  MouseX = 320;
  MouseY = 240;
  // Motion is relative and each case starts where the last one ended: 330 + 1000 stops at 592, 592
  // - 2000 stops at 48, and 432 - 384 lands exactly on 48.
  for (auto c : {Case{10, -10, 330, 230}, Case{1000, 0, 592, 230}, Case{-2000, 2000, 48, 432},
                 Case{0, -384, 48, 48}}) {
    backend.MouseMoveAt(backend.Now(), c.dx, c.dy);
    MouseGet();
    EXPECT_EQ(MouseX, c.x);
    EXPECT_EQ(MouseY, c.y);
  }
  // A smaller range takes effect at the next reading, not at once.
  MouseRangeSet(100, 100, 200, 200);
  EXPECT_EQ(MouseX, 48);
  // No motion is queued; the reading itself pulls 48 up to the new lower bound.
  MouseGet();
  EXPECT_EQ(MouseX, 100);
  EXPECT_EQ(MouseY, 100);
}

TEST_F(DeviceTest, LeftButtonWinsWhenBothAreDown) {
  DirectXInit();
  struct Case {
    bool left, right;
    int16_t button;
  };
  for (auto c :
       {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 1}}) {
    // The backend counts left as 0 and right as 1, while MouseButton gives 1 and 2, with 0 for
    // none.
    backend.ButtonAt(backend.Now(), 0, c.left);
    backend.ButtonAt(backend.Now(), 1, c.right);
    MouseGet();
    EXPECT_EQ(MouseButton, c.button);
  }
}

TEST_F(DeviceTest, KeyboardWalkingPutsTheCursorOffCentreAndDropsMouseMotion) {
  DirectXInit();
  KeyCursorOn = 1;
  KeyCursorX = 300;  // outside the range: not clamped
  KeyCursorY = 0;
  backend.MouseMoveAt(backend.Now(), 50, 50);
  backend.ButtonAt(backend.Now(), 1, true);
  MouseGet();
  // The offset counts from the screen's centre: 320 + 300 = 620, beyond the 592 where the mouse
  // would stop.
  EXPECT_EQ(MouseX, 620);
  EXPECT_EQ(MouseY, 240);
  // The right button is held, yet 1 is reported: a cursor off centre counts as a left press, and
  // one at the centre as no button.
  EXPECT_EQ(MouseButton, 1);
  KeyCursorX = 0;
  MouseGet();
  EXPECT_EQ(MouseButton, 0);
  KeyCursorOn = 0;
  MouseGet();  // the motion given during keyboard walking is gone
  // Had the motion been kept, this would be 370, 290.
  EXPECT_EQ(MouseX, 320);
  EXPECT_EQ(MouseY, 240);
  EXPECT_EQ(MouseButton, 2);
}

TEST_F(DeviceTest, SDelayWaitsPastItsSpan) {
  int64_t t0 = backend.Now();
  // Even a span of zero moves the clock on by at least 1 ms.
  SDelay(0);
  EXPECT_GE(backend.Now(), t0 + 1);
  int64_t t1 = backend.Now();
  SDelay(600);
  EXPECT_GT(backend.Now(), t1 + 600);
  EXPECT_LT(backend.Now(), t1 + 610);
}

TEST_F(DeviceTest, LostSurfacesReturnsFalseAtOnceWhileTheDisplayIsHeld) {
  DirectXInit();
  BackBuffer->Set(1, 1, 9);
  EXPECT_EQ(LostSurfaces(), 0);
  EXPECT_EQ(BackBuffer->At(1, 1), 9);  // nothing restored
}

TEST_F(DeviceTest, LostSurfacesWaitsForTheDisplayAndRestores) {
  DirectXInit();
  int64_t now = backend.Now();
  backend.LoseDisplay(now, now + 500);
  // This call also notices the loss and marks the surfaces, so it has to come before the IsLost
  // check.
  EXPECT_EQ(ExclusiveMode(), 0);
  EXPECT_TRUE(BackBuffer->IsLost());
  // Returns -1 after a restore and 0 when there was nothing to do; the clock shows that it waited
  // out the 500 ms.
  EXPECT_EQ(LostSurfaces(), -1);
  EXPECT_GE(backend.Now(), now + 500);
  EXPECT_FALSE(BackBuffer->IsLost());
  EXPECT_FALSE(ScreenSave->IsLost());
  EXPECT_EQ(ExclusiveMode(), -1);
  // Input works again without anything else.
  backend.ButtonAt(backend.Now(), 0, true);
  MouseGet();
  EXPECT_EQ(MouseButton, 1);
}

TEST_F(DeviceTest, FlipOutsideTheExploreLoopWaitsOutALossAndReloadsPictures) {
  DirectXInit();
  struct CountReloads final : PictureReload {
    int reloads = 0;
    void ReloadPictures() override { ++reloads; }
  } counter;
  // Flip reaches the picture loading through this service, so the count shows whether a loss led
  // to a reload.
  PictureReloadService.Set(counter);
  int64_t now = backend.Now();
  backend.LoseDisplay(now, now + 300);
  (void)ExclusiveMode();
  Flip();  // must neither spin forever nor give up
  EXPECT_GE(backend.Now(), now + 300);
  EXPECT_EQ(counter.reloads, 1);
  EXPECT_EQ(backend.Flips(), 1);
}

TEST_F(DeviceTest, ReleasedDisplayLogsInsteadOfCrashing) {
  DirectXInit();
  // From here on there is no display to draw on; each of the three calls logs error 91 under its
  // own name and returns.
  DirectXDone();
  Flip();
  ClearScreen();
  MouseRender();
  std::string log = Log();
  EXPECT_NE(log.find("Flip,  91, Object variable or With block variable not set"),
            std::string::npos);
  EXPECT_NE(log.find("ClearScreen,  91,"), std::string::npos);
  EXPECT_NE(log.find("MouseRender,  91,"), std::string::npos);
}

TEST_F(DeviceTest, MemoryQueryReportsBothCounts) {
  // Needs no DirectXInit: the query does not depend on the display.
  QueryMemory();
  EXPECT_EQ(MemStatus.length, 32);
  EXPECT_GT(TotalMemory(), 0);
  EXPECT_LE(AvailMemory(), TotalMemory());
}

}  // namespace
}  // namespace kel
