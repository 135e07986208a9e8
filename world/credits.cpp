#include "world/credits.h"

#include "display/devices.h"
#include "display/drawing.h"
#include "platform/files/guard.h"
#include "state/globals.h"
#include "world/scene_song.h"

namespace kel {

const std::array<std::string_view, kCreditLines>& CreditLines() {
  // Title, by-line, maker; two empty lines; nine sections (a role, then its
  // names, then an empty line except after the last); eleven empty lines;
  // the closing line.
  static constexpr std::array<std::string_view, kCreditLines> kLines = {
      "KELGAME",
      "by",
      "The Kelgame Linux Team",
      "",
      "",
      "Game Concept",
      "A. Dreamer",
      "",
      "Programming",
      "B. Coder",
      "C. Debugger",
      "",
      "Tile Art",
      "D. Painter",
      "E. Pixelwright",
      "",
      "Monster Art",
      "F. Sketcher",
      "",
      "Music",
      "G. Tracker",
      "H. Composer",
      "",
      "Story, Maps and Scripts",
      "I. Storyteller",
      "",
      "Everything Else",
      "J. Handyman",
      "",
      "Testers and Web Contributors",
      "K. Tester",
      "L. Prober",
      "M. Webkeeper",
      "",
      "Special Thanks",
      "N. Friend",
      "O. Family",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "Thank you for playing!",
  };
  return kLines;
}

int32_t CreditX(std::string_view line) { return 320 - 4 * static_cast<int32_t>(line.size()); }

void Credits() {
  Guard g("Credits");
  const auto& lines = CreditLines();
  for (int32_t top = kCreditsFirstTop; top >= kCreditsLastTop; --top) {
    g.Step([] { ClearScreen(); });
    for (int32_t i = 0; i < kCreditLines; ++i) {
      const std::string_view line = lines[static_cast<size_t>(i)];
      if (line.empty()) continue;  // an empty line draws nothing
      // Lines off the screen are drawn too; the surface clips them.
      g.Step([&] { Need(BackBuffer).DrawText(CreditX(line), top + kCreditSpacing * i, line); });
    }
    g.Step([] { Flip(); });
    g.Step([] { KeepSceneSong(); });
    g.Step([] { SDelay(30); });
  }
}

}  // namespace kel
