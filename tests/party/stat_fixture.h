// The stat screen on the headless backend: the devices set up, blank
// pictures of the right sizes in place of the stat, window, object and
// cursor sheets (so nothing but the case under test logs), a small
// catalogue and a party, and clicks scheduled at screen positions.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "display/devices.h"
#include "display/display_state.h"
#include "display/pictures.h"
#include "party/item_window.h"
#include "party/stat_screen.h"
#include "party_fixture.h"
#include "state/globals.h"
#include "support/device_fixture.h"

namespace kel::test {

class StatTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    DirectXInit();
    ResetParty();
    for (auto& s : StatSheet) s = std::make_shared<platform::Surface>(640, 480, "StatSheet");
    for (auto& s : ObjSheet) {
      s = std::make_shared<platform::Surface>(640, 480, "ObjSheet");
      s->SetColorKey(true);
    }
    WindowSheet = std::make_shared<platform::Surface>(800, 480, "WindowSheet");
    CursorSheet = std::make_shared<platform::Surface>(16, 216, "CursorSheet");
    CursorSheet->SetColorKey(true);
    BuildCellTables();
    for (int i = 0; i <= 10; ++i) WinRects(i) = SpriteRect{0, 0, 245, 190, 0, 0};
    WinRects(1) = SpriteRect{0, 0, 245, 140, 0, 0};
    for (int i = 0; i <= 8; ++i) Cursors(i) = SpriteRect{0, 24 * i, 16, 24 * i + 24, 0, 0};
    StatAgain = 0;
    CurrentChar = 1;
    KeyState.fill(0);
    MouseButton = 0;
    optionsOpened_ = 0;
    StatScreenOptionsService.Set(options_);
    ItemWinRect1 = ItemWinRect2 = ItemWinRect3 = Rect{0, 0, 0, 0};
    logBase_ = AllLogLines().size();  // set-up's own (no palette file here)
    cx_ = MouseX;
    cy_ = MouseY;
    at_ = 100;
  }

  void TearDown() override { DeviceTest::TearDown(); }

  // A cleared party whose members can carry (StrEff 0 fails the load line).
  static void ResetParty() {
    ClearPartyState();
    for (auto& p : Party) p.StrEff = 10;
  }

  // The whole screen for the cursor, as the stat screen sets it.
  void FullRange() { MouseRangeSet(0, 0, 639, 479); }

  // Moves the cursor to (x, y) and presses the left (0) or right (1)
  // button there; each click 250 ms after the one before.
  void Click(int x, int y, int button = 0) {
    backend.MouseMoveAt(at_, x - cx_, y - cy_);
    backend.ClickAt(at_ + 40, button, 60);
    cx_ = x;
    cy_ = y;
    at_ += 250;
  }
  // Holds the left button down at (x, y) for `ms`.
  void Hold(int x, int y, int ms) {
    backend.MouseMoveAt(at_, x - cx_, y - cy_);
    backend.ClickAt(at_ + 40, 0, ms);
    cx_ = x;
    cy_ = y;
    at_ += ms + 250;
  }
  // What the stat screen does after the picker: waits for the release.
  static void WaitRelease() {
    do MouseGet();
    while (MouseButton != 0);
  }
  // The close button of the stat screen, to end a scripted session.
  void Close() { Click(550, 440); }

  // Texts drawn since the last flip.
  std::vector<platform::DrawnText> Pending() const { return backend.PendingTexts(); }
  // The texts of the last flipped frame.
  std::vector<platform::DrawnText> LastFrameTexts() const {
    return backend.Frames().empty() ? std::vector<platform::DrawnText>{}
                                    : backend.Frames().back().texts;
  }
  static bool Has(const std::vector<platform::DrawnText>& texts, int x, int y,
                  const std::string& s) {
    for (const auto& t : texts) {
      if (t.x == x && t.y == y && t.text == s) return true;
    }
    return false;
  }
  // The log lines the test itself caused.
  std::vector<std::string> LogLines() const {
    auto all = AllLogLines();
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(logBase_, all.size())),
                                    all.end());
  }
  std::vector<std::string> AllLogLines() const {
    std::vector<std::string> lines;
    std::string all = Log();
    size_t at = 0;
    while (at < all.size()) {
      size_t end = all.find("\r\n", at);
      if (end == std::string::npos) end = all.size();
      lines.push_back(all.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  // A catalogue item.
  static Item MakeItem(const std::string& name, int16_t type, int16_t users = 0) {
    Item it;
    it.Name = name;
    it.Type = type;
    it.Users = users;
    return it;
  }

  // The options window counts its calls: 1 at its place, 100 elsewhere.
  struct Options final : StatScreenOptions {
    explicit Options(int& opened) : opened_(opened) {}
    void OptionsWindow(int16_t x, int16_t y) override {
      opened_ += (x == 250 && y == 100) ? 1 : 100;
    }
    int& opened_;
  };
  int optionsOpened_ = 0;  // calls of the options window at its place
  Options options_{optionsOpened_};
  size_t logBase_ = 0;
  int cx_ = 0, cy_ = 0;
  int64_t at_ = 0;
};

}  // namespace kel::test
