#include "display/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/device_fixture.h"
#include "support/full_disk.h"

namespace kel {
namespace {

using test::DeviceTest;

class ScreenshotTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    DirectXInit();
    Pal[0] = {10, 20, 30, 0};
    Pal[200] = {1, 2, 3, 0};
    // Top-left 200, bottom-left 5, bottom-right 6; shown by one flip.
    BackBuffer->Set(0, 0, 200);
    BackBuffer->Set(0, 479, 5);
    BackBuffer->Set(639, 479, 6);
    Flip();
    BackBuffer->Set(0, 0, 77);  // drawn but not shown: not in the shot
  }
};

TEST_F(ScreenshotTest, FileLayoutIsByteExact) {
  WriteBMP("Kel-0.bmp");
  std::string b = dir.Read("Kel-0.bmp");
  ASSERT_EQ(b.size(), 308278u);
  auto u8 = [&](size_t i) { return static_cast<uint8_t>(b[i]); };
  auto u32 = [&](size_t i) { return u8(i) | u8(i + 1) << 8 | u8(i + 2) << 16 | u8(i + 3) << 24; };
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), 308278u);
  EXPECT_EQ(u32(10), 1078u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 640u);
  EXPECT_EQ(u32(22), 480u);
  EXPECT_EQ(u8(28), 8);
  EXPECT_EQ(u32(30), 0u);
  // Colour table: blue, green, red, 0.
  EXPECT_EQ(u8(54), 30);
  EXPECT_EQ(u8(55), 20);
  EXPECT_EQ(u8(56), 10);
  EXPECT_EQ(u8(57), 0);
  // Rows bottom-up: the top-left pixel is the last row's first byte.
  EXPECT_EQ(u8(1078 + 479 * 640), 200);
  EXPECT_EQ(u8(1078), 5);
  EXPECT_EQ(u8(1078 + 639), 6);
}

TEST_F(ScreenshotTest, AnIndependentReaderSeesTheRightPicture) {
  WriteBMP("Kel-3.bmp");
  std::string path = (dir.path() / "Kel-3.bmp").string();
  // Python's standard library parses the headers and reads the pixels.
  std::string script =
      "import struct,sys\n"
      "d=open(sys.argv[1],'rb').read()\n"
      "assert d[:2]==b'BM'\n"
      "size,_,_,off=struct.unpack('<IHHI',d[2:14])\n"
      "hs,w,h,pl,bpp,comp=struct.unpack('<IiiHHI',d[14:34])\n"
      "assert (size,off,hs,w,h,pl,bpp,comp)==(len(d),1078,40,640,480,1,8,0)\n"
      "pal=[tuple(d[54+4*i:54+4*i+3]) for i in range(256)]\n"
      "px=lambda x,y: d[off+(h-1-y)*w+x]\n"
      "assert px(0,0)==200 and pal[200]==(3,2,1)\n"
      "assert px(0,479)==5 and px(639,479)==6 and px(1,1)==0\n"
      "print('ok')\n";
  std::string pyPath = (dir.path() / "check.py").string();
  std::ofstream(pyPath) << script;
  std::string cmd = "python3 " + pyPath + " " + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512] = {};
  std::string out;
  while (fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0) << out;
  EXPECT_EQ(out, "ok\n");
}

TEST_F(ScreenshotTest, ShotNumbersRunFrom0To199AndWrap) {
  ShotNo = 0;
  TakeScreenshot();
  EXPECT_TRUE(dir.Exists("Kel-0.bmp"));
  EXPECT_EQ(ShotNo, 1);
  ShotNo = 199;
  TakeScreenshot();
  EXPECT_TRUE(dir.Exists("Kel-199.bmp"));
  EXPECT_EQ(ShotNo, 0);
}

// Only 200 itself turns into 0; a number stored outside 0..199 counts on.
TEST_F(ScreenshotTest, NumbersOutsideTheUsualRangeCountOn) {
  struct Case {
    int16_t stored;
    const char* first;
    const char* second;
    int16_t after;
  };
  for (const Case& c :
       {Case{250, "Kel-250.bmp", "Kel-251.bmp", 252}, Case{-2, "Kel--2.bmp", "Kel--1.bmp", 0},
        Case{198, "Kel-198.bmp", "Kel-199.bmp", 0}}) {
    ShotNo = c.stored;
    TakeScreenshot();
    TakeScreenshot();
    EXPECT_TRUE(dir.Exists(c.first)) << c.stored;
    EXPECT_TRUE(dir.Exists(c.second)) << c.stored;
    EXPECT_EQ(ShotNo, c.after) << c.stored;
  }
  EXPECT_FALSE(dir.Exists("Kel-0.bmp"));
}

TEST_F(ScreenshotTest, AnUnlockableScreenLogsOnceAndWritesZeroPixels) {
  int64_t now = backend.Now();
  backend.LoseDisplay(now, now + 1000000);
  (void)ExclusiveMode();  // marks the surfaces lost
  WriteBMP("Kel-9.bmp");
  std::string b = dir.Read("Kel-9.bmp");
  ASSERT_EQ(b.size(), 308278u);
  EXPECT_EQ(static_cast<uint8_t>(b[54]), 30);  // colour table still written
  EXPECT_EQ(static_cast<uint8_t>(b[1078 + 479 * 640]), 0);
  std::string log = Log();
  size_t first = log.find("WriteBMP, -2005532222, Surface lost");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("WriteBMP", first + 1), std::string::npos);  // one line, not one per pixel
}

// A full disk: the old picture of that name stays whole, no half picture
// is left and the failure is logged.
TEST_F(ScreenshotTest, AFullDiskKeepsTheOldShotWholeAndIsLogged) {
  const std::string old(308278, 'o');
  dir.Write("Kel-7.bmp", old);
  {
    test::FullDisk disk(98304);
    ShotNo = 7;
    TakeScreenshot();
  }
  EXPECT_EQ(ShotNo, 8);
  EXPECT_EQ(dir.Read("Kel-7.bmp"), old);
  EXPECT_FALSE(dir.Exists("Kel-7.bmp.tmp~"));
  EXPECT_NE(Log().find("WriteBMP,  57, Device I/O error"), std::string::npos) << Log();
}

TEST_F(ScreenshotTest, UnwritableFileLeavesNoShotButAdvancesTheNumber) {
  std::filesystem::create_directory(dir.path() / "Kel-5.bmp");  // a folder in the way
  ShotNo = 5;
  TakeScreenshot();
  EXPECT_EQ(ShotNo, 6);
  EXPECT_NE(Log().find("WriteBMP,  75,"), std::string::npos);
}

}  // namespace
}  // namespace kel
