/*
 * Shows the game speed and difficulty over a freshly drawn stat sheet and lets left clicks change
 * them or start a save or load. Each pass draws, flips, reads the mouse and then asks
 * OptionsButtonAt what was pressed. A step button changes the global directly through StepOption,
 * so Close has nothing to confirm or undo. A changed value ends the pass early; otherwise the same
 * position is tested for the strip's buttons.
 */
#include "menus/options_window.h"

#include "display/devices.h"
#include "display/drawing.h"
#include "display/number_text.h"
#include "menus/save_game.h"
#include "menus/wait_release.h"
#include "party/stat_display.h"
#include "platform/files/guard.h"
#include "state/globals.h"

namespace kel {

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// One step of a bounded option. True when it changed.
bool StepOption(int16_t& value, int delta, int16_t lo, int16_t hi) {
  // Just the bound in the direction of the step is tested: speed 8 refuses plus and still takes
  // minus to 7.
  if (delta < 0 ? value <= lo : value >= hi) return false;
  value = static_cast<int16_t>(value + delta);
  return true;
}

}  // namespace

OptionsButton OptionsButtonAt(int16_t X, int16_t Y, int16_t x, int16_t y) {
  constexpr OptionsButton kPairs[3][2] = {
      {OptionsButton::SpeedMinus, OptionsButton::SpeedPlus},
      {OptionsButton::DifficultyMinus, OptionsButton::DifficultyPlus},
      {OptionsButton::MouseMinus, OptionsButton::MousePlus},
  };
  for (int row = 0; row < 3; ++row) {
    // Rows lie 34 apart and are 16 high: with Y at 100, row 1 covers y 162 to 177, and y 178 to
    // 195 below it hits nothing.
    const int top = Y + 28 + 34 * row;
    if (!In(y, top, top + 15)) continue;
    if (In(x, X + 190, X + 205)) return kPairs[row][0];
    if (In(x, X + 208, X + 223)) return kPairs[row][1];
  }
  if (In(y, Y + 153, Y + 176)) {
    if (In(x, X + 41, X + 102)) return OptionsButton::Save;
    if (In(x, X + 106, X + 167)) return OptionsButton::Load;
    if (In(x, X + 171, X + 231)) return OptionsButton::Close;
  }
  return OptionsButton::None;
}

void OptionsWindow(int16_t X, int16_t Y) {
  Guard g("OptionsWindow");
  for (;;) {
    // The sheet comes first on every pass, since the window pieces and the cursor go on top of it.
    g.Step([] { CopyStatSheet(CurrentChar); });
    g.Step([] { StatPItems(CurrentChar); });
    g.Step([] { StatDisplay(CurrentChar); });
    g.Step([&] { DrawWindowPiece(7, X, Y); });
    g.Step([&] { DrawWindowPiece(5, X, Y + 140); });
    g.Step([&] {
      platform::Surface& b = Need(BackBuffer);
      b.DrawText(X + 20, Y + 29, "Game Speed:      " + BlankLed(GameSpeed));
      b.DrawText(X + 20, Y + 63, "Difficulty:      " + BlankLed(Difficulty));
      b.DrawText(X + 20, Y + 97, "Mouse Speed:     -");
    });
    g.Step([] { MouseRender(); });
    g.Step([] { Flip(); });
    g.Step([] { MouseGet(); });
    if (MouseButton != 1) continue;  // a right click does nothing here

    bool stepped = false;
    switch (OptionsButtonAt(X, Y, MouseX, MouseY)) {
      case OptionsButton::SpeedMinus: stepped = StepOption(GameSpeed, -1, 1, 8); break;
      case OptionsButton::SpeedPlus: stepped = StepOption(GameSpeed, +1, 1, 8); break;
      case OptionsButton::DifficultyMinus: stepped = StepOption(Difficulty, -1, 1, 5); break;
      case OptionsButton::DifficultyPlus: stepped = StepOption(Difficulty, +1, 1, 5); break;
      default: break;
    }
    if (stepped) {
      // One click, one step. The strip is not tried against where the
      // cursor went during the wait: it waits for a frame of its own.
      WaitButtonsUp(g);
      continue;
    }
    // The mouse has not been read since the first test, so this names the same button. A step
    // refused at its limit and the mouse-speed buttons end in the default case.
    switch (OptionsButtonAt(X, Y, MouseX, MouseY)) {
      case OptionsButton::Save: g.Step([] { SaveGame(0); }); break;
      // The result is ignored: the window stays open either way, and the next frame shows the
      // loaded speed and difficulty.
      case OptionsButton::Load: g.Step([] { LoadGame(0); }); break;
      case OptionsButton::Close: WaitButtonsUp(g); return;
      default: break;
    }
  }
}

}  // namespace kel
