// The party's screens on the headless backend: the devices set up in a
// fresh program folder, a window sheet and cursor sheet with the demo
// world's rectangles, and a mouse that is moved to absolute points.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/devices.h"
#include "display/display_state.h"
#include "party_fixture.h"
#include "platform/headless_backend.h"
#include "state/globals.h"
#include "support/temp_program_dir.h"

namespace kel::test {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Mkdir("gfx");
    // A palette of distinct colours, so a text's colour names its entry.
    std::string pal;
    for (int i = 0; i < 256; ++i)
      pal +=
          std::to_string(i) + "," + std::to_string(255 - i) + "," + std::to_string(i / 2) + "\r\n";
    dir.Write("gfx/kelgame.pal", pal);
    platform::SetBackend(&backend);
    ClearPartyState();
    KeyCursorOn = KeyCursorX = KeyCursorY = 0;
    KeyState.fill(0);
    MouseButton = 0;
    DirectXInit();
    MouseRangeSet(48, 48, 592, 432);
    MouseX = static_cast<int16_t>(cx);
    MouseY = static_cast<int16_t>(cy);
    WindowSheet = std::make_shared<platform::Surface>(800, 480, "windows");
    const int rects[11][4] = {{0, 0, 544, 160},     {295, 160, 540, 300}, {544, 0, 789, 50},
                              {544, 50, 789, 100},  {544, 100, 789, 150}, {540, 350, 785, 400},
                              {540, 160, 785, 350}, {295, 300, 540, 440}, {295, 440, 540, 480},
                              {0, 160, 295, 460},   {540, 400, 573, 417}};
    for (int i = 0; i < 11; ++i)
      WinRects(i) = SpriteRect{rects[i][0], rects[i][1], rects[i][2], rects[i][3], 0, 0};
    CursorSheet = std::make_shared<platform::Surface>(16, 216, "cursors");
    for (int i = 0; i < 9; ++i) Cursors(i) = SpriteRect{0, 24 * i, 16, 24 * i + 24, 0, 0};
    logStart_ = dir.Read("errors.log").size();
  }
  void TearDown() override {
    DirectXDone();
    WindowSheet.reset();
    CursorSheet.reset();
    platform::SetBackend(nullptr);
  }

  // Moves the cursor to (x, y) at `ms`: the point must lie inside the
  // cursor range in force then, so the tracked place stays exact.
  void MoveTo(int64_t ms, int x, int y) {
    backend.MouseMoveAt(ms, x - cx, y - cy);
    cx = x;
    cy = y;
  }
  // Moves to (x, y) at `ms` and presses the button 20 ms later; returns
  // the time of the release.
  int64_t Click(int64_t ms, int x, int y, int button = 0, int64_t hold = 40) {
    MoveTo(ms, x, y);
    backend.ClickAt(ms + 20, button, hold);
    return ms + 20 + hold;
  }

  // What errors.log gained since the set-up.
  std::string Log() const { return dir.Read("errors.log").substr(logStart_); }
  // The texts of the last frame drawn before `flip` that shows `marker`.
  std::vector<std::string> TextsOfLastFrameWith(const std::string& marker) const {
    const auto& frames = backend.Frames();
    for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
      std::vector<std::string> out;
      bool hit = false;
      for (const auto& t : f->texts) {
        out.push_back(t.text);
        if (t.text.find(marker) != std::string::npos) hit = true;
      }
      if (hit) return out;
    }
    return {};
  }
  bool Drew(const std::string& text) const {
    for (const auto& t : backend.AllTexts()) {
      if (t.text == text) return true;
    }
    return false;
  }

  TempProgramDir dir;
  platform::HeadlessBackend backend;
  int cx = 320, cy = 240;

 private:
  size_t logStart_ = 0;
};

}  // namespace kel::test
