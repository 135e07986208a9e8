// A headless backend with the devices set up in a fresh program folder.
#pragma once

#include <gtest/gtest.h>

#include "display/devices.h"
#include "platform/headless_backend.h"
#include "state/globals.h"
#include "support/temp_program_dir.h"

namespace kel::test {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Mkdir("gfx");
    platform::SetBackend(&backend);
    MouseX = 320;
    MouseY = 240;
    KeyCursorOn = KeyCursorX = KeyCursorY = 0;
    MouseRangeSet(48, 48, 592, 432);
  }
  void TearDown() override {
    DirectXDone();
    CollideScreen.reset();
    CollideSample.reset();
    platform::SetBackend(nullptr);
  }
  std::string Log() const { return dir.Read("errors.log"); }

  TempProgramDir dir;
  platform::HeadlessBackend backend;
};

}  // namespace kel::test
