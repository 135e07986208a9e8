/*
 * Runs the game menu as a loop of its own over a picture of the screen taken once on entry. Each
 * pass redraws the whole frame from that picture and then reads the mouse; a left press is turned
 * into a choice that acts after the release. Saving, loading and help are called from inside the
 * loop. A right click, Resume, a successful load or either answer to the quit question ends it.
 */
#include "menus/game_menu.h"

#include <array>

#include "display/devices.h"
#include "display/dialogs.h"
#include "display/drawing.h"
#include "menus/save_game.h"
#include "menus/wait_release.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

using platform::kBltNoColorKey;
using platform::kBltWait;

namespace {

struct MenuRow {
  int16_t y;
  const char* text;
};
constexpr std::array<MenuRow, 5> kRows = {{
    {164, "Save Game"},
    {184, "Load Game"},
    {204, "View Keyboard Commands"},
    {224, "Quit Game"},
    {264, "Resume Game"},  // row 4, between them, has no text
}};

enum Choice : int16_t { kSave = 0, kLoad = 1, kHelp = 2, kQuit = 3, kNothing = 4, kResume = 5 };

// Starting each frame from the saved picture wipes the last pass's cursor and outline box.
void CopyScreenSave() {
  Need(BackBuffer).BltFast(0, 0, Need(ScreenSave), Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait);
}

}  // namespace

int16_t GameMenuOutlineRow(int16_t x, int16_t y) {
  if (x <= 210 || x >= 420) return -1;
  // The gap between the two ranges gets no box: y 250 returns -1, while y 205 gives 42 / 20, row
  // 2.
  if ((y > 163 && y < 244) || (y > 263 && y < 284)) return static_cast<int16_t>((y - 163) / 20);
  return -1;
}

int16_t GameMenuChoiceAt(int16_t x, int16_t y) {
  // Here the gap counts: y 250 gives 87 / 20 = 4, which is kNothing.
  if (x > 210 && x < 420 && y > 163 && y < 284) return static_cast<int16_t>((y - 163) / 20);
  return kNothing;
}

void GameMenu() {
  Guard g("GameMenu");
  g.Step([] {
    Need(ScreenSave).BltFast(0, 0, Need(Primary), Rect{0, 0, 640, 480}, kBltNoColorKey | kBltWait);
  });
  CursorNo = 7;
  for (;;) {
    g.Step([] { CopyScreenSave(); });
    g.Step([] { DrawWindowPiece(1, 200, 150); });
    g.Step([] {
      for (const MenuRow& row : kRows) Need(BackBuffer).DrawText(215, row.y, row.text);
    });
    g.Step([] {
      int16_t r = GameMenuOutlineRow(MouseX, MouseY);
      if (r >= 0) Need(BackBuffer).DrawBox(210, 163 + 20 * r, 420, 179 + 20 * r);
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton == 0) continue;
    if (MouseButton == 2) {
      WaitButtonsUp(g);
      return;
    }
    // The choice is where the button went down; it acts once released.
    const int16_t choice = GameMenuChoiceAt(MouseX, MouseY);
    WaitButtonsUp(g);
    switch (choice) {
      case kSave:
        g.Step([] { SaveGame(0); });
        WaitButtonsUp(g);
        break;
      case kLoad: {
        int16_t loaded = 0;
        g.Step([&] { loaded = LoadGame(0); });
        // A cancelled slot menu gives 0 and keeps this menu open. After a load the frozen picture
        // shows the old game, so the menu has to close.
        if (loaded > 0) return;
        WaitButtonsUp(g);
        break;
      }
      case kHelp:
        g.Step([] { KeyHelp(); });
        WaitButtonsUp(g);
        break;
      case kQuit: {
        int16_t answer = 0;
        g.Step([&] { answer = CheckQuit(); });
        // The menu only sets the flag and returns; a refusal closes it too.
        if (answer == 1) QuitFlag = -1;
        return;
      }
      case kResume: return;
      default:  // row 4 and the bottom line (choice 6): nothing
        break;
    }
  }
}

}  // namespace kel
